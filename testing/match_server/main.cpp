// dobon-match-server: the reference match server for local play and scripts.
//
//   dobon-match-server --data-dir DIR [--config FILE] [--port N] [--catalogue DIR]
//                      [--level 0|1|2] [--digest md5|sha256|sha512] [--fill-after-ms N]
//                      [--think-ms N] [--log]
//
// DIR is the reference game server's data folder: the match server admits the players that
// server handed an entry key and asks its store for their result records. It reads the stream
// key prefix and the text cipher's pass phrase from the app's configuration, listens on
// 127.0.0.1 (port 4100 unless --port) and runs until interrupted.

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>

#include "app/app_config.h"
#include "testing/game_server/catalogue.h"
#include "testing/game_server/store.h"
#include "testing/match_server/match_server.h"

namespace {

using dobon::match_server::MatchServer;

int Usage(const std::string& problem) {
  std::cerr << "dobon-match-server: " << problem << "\n"
            << "usage: dobon-match-server --data-dir DIR [--config FILE] [--port N]"
               " [--catalogue DIR]\n"
               "                          [--level 0|1|2] [--digest md5|sha256|sha512]"
               " [--fill-after-ms N] [--think-ms N] [--seed N] [--log]\n";
  return 2;
}

bool ParseNumber(const std::string& text, long lo, long hi, long* out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || value < lo || value > hi) return false;
  *out = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string configPath, dataDir, catalogueDir = DOBON_GAME_SERVER_CATALOGUE;
  MatchServer::Options options;
  options.port = 4100;
  bool log = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Usage("the reference match server");
      return 0;
    }
    if (arg == "--log") {
      log = true;
      continue;
    }
    if (i + 1 >= argc) return Usage("missing value after " + arg);
    const std::string value = argv[++i];
    long number = 0;
    if (arg == "--config") {
      configPath = value;
    } else if (arg == "--data-dir") {
      dataDir = value;
    } else if (arg == "--catalogue") {
      catalogueDir = value;
    } else if (arg == "--port") {
      if (!ParseNumber(value, 0, 65535, &number)) return Usage("--port takes 0 to 65535");
      options.port = static_cast<int>(number);
    } else if (arg == "--level") {
      if (!ParseNumber(value, 0, 2, &number)) return Usage("--level takes 0, 1 or 2");
      options.level = static_cast<dobon::match::SocketSecurityLevel>(number);
    } else if (arg == "--digest") {
      using Type = dobon::match::SocketSecurityType;
      if (value == "md5") {
        options.digest = Type::MD5;
      } else if (value == "sha256") {
        options.digest = Type::SHA256;
      } else if (value == "sha512") {
        options.digest = Type::SHA512;
      } else {
        return Usage("--digest takes md5, sha256 or sha512");
      }
    } else if (arg == "--fill-after-ms") {
      if (!ParseNumber(value, -1, 600000, &number)) return Usage("--fill-after-ms: -1 to 600000");
      options.fillAfter = std::chrono::milliseconds(number);
    } else if (arg == "--think-ms") {
      if (!ParseNumber(value, 0, 60000, &number)) return Usage("--think-ms takes 0 to 60000");
      options.computerThink = std::chrono::milliseconds(number);
    } else if (arg == "--seed") {
      // The same deals and computer choices on every run; 0 (the default) draws a seed.
      if (!ParseNumber(value, 0, 2147483647, &number)) return Usage("--seed takes 0 to 2147483647");
      options.seed = static_cast<std::uint64_t>(number);
    } else {
      return Usage("unknown argument " + arg);
    }
  }
  if (dataDir.empty()) return Usage("--data-dir is required");
  if (configPath.empty()) {
    const char* env = std::getenv("DOBON_CONFIG");
    configPath = env != nullptr && *env != '\0' ? env : "config/dev.json";
  }
  std::string error;
  auto config = dobon::app::AppConfig::LoadFile(configPath, &error);
  if (!config) return Usage("configuration " + configPath + ": " + error);
  options.streamKeyPrefix = config->streamKeyPrefix;
  // The result records are enciphered with the configuration's server pass phrase.
  dobon::app::AppConfig::Install(*config);
  if (log) {
    // Refusals name seats and users, never a token or a key.
    options.log = [](std::string_view line) { std::cout << line << std::endl; };
  }

  auto catalogue = dobon::game_server::Catalogue::Load(catalogueDir, &error);
  if (!catalogue) return Usage("catalogue " + catalogueDir + ": " + error);

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // the server's thread inherits the mask

  try {
    // The game server's own file; SQLite keeps the two programs' writes apart.
    dobon::game_server::Store store(std::filesystem::path(dataDir) / "dobon-server.sqlite3");
    std::mutex mutex;
    auto backend = std::make_shared<dobon::match_server::StoreMatchBackend>(
        [&](const dobon::match_server::StoreMatchBackend::StoreCall& call) {
          std::lock_guard lock(mutex);
          call(store);
        },
        *catalogue);
    MatchServer server(std::move(options), backend);
    server.Start();
    std::cout << "dobon-match-server: listening on 127.0.0.1:" << server.port()
              << "; Ctrl-C stops it" << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
  } catch (const std::exception& e) {
    std::cerr << "dobon-match-server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
