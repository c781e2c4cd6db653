#include "engine/preferences.h"

#include <boost/json.hpp>
#include <cstdint>
#include <memory>

#include "engine/atomic_file.h"
#include "engine/data_folder.h"

namespace dobon::engine {
namespace {

namespace json = boost::json;

constexpr const char* kPreferencesFile = "preferences.json";
constexpr const char* kProtectedFile = "credentials.json";

// Stores follow the data folder: a test (or the app) that moves the folder gets the store
// of the new folder, read from its file.
KeyValueStore& StoreFor(std::unique_ptr<KeyValueStore>& slot, const char* name, unsigned mode) {
  std::filesystem::path file = DataFolder::Get() / name;
  if (!slot || slot->file() != file) slot = std::make_unique<KeyValueStore>(file, mode);
  return *slot;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, unsigned file_mode)
    : file_(std::move(file)), mode_(file_mode) {
  Reload();
}

int KeyValueStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (const float* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(def);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

bool KeyValueStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void KeyValueStore::DeleteAll() {
  values_.clear();
}

bool KeyValueStore::Save() {
  // Each value keeps its type on disk, so an int never comes back as a float.
  json::object ints, floats, texts;
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      ints[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      floats[key] = static_cast<double>(*f);
    } else {
      texts[key] = std::get<std::string>(value);
    }
  }
  json::object root;
  root["int"] = std::move(ints);
  root["float"] = std::move(floats);
  root["string"] = std::move(texts);
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  return WriteFileAtomically(file_, json::serialize(root), mode_);
}

void KeyValueStore::Reload() {
  values_.clear();
  std::optional<std::string> bytes = ReadWholeFile(file_);
  if (!bytes) return;
  json::error_code ec;
  json::value root = json::parse(*bytes, ec);
  // An unreadable file is treated as no saved values rather than stopping the app.
  if (ec || !root.is_object()) return;
  const json::object& obj = root.get_object();
  if (const json::value* ints = obj.if_contains("int"); ints && ints->is_object()) {
    for (const auto& [key, v] : ints->get_object()) {
      if (v.is_int64() && v.get_int64() >= INT32_MIN && v.get_int64() <= INT32_MAX) {
        values_.insert_or_assign(std::string(key), static_cast<int>(v.get_int64()));
      }
    }
  }
  if (const json::value* floats = obj.if_contains("float"); floats && floats->is_object()) {
    for (const auto& [key, v] : floats->get_object()) {
      if (v.is_number()) {
        values_.insert_or_assign(std::string(key), static_cast<float>(v.to_number<double>()));
      }
    }
  }
  if (const json::value* texts = obj.if_contains("string"); texts && texts->is_object()) {
    for (const auto& [key, v] : texts->get_object()) {
      if (v.is_string()) {
        values_.insert_or_assign(std::string(key), std::string(v.get_string()));
      }
    }
  }
}

KeyValueStore& Preferences::Instance() {
  static std::unique_ptr<KeyValueStore> store;
  return StoreFor(store, kPreferencesFile, 0644);
}

KeyValueStore& ProtectedStore::Instance() {
  static std::unique_ptr<KeyValueStore> store;
  return StoreFor(store, kProtectedFile, 0600);
}

}  // namespace dobon::engine
