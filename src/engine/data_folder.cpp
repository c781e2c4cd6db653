/*
 * Picks, creates and remembers one folder for the process; Resolve only works out a path, and Get
 * and Path return an empty one until Set succeeds.
 */
#include "engine/data_folder.h"

#include <cstdlib>
#include <system_error>

namespace dobon::engine {
namespace {

std::filesystem::path& Current() {
  static std::filesystem::path dir;
  return dir;
}

}  // namespace

std::filesystem::path DataFolder::Resolve(const std::string& explicit_dir) {
  if (!explicit_dir.empty()) return std::filesystem::path(explicit_dir);
  // A relative value is skipped, as it would depend on the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "dobon";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    return std::filesystem::path(home) / ".local" / "share" / "dobon";
  }
  return {};
}

// On failure the folder set earlier stays in force.
bool DataFolder::Set(const std::filesystem::path& dir) {
  if (dir.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) return false;
  // Made absolute so that a later change of working directory does not move it.
  Current() = std::filesystem::absolute(dir, ec);
  if (ec) Current() = dir;
  return true;
}

const std::filesystem::path& DataFolder::Get() {
  return Current();
}

std::string DataFolder::Path() {
  return Current().string();
}

}  // namespace dobon::engine
