/*
 * Replaces files so that a reader finds the old content or the new, not a mixture: the bytes go to
 * a temporary file in the same folder, are flushed, and take the target's name by a rename. One
 * variant first keeps the former content under a second name. The temporary's name carries its
 * maker's process id, by which leftovers of ended processes are later found and deleted. The
 * reading functions tell a missing file from an unreadable one, and an unreadable one can be moved
 * aside.
 */
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <system_error>

namespace dobon::engine {
namespace {

// A call may take fewer bytes than offered: if 4 of 10 are taken, the next call offers the last 6.
// Being interrupted by a signal is no failure, so that call is repeated.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A rename changes the folder, so the folder needs a flush of its own for the new name to survive
// a power loss. A folder that does not open is passed over. The parent of a bare file name is
// empty and means the current folder.
void SyncFolder(const std::filesystem::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

namespace {

std::atomic<WriteStepObserver> step_observer{nullptr};

// The pointer is loaded once, so another thread clearing it between the test and the call does no
// harm.
void Reached(const std::filesystem::path& path, WriteStep step) {
  if (WriteStepObserver observer = step_observer.load()) observer(path, step);
}

// "<name>.tmp<pid>_<n>": unique within the process, and tells which process made it.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path tmp = path;
  // In process 42 the first name for save.json is save.json.tmp42_0. Staying in the same folder
  // matters because a rename cannot cross file systems.
  tmp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  return tmp;
}

// Writes `bytes` to a new temporary file beside `path`, flushed to disk; none when refused.
std::optional<std::filesystem::path> WriteTemporary(const std::filesystem::path& path,
                                                    std::string_view bytes, unsigned mode) {
  const std::filesystem::path tmp = TemporaryBeside(path);
  // An ended process with the same id may have left a file of this name; truncating reuses it.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return std::nullopt;
  // The umask must not widen or narrow what the caller asked for (credentials need 0600).
  ::fchmod(fd, mode);
  // The flush must come before the rename, or a crash could leave the final name on data that
  // never reached the disk.
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // The close stands first so that it runs even after a failed write. Some file systems report a
  // write error only here.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    // Removing the file may change errno, and the caller needs the cause of the first failure.
    const int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return std::nullopt;
  }
  Reached(path, WriteStep::kTemporaryWritten);
  return tmp;
}

bool Replace(const std::filesystem::path& tmp, const std::filesystem::path& path) {
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return false;
  }
  SyncFolder(path.parent_path());
  Reached(path, WriteStep::kReplaced);
  return true;
}

// The current file becomes the last good copy; a second name for the same bytes, so the file
// itself is never missing. A file system without hard links gets a copy.
bool KeepAsLastGoodCopy(const std::filesystem::path& path, unsigned mode) {
  struct stat st {};
  // This does not follow links, so a symbolic link counts as not regular below and gets no copy.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;  // nothing to keep yet
  if (!S_ISREG(st.st_mode)) return true;                        // not ours to keep
  const std::filesystem::path copy = LastGoodCopyOf(path);
  // A hard link cannot be made over an existing name, so it gets a temporary one and then replaces
  // the older copy by a rename.
  const std::filesystem::path link = TemporaryBeside(copy);
  if (::link(path.c_str(), link.c_str()) == 0) return Replace(link, copy);
  std::optional<std::string> bytes = ReadWholeFile(path);
  return bytes && WriteFileAtomically(copy, *bytes, mode);
}

// Takes the id out of a name made by TemporaryBeside: save.json.tmp42_7 gives 42. Names such as
// .tmp42_7, a.tmp_7 and a.tmp42_ are refused, and pid is then left unset.
bool IsOwnTemporaryName(const std::string& name, pid_t* pid) {
  const std::size_t at = name.rfind(".tmp");
  if (at == std::string::npos || at == 0) return false;
  const char* p = name.c_str() + at + 4;
  char* end = nullptr;
  // An overflow shows only in errno, which strtol does not clear itself.
  errno = 0;
  const long owner = std::strtol(p, &end, 10);
  if (end == p || *end != '_' || errno != 0 || owner <= 0) return false;
  const char* n = end + 1;
  if (*n == '\0') return false;
  for (; *n != '\0'; ++n)
    if (*n < '0' || *n > '9') return false;
  *pid = static_cast<pid_t>(owner);
  return true;
}

// Signal 0 is not delivered and only tests for the process. EPERM means that it exists but may not
// be signalled.
bool IsRunning(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

void SetWriteStepObserver(WriteStepObserver observer) {
  step_observer.store(observer);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
  std::optional<std::filesystem::path> tmp = WriteTemporary(path, bytes, mode);
  return tmp && Replace(*tmp, path);
}

std::filesystem::path LastGoodCopyOf(const std::filesystem::path& path) {
  std::filesystem::path copy = path;
  copy += ".bak";
  return copy;
}

// The new bytes are on disk before the old file gets its second name, and the rename comes last. A
// stop between these steps leaves path with its old content, and path is not replaced when no copy
// could be kept.
bool WriteFileKeepingLastGoodCopy(const std::filesystem::path& path, std::string_view bytes,
                                  unsigned mode) {
  std::optional<std::filesystem::path> tmp = WriteTemporary(path, bytes, mode);
  if (!tmp) return false;
  if (!KeepAsLastGoodCopy(path, mode)) {
    const int saved = errno;
    ::unlink(tmp->c_str());
    errno = saved;
    return false;
  }
  Reached(path, WriteStep::kLastGoodCopyKept);
  return Replace(*tmp, path);
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int removed = 0;
  fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
  // The increment sets ec anew, so a failed type check skips one entry, while a failed step ends
  // the walk.
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    pid_t owner = 0;
    if (!it->is_regular_file(ec) || !IsOwnTemporaryName(it->path().filename().string(), &owner))
      continue;
    // A process that still runs, this one included, may be in the middle of a write.
    if (owner == ::getpid() || IsRunning(owner)) continue;
    std::error_code gone;
    if (fs::remove(it->path(), gone)) ++removed;
  }
  return removed;
}

// Creates a real file because permission bits alone would not reveal a read-only file system.
bool CanWriteIn(const std::filesystem::path& dir, std::string* why) {
  const std::filesystem::path probe = TemporaryBeside(dir / ".write-check");
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Reads in large blocks: master tables run to megabytes. The size is only a first guess (a
  // pipe has none, a file may grow), so reading goes on to the end.
  std::string data;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  std::size_t used = 0;
  // The extra byte lets the first read meet the end: for 100 bytes it asks for 101, gets 100 and
  // stops without doubling. With no size, or one of 2 GiB or more, it starts at 4096.
  data.resize(!ec && size < (std::uintmax_t{1} << 31) ? static_cast<std::size_t>(size) + 1 : 4096);
  for (;;) {
    in.read(data.data() + used, static_cast<std::streamsize>(data.size() - used));
    used += static_cast<std::size_t>(in.gcount());
    if (!in) break;
    data.resize(data.size() * 2);
  }
  // Reaching the end also sets the fail flag, so only bad tells a read error.
  if (in.bad()) return std::nullopt;
  data.resize(used);
  return data;
}

FileRead ReadRegularFile(const std::filesystem::path& path, std::uintmax_t max_bytes) {
  namespace fs = std::filesystem;
  FileRead out;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Tested before ec, which may be set for a missing file too.
  if (status.type() == fs::file_type::not_found) return out;
  out.status = FileRead::Status::kUnreadable;
  if (ec) {
    out.error = "cannot be read: " + ec.message();
    return out;
  }
  if (status.type() == fs::file_type::directory) {
    out.error = "is a directory, not a file";
    return out;
  }
  // Reading a pipe or a device could block or never end.
  if (status.type() != fs::file_type::regular) {
    out.error = "is not a regular file";
    return out;
  }
  // Refuses a large file before memory is spent on it. If the size is not known, the check after
  // reading decides.
  const std::uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > max_bytes) {
    out.error = "is larger than " + std::to_string(max_bytes) + " bytes";
    return out;
  }
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    out.error = std::string("cannot be read: ") + std::strerror(errno ? errno : EIO);
    return out;
  }
  if (bytes->size() > max_bytes) {  // it grew while it was read
    out.error = "is larger than " + std::to_string(max_bytes) + " bytes";
    return out;
  }
  out.status = FileRead::Status::kRead;
  out.bytes = std::move(*bytes);
  return out;
}

std::optional<std::filesystem::path> SetAsideUnreadable(const std::filesystem::path& path,
                                                        std::string_view why,
                                                        std::string_view then) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (int n = 1; n <= 1000; ++n) {
    fs::path aside = path;
    aside += n == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(n);
    // Takes the first free name, so files set aside earlier are kept. A dangling link also counts
    // as taken.
    if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) continue;
    fs::rename(path, aside, ec);
    if (ec) break;
    ReportToStandardError(path.string() + " " + std::string(why) + "; kept as " + aside.string() +
                          " " + std::string(then));
    return aside;
  }
  // When all 1000 names are taken, ec is clear and no cause is added.
  ReportToStandardError(path.string() + " " + std::string(why) + "; it could not be set aside" +
                        (ec ? ": " + ec.message() : ""));
  return std::nullopt;
}

void ReportToStandardError(std::string_view message) {
  std::cerr << program_invocation_short_name << ": " << message << std::endl;
}

}  // namespace dobon::engine
