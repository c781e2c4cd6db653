/*
 * Swaps the app's data folder for a fresh one and puts the former back on destruction, so nested
 * instances must end in reverse order.
 */
#include "testing/temp_data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/data_folder.h"

namespace dobon::testing {

TempDataFolder::TempDataFolder() : previous_(engine::DataFolder::Get()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "dobon-test-XXXXXX").string();
  // mkdtemp fills in the X's in place, leaving the real name in `pattern`.
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a temporary folder";
    return;
  }
  path_ = pattern;
  engine::DataFolder::Set(path_);
}

TempDataFolder::~TempDataFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  if (!previous_.empty()) engine::DataFolder::Set(previous_);
}

}  // namespace dobon::testing
