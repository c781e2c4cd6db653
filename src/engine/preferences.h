#pragma once

#include <boost/json.hpp>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace dobon::engine {

// A key-value store of int, float and text values kept in one file of the data folder.
// Changes stay in memory until Save(), which replaces the file atomically, so a crash never
// loses or tears what was saved before.
//
// Nothing stored is lost: an entry the store does not understand (a number where text is kept,
// a fraction where a whole number is kept, a section of another kind) is kept as it stands and
// written back by Save until its key is set or deleted. A number of plain meaning is read as
// asked (123.0 as the int 123, an int as a float). Text read as a number, or a number as text,
// gives the default. A save the disk refuses is reported once until a save succeeds again.
//
// Each save keeps the file it replaces as the last good copy. A file that cannot be read is
// set aside under a new name and reported once, and the store reads the last good copy
// instead; only when that cannot be read either does the store start empty (kLost). What is
// written is only what reads back: a number the reader took as infinite is written so that it
// reads as infinite again, and a text that would not read back is not written at all.
class KeyValueStore {
 public:
  // How the last read of the file went.
  enum class LoadOutcome {
    kNew,        // no file yet: a first start
    kRead,       // the file
    kRecovered,  // the file was missing or damaged; its last good copy was read
    kLost,       // the file and its last good copy were damaged; both set aside, empty store
  };

  KeyValueStore(std::filesystem::path file, unsigned file_mode);

  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  void SetInt(std::string_view key, int value);
  // A value that is not finite is not stored (the key keeps what it had): the file must stay
  // readable.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // True for a value the store understood (set, or read from the file).
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every value to the file; false when the disk refused it (the old file stays).
  bool Save();
  // Drops the values in memory and reads the file again.
  void Reload();

  const std::filesystem::path& file() const { return file_; }
  LoadOutcome loadOutcome() const { return outcome_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Forget(std::string_view key);
  // Takes the file's values; false, with the reason, when the bytes are not such a file.
  bool Take(const std::string& bytes, std::string* why);

  std::filesystem::path file_;
  unsigned mode_;
  std::map<std::string, Value, std::less<>> values_;
  // What the file held that the store did not understand, in the file's own shape.
  boost::json::object kept_;
  bool save_failure_reported_ = false;
  LoadOutcome outcome_ = LoadOutcome::kNew;
};

// The process's preferences, in the current data folder.
class Preferences {
 public:
  static KeyValueStore& Instance();
  // Forgets the store in memory; the next Instance() reads the file again (a new start).
  static void Reopen();
};

// The credentials store (device key, match token and key): a separate file readable only by
// the user (mode 0600), never mixed with the plain preferences.
class ProtectedStore {
 public:
  static KeyValueStore& Instance();
  static void Reopen();
};

}  // namespace dobon::engine
