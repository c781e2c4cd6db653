#pragma once

#include <filesystem>

namespace dobon::testing {

// A fresh temporary data folder for one test: set as the app's data folder while it lives,
// removed with everything in it afterwards.
class TempDataFolder {
 public:
  TempDataFolder();
  ~TempDataFolder();
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace dobon::testing
