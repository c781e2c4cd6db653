#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace dobon::app_main {

// What the `dobon` command line asks for.
struct CommandLine {
  std::string config;    // empty: not given
  std::string data_dir;  // empty: not given
  std::string link;
  std::string scene;  // the scene to start in after the splash; empty: the menu
  std::uint64_t frames = 0;  // 0: until closed
  bool unthrottled = false;
  bool headless = false;
  bool help = false;
};

void PrintUsage(std::ostream& out);

// The scene a --scene name starts in; none for a name that is not one of them.
std::optional<std::string> SceneOfName(std::string_view name);

// The arguments after the program's name; none, with what is wrong and which argument it is in
// `error`, when one is unknown, lacks its value, or has a value that cannot be used (an empty
// file or folder name, a frame count that is not a whole number from 1 up to 2^64 - 1).
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string_view>& args,
                                            std::string* error);

// The one line the app prints when it runs: the configuration file and the data folder in use
// (never a value from inside the configuration) and how to stop it.
std::string StartLine(const std::string& config, const std::filesystem::path& data_dir);

}  // namespace dobon::app_main
