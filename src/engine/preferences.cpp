/*
 * Loads and saves typed settings as JSON, with the values it can use in one map and the rest kept
 * aside as JSON. Reload() passes the file through Take(), which splits it into those two; setters
 * and deletes change both, with the help of Forget(), and Save() merges them into one document
 * again. A file that cannot be read sends Reload() to the last good copy. The two Instance()
 * functions hold one store each for the process and rebuild it when the data folder moves, so a
 * reference to a store must not be held across a move or a Reopen().
 */
#include "engine/preferences.h"

#include <boost/json.hpp>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "engine/atomic_file.h"
#include "engine/data_folder.h"
#include "engine/json_text.h"

namespace dobon::engine {
namespace {

namespace json = boost::json;

constexpr const char* kPreferencesFile = "preferences.json";
constexpr const char* kProtectedFile = "credentials.json";

std::unique_ptr<KeyValueStore> preferences_store;
std::unique_ptr<KeyValueStore> protected_store;

// Stores follow the data folder: a test (or the app) that moves the folder gets the store
// of the new folder, read from its file.
KeyValueStore& StoreFor(std::unique_ptr<KeyValueStore>& slot, const char* name, unsigned mode) {
  std::filesystem::path file = DataFolder::Get() / name;
  // The constructor reads the file, so a new path means a fresh read and drops the changes not yet
  // saved in the old store.
  if (!slot || slot->file() != file) slot = std::make_unique<KeyValueStore>(file, mode);
  return *slot;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, unsigned file_mode)
    : file_(std::move(file)), mode_(file_mode) {
  Reload();
}

namespace {

// These names are also the file's section names: under a changed one, entries saved before would
// count as unknown and be kept without being readable by key.
constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";
// Far above any preferences file; a larger one is not ours.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

// A whole number within int, from any of JSON's number kinds (123, 123.0).
std::optional<int> PlainInt(const json::value& v) {
  if (v.is_int64()) {
    const std::int64_t n = v.get_int64();
    if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int>(n);
  } else if (v.is_uint64()) {
    if (v.get_uint64() <= static_cast<std::uint64_t>(INT32_MAX)) {
      return static_cast<int>(v.get_uint64());
    }
  } else if (v.is_double()) {
    const double d = v.get_double();
    // The range test comes before the cast because converting a double beyond int is undefined.
    // NaN fails it, 1.5 fails the trunc test, and 123.0 gives 123.
    if (d >= INT32_MIN && d <= INT32_MAX && std::trunc(d) == d) return static_cast<int>(d);
  }
  return std::nullopt;
}

// A number a float holds without turning into infinity.
std::optional<float> PlainFloat(const json::value& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.to_number<double>();
  // 1e308 is a finite double but beyond float's largest value, about 3.4e38, and so gives nothing;
  // its entry then stays among the kept ones.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

}  // namespace

int KeyValueStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  if (const float* f = std::get_if<float>(&it->second)) {
    // A stored float goes through the same test as a number from the file: 2.0 reads as 2, 2.5
    // gives the default.
    if (std::optional<int> n = PlainInt(json::value(static_cast<double>(*f)))) return *n;
  }
  return def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (const float* v = std::get_if<float>(&it->second)) return *v;
  if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(def);
}

// Erases the key from every kept section that is an object. Without this, Save() would write the
// old entry beside a new value of another type, or bring back a deleted key.
void KeyValueStore::Forget(std::string_view key) {
  for (auto& [name, section] : kept_) {
    if (json::object* entries = section.if_object()) entries->erase(key);
  }
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  Forget(key);
  values_.insert_or_assign(std::string(key), value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  // Returns before Forget(), so a refused value leaves both the stored value and any kept entry of
  // the key as they were.
  if (!std::isfinite(value)) return;
  Forget(key);
  values_.insert_or_assign(std::string(key), value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Forget(key);
  values_.insert_or_assign(std::string(key), std::string(value));
}

bool KeyValueStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  Forget(key);
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  // Drops entries that were not understood too, so the next Save() writes just the three empty
  // sections.
  kept_.clear();
}

bool KeyValueStore::Save() {
  // Without a data folder the name is relative: the file would land in the working directory.
  if (!file_.is_absolute()) {
    if (!save_failure_reported_) {
      ReportToStandardError(file_.string() + " was not saved: no data folder is set");
      save_failure_reported_ = true;
    }
    return false;
  }
  // Each value keeps its type on disk, so an int never comes back as a float; what was not
  // understood goes back where it was.
  json::object root = kept_;
  // Finds or creates a section in the copy; root[name] adds a null for a missing name, which then
  // becomes an object.
  auto section = [&](const char* name) -> json::object& {
    json::value& slot = root[name];
    if (!slot.is_object()) slot = json::object();  // a kept section of another kind yields
    return slot.get_object();
  };
  for (const char* name : {kIntSection, kFloatSection, kStringSection}) section(name);
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      section(kIntSection)[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      if (std::isfinite(*f)) section(kFloatSection)[key] = static_cast<double>(*f);
    } else {
      section(kStringSection)[key] = std::get<std::string>(value);
    }
  }
  const std::string text = SerializeReadable(root);
  json::error_code parsed;
  if (json::parse(text, parsed); parsed) {
    // Never replaces a readable file (or its last good copy) with one the next start refuses.
    ReportToStandardError(file_.string() + " was not saved: the text would not read back (" +
                          parsed.message() + ")");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (!WriteFileKeepingLastGoodCopy(file_, text, mode_)) {
    if (!save_failure_reported_) {
      ReportToStandardError(file_.string() + " could not be saved: " + std::strerror(errno) +
                            "; the app goes on, and will try again");
      // Silences repeats until a save succeeds; the missing data folder above shares this flag.
      save_failure_reported_ = true;
    }
    return false;
  }
  save_failure_reported_ = false;
  return true;
}

// Sorts the file's content into values_ and kept_, which Reload() has emptied. Bytes that do not
// parse, or parse to something other than an object, are refused before either is changed.
bool KeyValueStore::Take(const std::string& bytes, std::string* why) {
  json::error_code ec;
  json::value root = json::parse(bytes, ec);
  if (ec || !root.is_object()) {
    *why = ec ? "is not JSON (" + ec.message() + ")" : "is not a JSON object";
    return false;
  }
  for (auto& [name, section] : root.get_object()) {
    json::object* entries = section.if_object();
    const bool known = name == kIntSection || name == kFloatSection || name == kStringSection;
    if (!known || entries == nullptr) {
      kept_[name] = std::move(section);
      continue;
    }
    // Gathers the entries of a known section that do not fit its type. With
    // {"userId":123.0,"half":1.5} under "int", userId becomes the value 123 and half stays here to
    // be kept.
    json::object left;
    for (auto& [key, v] : *entries) {
      bool taken = false;
      if (name == kIntSection) {
        if (std::optional<int> n = PlainInt(v)) {
          values_.insert_or_assign(std::string(key), *n);
          taken = true;
        }
      } else if (name == kFloatSection) {
        if (std::optional<float> f = PlainFloat(v)) {
          values_.insert_or_assign(std::string(key), *f);
          taken = true;
        }
      } else if (v.is_string()) {
        values_.insert_or_assign(std::string(key), std::string(v.get_string()));
        taken = true;
      }
      if (!taken) left[key] = std::move(v);
    }
    if (!left.empty()) kept_[name] = std::move(left);
  }
  return true;
}

void KeyValueStore::Reload() {
  values_.clear();
  kept_.clear();
  outcome_ = LoadOutcome::kNew;
  if (!file_.is_absolute()) return;  // no data folder: nothing of the working directory is read
  const std::filesystem::path copy = LastGoodCopyOf(file_);
  // Reads one of the two files: true when its values were taken.
  auto read = [this](const std::filesystem::path& path, FileRead::Status* status,
                     std::string* why) {
    FileRead file = ReadRegularFile(path, kMaxFileBytes);
    *status = file.status;
    *why = file.error;
    if (file.status != FileRead::Status::kRead) return false;
    if (Take(file.bytes, why)) return true;
    values_.clear();  // nothing half-read stays
    kept_.clear();
    *status = FileRead::Status::kUnreadable;
    return false;
  };
  FileRead::Status status;
  std::string why;
  if (read(file_, &status, &why)) {
    outcome_ = LoadOutcome::kRead;
    return;
  }
  // Saved now because reading the copy overwrites both status and why, while the reports below
  // still need the reason the main file failed.
  const bool damaged = status == FileRead::Status::kUnreadable;
  const std::string damage = why;
  if (read(copy, &status, &why)) {
    outcome_ = LoadOutcome::kRecovered;
    const std::string instead = "and read its last good copy " + copy.string() + " instead";
    if (damaged) {
      // Moves the damaged file out of the way, so the next Save() cannot keep it as the last good
      // copy.
      SetAsideUnreadable(file_, damage, instead);
    } else {
      ReportToStandardError(file_.string() + " is missing; read its last good copy " +
                            copy.string() + " instead");
    }
    return;
  }
  // Neither file exists, which is a plain first start and gets no report.
  if (!damaged && status == FileRead::Status::kMissing) {
    outcome_ = LoadOutcome::kNew;
    return;
  }
  outcome_ = LoadOutcome::kLost;
  if (damaged) {
    SetAsideUnreadable(file_, damage,
                       status == FileRead::Status::kMissing
                           ? "and started afresh: no earlier copy was kept"
                           : "and started afresh: its last good copy cannot be read either");
  }
  // Here status describes the copy, so both files are set aside when both are damaged.
  if (status == FileRead::Status::kUnreadable) {
    SetAsideUnreadable(copy, why, damaged ? "as well" : "and started afresh");
  }
}

KeyValueStore& Preferences::Instance() {
  return StoreFor(preferences_store, kPreferencesFile, 0644);
}

// Unsaved changes go with the store, since nothing writes them on destruction.
void Preferences::Reopen() {
  preferences_store.reset();
}

KeyValueStore& ProtectedStore::Instance() {
  return StoreFor(protected_store, kProtectedFile, 0600);
}

void ProtectedStore::Reopen() {
  protected_store.reset();
}

}  // namespace dobon::engine
