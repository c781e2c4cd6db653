#pragma once

// What the app's readers need around them in a fuzz target: the test configuration (pass
// phrases, the initialisation vector) and a data folder of the process's own, for the user
// state and the files they save.

#include <filesystem>
#include <memory>

#include "testing/test_config.h"

namespace dobon::fuzz {

// Sets both up once (from LLVMFuzzerInitialize); the folder's path.
inline const std::filesystem::path& UseAppEnvironment() {
  static std::unique_ptr<dobon::testing::TempDataFolder> folder;
  if (!folder) {
    dobon::testing::UseTestConfig();
    folder = std::make_unique<dobon::testing::TempDataFolder>();
  }
  return folder->path();
}

}  // namespace dobon::fuzz
