#pragma once

#include <filesystem>
#include <string>

namespace dobon::engine {

// The app's persistent folder: every file the app keeps lives below it, never in the
// working directory. Chosen once at start-up (--data-dir, else $XDG_DATA_HOME/dobon).
class DataFolder {
 public:
  // Resolves the folder from an explicit choice (may be empty) and the environment.
  static std::filesystem::path Resolve(const std::string& explicit_dir);

  // Sets the folder for the process and creates it; false when it cannot be created.
  static bool Set(const std::filesystem::path& dir);
  static const std::filesystem::path& Get();

  // Text form for code that builds paths by concatenation ("<folder>/name").
  static std::string Path();
};

}  // namespace dobon::engine
