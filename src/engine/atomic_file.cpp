#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <system_error>

namespace dobon::engine {
namespace {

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

void SyncFolder(const std::filesystem::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path dir = path.parent_path();
  std::filesystem::path tmp = path;
  tmp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);

  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return false;
  // The umask must not widen or narrow what the caller asked for (credentials need 0600).
  ::fchmod(fd, mode);
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(dir);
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
  data.resize(!ec && size < (std::uintmax_t{1} << 31) ? static_cast<std::size_t>(size) + 1 : 4096);
  for (;;) {
    in.read(data.data() + used, static_cast<std::streamsize>(data.size() - used));
    used += static_cast<std::size_t>(in.gcount());
    if (!in) break;
    data.resize(data.size() * 2);
  }
  if (in.bad()) return std::nullopt;
  data.resize(used);
  return data;
}

FileRead ReadRegularFile(const std::filesystem::path& path, std::uintmax_t max_bytes) {
  namespace fs = std::filesystem;
  FileRead out;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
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
  if (status.type() != fs::file_type::regular) {
    out.error = "is not a regular file";
    return out;
  }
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
                                                        std::string_view why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (int n = 1; n <= 1000; ++n) {
    fs::path aside = path;
    aside += n == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(n);
    if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) continue;
    fs::rename(path, aside, ec);
    if (ec) break;
    ReportToStandardError(path.string() + " " + std::string(why) + "; kept as " + aside.string() +
                          " and started afresh");
    return aside;
  }
  ReportToStandardError(path.string() + " " + std::string(why) + "; it could not be set aside" +
                        (ec ? ": " + ec.message() : ""));
  return std::nullopt;
}

void ReportToStandardError(std::string_view message) {
  std::cerr << program_invocation_short_name << ": " << message << std::endl;
}

}  // namespace dobon::engine
