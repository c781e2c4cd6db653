/*
 * Turns JSON text into an AppConfig and keeps the installed one for the whole process. LoadFile
 * reads a bounded file and hands its bytes to Parse, which checks the syntax, then the keys one
 * after another, then the cipher vector. A failure returns nullopt with one reason, and Parse and
 * LoadFile do not install what they read: the caller passes the result to Install, after which
 * Current shows it.
 */
#include "app/app_config.h"

#include <algorithm>
#include <boost/json.hpp>
#include <cstdint>
#include <string_view>

#include "engine/atomic_file.h"

namespace dobon::app {
namespace {

namespace json = boost::json;

// Built on first use, so Current gives a default AppConfig, with empty host and secrets, until
// Install has run.
AppConfig& Slot() {
  static AppConfig config;
  return config;
}

// Returns false so that a reader can report and leave in one statement; a null `error` just drops
// the reason.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// A configuration is a few hundred bytes; anything near this is not one.
constexpr std::uintmax_t kMaxConfigBytes = 1u << 20;

// `required` values must be present and not empty.
bool ReadText(const json::object& obj, const char* key, bool required, std::string& out,
              std::string* error) {
  const json::value* v = obj.if_contains(key);
  // JSON null counts as absent. An absent optional key leaves `out` untouched, which is how
  // shareHostLine keeps its default, while a present empty text replaces that default.
  if (v == nullptr || v->is_null()) {
    return required ? Fail(error, std::string("missing \"") + key + "\"") : true;
  }
  if (!v->is_string()) return Fail(error, std::string("\"") + key + "\" is not a text");
  out = std::string(v->get_string());
  if (required && out.empty()) return Fail(error, std::string("\"") + key + "\" is empty");
  return true;
}

// The ad networks' ids: an object of texts, when present.
bool ReadAdIds(const json::object& obj, std::map<std::string, std::string>& out,
               std::string* error) {
  const json::value* ads = obj.if_contains("adIds");
  if (ads == nullptr || ads->is_null()) return true;
  if (!ads->is_object()) return Fail(error, "\"adIds\" is not an object");
  for (const auto& [key, v] : ads->get_object()) {
    if (!v.is_string()) {
      return Fail(error, "\"adIds\" member \"" + std::string(key) + "\" is not a text");
    }
    // Entries read before a bad member stay in `out`; Parse then discards the whole configuration.
    out[std::string(key)] = std::string(v.get_string());
  }
  return true;
}

// Line and column (from 1) of a byte offset, for a parse error a person can find.
std::string Where(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

const AppConfig& AppConfig::Current() {
  return Slot();
}

void AppConfig::Install(AppConfig config) {
  // Assigns into the same object: references from Current stay valid and see the new values, but
  // views into the old strings do not survive. There is no lock, so install before other threads
  // read.
  Slot() = std::move(config);
}

std::optional<AppConfig> AppConfig::Parse(std::string_view text, std::string* error) {
  json::stream_parser parser;
  json::error_code ec;
  const std::size_t used = parser.write(text.data(), text.size(), ec);
  // Text that stops early, such as an empty file or an unclosed object, is an error only once
  // finish is called.
  if (!ec) parser.finish(ec);
  if (ec) {
    Fail(error, "not valid JSON: " + ec.message() + " at " + Where(text, used));
    return std::nullopt;
  }
  json::value root = parser.release();
  if (!root.is_object()) {
    Fail(error, "not a JSON object");
    return std::nullopt;
  }
  const json::object& obj = root.get_object();
  AppConfig c;
  // The && chain stops at the first failing key, so `error` names that one and later keys are not
  // looked at.
  bool ok = ReadText(obj, "gameServerHost", true, c.gameServerHost, error) &&
            ReadText(obj, "passPhraseServer", true, c.passPhraseServer, error) &&
            ReadText(obj, "passPhraseFile", true, c.passPhraseFile, error) &&
            ReadText(obj, "cipherIv", true, c.cipherIv, error) &&
            ReadText(obj, "streamKeyPrefix", true, c.streamKeyPrefix, error) &&
            ReadText(obj, "textHost", false, c.textHost, error) &&
            ReadText(obj, "supportMail", false, c.supportMail, error) &&
            ReadText(obj, "socialPage", false, c.socialPage, error) &&
            ReadText(obj, "shareHostLine", false, c.shareHostLine, error) &&
            ReadText(obj, "shareHostTwitter", false, c.shareHostTwitter, error) &&
            ReadText(obj, "storeAppId", false, c.storeAppId, error) &&
            ReadText(obj, "caFile", false, c.caFile, error) && ReadAdIds(obj, c.adIds, error);
  if (!ok) return std::nullopt;
  // The cipher needs exactly one AES block of vector.
  if (c.cipherIv.size() != 16) {
    Fail(error, "\"cipherIv\" must be 16 characters");
    return std::nullopt;
  }
  return c;
}

std::optional<AppConfig> AppConfig::LoadFile(const std::string& path, std::string* error) {
  if (path.empty()) {
    Fail(error, "no file named");
    return std::nullopt;
  }
  // The size limit goes to the reader, so an oversized file is refused there instead of reaching
  // the parser.
  engine::FileRead read = engine::ReadRegularFile(path, kMaxConfigBytes);
  if (read.status == engine::FileRead::Status::kMissing) {
    Fail(error, "no such file");
    return std::nullopt;
  }
  if (read.status == engine::FileRead::Status::kUnreadable) {
    Fail(error, read.error);
    return std::nullopt;
  }
  return Parse(read.bytes, error);
}

}  // namespace dobon::app
