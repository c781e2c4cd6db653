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

// Where a file written with KeepingLastGoodCopy keeps the version it replaced ("<name>.bak").
std::filesystem::path LastGoodCopyOf(const std::filesystem::path& path);

// As WriteFileAtomically, and the file being replaced stays as LastGoodCopyOf(path), for the
// files a player cannot get back: if the new one is ever found damaged, the one before it is
// still there. At every moment of the write both names hold a whole file (or the copy is not
// there yet). The caller writes only files it has read, or written, whole.
bool WriteFileKeepingLastGoodCopy(const std::filesystem::path& path, std::string_view bytes,
                                  unsigned mode);

// The steps of a write, in order, for tests that stop the process at one of them: the new
// bytes are on disk beside the file, the file being replaced is kept as the last good copy (a
// write that keeps one), the file is replaced.
enum class WriteStep { kTemporaryWritten, kLastGoodCopyKept, kReplaced };
// Told each step of every write of this process; none in the app. For crash tests only.
using WriteStepObserver = void (*)(const std::filesystem::path& path, WriteStep step);
void SetWriteStepObserver(WriteStepObserver observer);

// Removes what writes of this app killed half-way left in `dir` and its sub-folders: the
// temporary files ("<name>.tmp<pid>_<n>") of processes that no longer run. Returns how many.
int RemoveStaleTemporaryFiles(const std::filesystem::path& dir);

// Whether new files can be made in `dir`; when not, why (the system's words).
bool CanWriteIn(const std::filesystem::path& dir, std::string* why);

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
// person may still want, and says so once on standard error with `why` and `then` (what the
// app does instead). Returns the new name, or none when it could not be moved (reported as
// well).
std::optional<std::filesystem::path> SetAsideUnreadable(
    const std::filesystem::path& path, std::string_view why,
    std::string_view then = "and started afresh");

// One line on standard error, after the program's name: problems with stored data that the
// app goes on without.
void ReportToStandardError(std::string_view message);

}  // namespace dobon::engine
