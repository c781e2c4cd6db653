#pragma once

#include <boost/json.hpp>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dobon::game_server {

namespace json = boost::json;

// The server's read-only content, loaded from data files at start: the master tables (one file
// per table under "master/", each {"version", "group", "records"}), and one file per other
// catalogue (settings, starter kit, gachas, banners, news, ...) holding one JSON object, and
// the files served as they are (the terms text, the asset version list) under "web/".
class Catalogue {
 public:
  struct MasterTable {
    std::string name;
    int version = 0;
    int group = 0;
    json::array records;
  };

  // None (with the reason in `error`) when a file is missing, is not JSON or has the wrong shape.
  static std::optional<Catalogue> Load(const std::filesystem::path& dir, std::string* error);

  // In name order.
  const std::vector<MasterTable>& tables() const { return tables_; }
  const MasterTable* FindTable(std::string_view name) const;
  // A record of a table whose `key` equals `id`; none when there is none.
  const json::object* FindRecord(std::string_view table, std::string_view key,
                                 std::int64_t id) const;

  // A catalogue file by its name without ".json"; an empty object when there is no such file.
  const json::object& File(std::string_view name) const;
  // A file under "web/" by its path there ("text/np_kiyaku.txt"), which GET serves at
  // "/<path>"; none when missing.
  const std::string* WebFile(std::string_view path) const;

 private:
  std::vector<MasterTable> tables_;
  std::map<std::string, json::object, std::less<>> files_;
  std::map<std::string, std::string, std::less<>> webFiles_;
};

// The value with "{host}" in its texts replaced by `host`, so that the addresses of the
// server's own content (pictures, asset bundles) reach it however the client names it.
json::value WithHost(const json::value& value, std::string_view host);

// Reading helpers for catalogue objects, whose shape we trust: a missing or ill-typed value
// gives the fallback.
std::int64_t NumberOr(const json::object& object, std::string_view key, std::int64_t fallback);
std::string TextOr(const json::object& object, std::string_view key, std::string_view fallback);
const json::array& ArrayOr(const json::object& object, std::string_view key);
const json::object& ObjectOr(const json::object& object, std::string_view key);

}  // namespace dobon::game_server
