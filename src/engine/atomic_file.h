#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dobon::engine {

// Writes the whole file or nothing: the bytes go to a temporary file beside the target, are
// flushed to disk, and replace the target with one rename. A crash at any point leaves either
// the old file or the new one, never a torn mix. `mode` is the new file's permission bits.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         unsigned mode = 0644);

// Reads the whole file; none when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// How reading a file of the app's own went: missing is normal (a first start), unreadable is
// not (a directory or a device in its place, too large, an I/O error).
struct FileRead {
  enum class Status { kRead, kMissing, kUnreadable };
  Status status = Status::kMissing;
  std::string bytes;  // when read
  std::string error;  // what is wrong, when unreadable
};

// Reads a regular file of at most `max_bytes`; anything else (a directory, /dev/zero, a pipe)
// is unreadable, never read without end.
FileRead ReadRegularFile(const std::filesystem::path& path, std::uintmax_t max_bytes);

// Moves a data file that cannot be used out of the way, to a new name beside it
// ("<name>.unreadable", then "<name>.unreadable-2", ...), so that nothing overwrites what a
// person may still want, and says so once on standard error with `why`. Returns the new
// name, or none when it could not be moved (reported as well).
std::optional<std::filesystem::path> SetAsideUnreadable(const std::filesystem::path& path,
                                                        std::string_view why);

// One line on standard error, after the program's name: problems with stored data that the
// app goes on without.
void ReportToStandardError(std::string_view message);

}  // namespace dobon::engine
