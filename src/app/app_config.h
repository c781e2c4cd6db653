#pragma once

#include <map>
#include <optional>
#include <string>

namespace dobon::app {

// The app's configuration: addresses and the cipher secrets shared with the servers. Read once
// from one JSON file (--config, else $DOBON_CONFIG, else config/dev.json); the repository's
// file holds test values only. Secrets here are never logged or shown.
struct AppConfig {
  std::string gameServerHost;    // host[:port][/base path] of the game server
  std::string passPhraseServer;  // server message bodies and the online match result
  std::string passPhraseFile;    // the app's encrypted cache files
  std::string cipherIv;          // 16 ASCII characters, shared by both pass phrases
  std::string streamKeyPrefix;   // two characters before the match stream key
  std::string textHost;          // host of the terms-of-use text
  std::string supportMail;
  std::string socialPage;
  // The web share pages opened on a device without the service's app.
  std::string shareHostLine = "https://line.me";
  std::string shareHostTwitter = "https://twitter.com";
  std::string storeAppId;  // the app's id in the store, whose page a review opens
  std::string caFile;  // extra CA certificates to trust (a local test server); may be empty
  std::map<std::string, std::string> adIds;

  static const AppConfig& Current();
  static void Install(AppConfig config);

  // Parses a configuration file; none (with a reason in `error`) when it is missing, is not a
  // regular file of a sane size, is not JSON (the parser's error and where it is), or has a
  // value of the wrong type or a required one missing or empty (the key's name).
  static std::optional<AppConfig> LoadFile(const std::string& path, std::string* error = nullptr);
  static std::optional<AppConfig> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace dobon::app
