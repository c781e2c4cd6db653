#include "app/app_config.h"

#include <boost/json.hpp>

#include "engine/atomic_file.h"

namespace dobon::app {
namespace {

namespace json = boost::json;

AppConfig& Slot() {
  static AppConfig config;
  return config;
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

bool ReadText(const json::object& obj, const char* key, bool required, std::string& out,
              std::string* error) {
  const json::value* v = obj.if_contains(key);
  if (v == nullptr || v->is_null()) {
    return required ? Fail(error, std::string("missing \"") + key + "\"") : true;
  }
  if (!v->is_string()) return Fail(error, std::string("\"") + key + "\" is not a text");
  out = std::string(v->get_string());
  return true;
}

}  // namespace

const AppConfig& AppConfig::Current() {
  return Slot();
}

void AppConfig::Install(AppConfig config) {
  Slot() = std::move(config);
}

std::optional<AppConfig> AppConfig::Parse(std::string_view text, std::string* error) {
  json::error_code ec;
  json::value root = json::parse(text, ec);
  if (ec || !root.is_object()) {
    Fail(error, "not a JSON object");
    return std::nullopt;
  }
  const json::object& obj = root.get_object();
  AppConfig c;
  bool ok = ReadText(obj, "gameServerHost", true, c.gameServerHost, error) &&
            ReadText(obj, "passPhraseServer", true, c.passPhraseServer, error) &&
            ReadText(obj, "passPhraseFile", true, c.passPhraseFile, error) &&
            ReadText(obj, "cipherIv", true, c.cipherIv, error) &&
            ReadText(obj, "streamKeyPrefix", true, c.streamKeyPrefix, error) &&
            ReadText(obj, "textHost", false, c.textHost, error) &&
            ReadText(obj, "supportMail", false, c.supportMail, error) &&
            ReadText(obj, "socialPage", false, c.socialPage, error) &&
            ReadText(obj, "caFile", false, c.caFile, error);
  if (!ok) return std::nullopt;
  // The cipher needs exactly one AES block of vector.
  if (c.cipherIv.size() != 16) {
    Fail(error, "\"cipherIv\" must be 16 characters");
    return std::nullopt;
  }
  if (const json::value* ads = obj.if_contains("adIds"); ads && ads->is_object()) {
    for (const auto& [key, v] : ads->get_object()) {
      if (v.is_string()) c.adIds[std::string(key)] = std::string(v.get_string());
    }
  }
  return c;
}

std::optional<AppConfig> AppConfig::LoadFile(const std::string& path, std::string* error) {
  std::optional<std::string> text = engine::ReadWholeFile(path);
  if (!text) {
    Fail(error, "cannot read " + path);
    return std::nullopt;
  }
  return Parse(*text, error);
}

}  // namespace dobon::app
