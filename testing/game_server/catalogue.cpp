/*
 * Loads a data directory into memory once and answers lookups from it. Load fills three
 * collections: the master tables, sorted by name, the JSON objects at the top level, and the raw
 * contents of the web directory. A JSON file that cannot be read, parsed or accepted in shape ends
 * the load with a reason. The lookups return pointers and references into the catalogue, so it
 * must outlive their use. The free helpers read single values from JSON objects and fall back
 * instead of failing; Load uses NumberOr for the table headers too.
 */
#include "testing/game_server/catalogue.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace dobon::game_server {
namespace {

// `error` must not be null, and it is written only on failure.
std::optional<json::value> ReadJson(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  json::value value = json::parse(text.str(), ec);
  if (ec) {
    *error = file.string() + ": " + ec.message();
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<Catalogue> Catalogue::Load(const std::filesystem::path& dir, std::string* error) {
  std::string ignored;
  // Callers may pass null. Pointing at a local text lets everything below write a reason without
  // testing for it.
  if (error == nullptr) error = &ignored;
  Catalogue catalogue;
  std::error_code ec;
  // The overload with an error code returns false for a missing directory, so this ends as a
  // normal failure and not as an exception.
  if (!std::filesystem::is_directory(dir / "master", ec)) {
    *error = "no master tables in " + dir.string();
    return std::nullopt;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir / "master")) {
    if (entry.path().extension() != ".json") continue;
    auto value = ReadJson(entry.path(), error);
    if (!value) return std::nullopt;
    const json::object* object = value->if_object();
    // Each step yields null when the shape is wrong, so the one test below covers them all. A
    // missing group reads as 0 and is refused, while a missing version is allowed and becomes 1.
    const json::value* recordsValue = object ? object->if_contains("records") : nullptr;
    const json::array* records = recordsValue ? recordsValue->if_array() : nullptr;
    if (object == nullptr || records == nullptr || NumberOr(*object, "group", 0) <= 0) {
      *error = entry.path().string() + ": not a master table {version, group, records}";
      return std::nullopt;
    }
    MasterTable table;
    table.name = entry.path().stem().string();
    table.version = static_cast<int>(NumberOr(*object, "version", 1));
    table.group = static_cast<int>(NumberOr(*object, "group", 0));
    table.records = *records;
    catalogue.tables_.push_back(std::move(table));
  }
  // A directory lists its files in no fixed order. Sorting gives the same table order on every
  // machine.
  std::sort(catalogue.tables_.begin(), catalogue.tables_.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // The top level is not searched recursively, and this test also skips the master and web
    // directories themselves.
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    auto value = ReadJson(entry.path(), error);
    if (!value) return std::nullopt;
    if (!value->is_object()) {
      *error = entry.path().string() + ": not a JSON object";
      return std::nullopt;
    }
    catalogue.files_[entry.path().stem().string()] = std::move(value->as_object());
  }
  // The web directory is optional: without it the catalogue loads with no web files.
  if (std::filesystem::is_directory(dir / "web", ec)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / "web")) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream content;
      content << in.rdbuf();
      // The key is the path below web, with forward slashes on every platform, so that it can be
      // matched against a request path. The contents are read in binary mode and kept byte for
      // byte.
      catalogue.webFiles_[std::filesystem::relative(entry.path(), dir / "web").generic_string()] =
          content.str();
    }
  }
  return catalogue;
}

const Catalogue::MasterTable* Catalogue::FindTable(std::string_view name) const {
  for (const MasterTable& table : tables_) {
    if (table.name == name) return &table;
  }
  return nullptr;
}

// Searches in record order and returns the first match. A key that is missing or not an integer
// reads as 0, so a search for 0 also matches such a record.
const json::object* Catalogue::FindRecord(std::string_view table, std::string_view key,
                                          std::int64_t id) const {
  const MasterTable* found = FindTable(table);
  if (found == nullptr) return nullptr;
  for (const json::value& record : found->records) {
    const json::object* object = record.if_object();
    if (object != nullptr && NumberOr(*object, key, 0) == id) return object;
  }
  return nullptr;
}

const json::object& Catalogue::File(std::string_view name) const {
  // Static, because a reference to it is returned. Callers can chain without a test:
  // NumberOr(File("settings"), "termsVersion", 1) gives 1 when there is no such file.
  static const json::object kEmpty;
  auto it = files_.find(name);
  return it == files_.end() ? kEmpty : it->second;
}

const std::string* Catalogue::WebFile(std::string_view path) const {
  auto it = webFiles_.find(path);
  return it == webFiles_.end() ? nullptr : &it->second;
}

json::value WithHost(const json::value& value, std::string_view host) {
  constexpr std::string_view kMark = "{host}";
  // The replacement is done on the serialized text, which reaches texts at any depth in one pass.
  // The host therefore must not contain characters that JSON has to escape, such as a quote or a
  // backslash.
  std::string text = json::serialize(value);
  std::size_t at = text.find(kMark);
  if (at == std::string::npos) return value;
  // The search goes on behind the inserted host, so a host that held the mark itself could not
  // loop for ever. With the host "h:1", a mark at 1 is replaced and the search resumes at 4.
  for (; at != std::string::npos; at = text.find(kMark, at + host.size())) {
    text.replace(at, kMark.size(), host);
  }
  return json::parse(text);
}

std::int64_t NumberOr(const json::object& object, std::string_view key, std::int64_t fallback) {
  const json::value* value = object.if_contains(key);
  if (value == nullptr) return fallback;
  if (value->is_int64()) return value->as_int64();
  if (value->is_uint64()) return static_cast<std::int64_t>(value->as_uint64());
  // Booleans count as 1 and 0. A floating-point value gives the fallback, even when it is whole.
  if (value->is_bool()) return value->as_bool() ? 1 : 0;
  return fallback;
}

std::string TextOr(const json::object& object, std::string_view key, std::string_view fallback) {
  const json::value* value = object.if_contains(key);
  if (value == nullptr || !value->is_string()) return std::string(fallback);
  return std::string(value->as_string());
}

const json::array& ArrayOr(const json::object& object, std::string_view key) {
  static const json::array kEmpty;
  const json::value* value = object.if_contains(key);
  // The result refers into `object` or to the shared empty array, so it must not be kept beyond
  // the object's life.
  return value != nullptr && value->is_array() ? value->as_array() : kEmpty;
}

const json::object& ObjectOr(const json::object& object, std::string_view key) {
  static const json::object kEmpty;
  const json::value* value = object.if_contains(key);
  return value != nullptr && value->is_object() ? value->as_object() : kEmpty;
}

}  // namespace dobon::game_server
