#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace dobon::engine {

// A key-value store of int, float and text values kept in one file of the data folder.
// Changes stay in memory until Save(), which replaces the file atomically, so a crash never
// loses or tears what was saved before. A value read with the wrong type gives the default.
class KeyValueStore {
 public:
  KeyValueStore(std::filesystem::path file, unsigned file_mode);

  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every value to the file; false when the disk refused it (the old file stays).
  bool Save();
  // Drops the values in memory and reads the file again.
  void Reload();

  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
  std::filesystem::path file_;
  unsigned mode_;
  std::map<std::string, Value, std::less<>> values_;
};

// The process's preferences, in the current data folder.
class Preferences {
 public:
  static KeyValueStore& Instance();
};

// The credentials store (device key, match token and key): a separate file readable only by
// the user (mode 0600), never mixed with the plain preferences.
class ProtectedStore {
 public:
  static KeyValueStore& Instance();
};

}  // namespace dobon::engine
