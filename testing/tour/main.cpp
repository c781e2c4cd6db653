// dobon-tour: the screen tour (see tour.h). Photographs every screen it reaches into <dir>,
// prints what each check found and the screens it could not reach.
//
//   dobon-tour [--known <file>] <dir>
//
// With a list of known failures, only what the list does not name fails the run (and entries
// that no longer fail are named, so that the list can shrink). Exit status 0 when nothing
// else failed.
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include "testing/tour/tour.h"

int main(int argc, char** argv) {
  using namespace dobon::testing;
  std::filesystem::path known_file, dir;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--known" && i + 1 < argc)
      known_file = argv[++i];
    else if (dir.empty() && !arg.starts_with("--"))
      dir = arg;
    else
      dir.clear(), i = argc;
  }
  if (dir.empty()) {
    std::cerr << "usage: dobon-tour [--known <file>] <dir>\n";
    return 2;
  }
  std::set<std::string> known;
  if (!known_file.empty()) {
    known = ReadKnownFailures(known_file);
    if (known.empty() && !std::filesystem::exists(known_file)) {
      std::cerr << "dobon-tour: cannot read " << known_file << "\n";
      return 2;
    }
  }
  TourOptions options;
  options.outDir = dir;
  options.log = &std::cout;
  const TourResult result = RunTour(options);
  if (!result.error.empty()) {
    std::cerr << "dobon-tour: " << result.error << "\n";
    return 1;
  }
  std::set<std::string> seen;
  int fresh = 0;
  std::cout << "\nFindings:\n";
  for (const Finding& f : result.findings) {
    seen.insert(f.Key());
    const bool listed = known.contains(f.Key());
    fresh += !listed;
    std::cout << (listed ? "  known  " : "  FAILED ") << f.screen << " | " << f.object << " | "
              << f.check << " | " << f.detail << "\n";
  }
  std::cout << "\nScreens not reached:" << (result.unreached.empty() ? " none" : "") << "\n";
  for (const std::string& screen : result.unreached) {
    const std::string key = screen + "\t-\tunreached";
    seen.insert(key);
    const bool listed = known.contains(key);
    fresh += !listed;
    std::cout << (listed ? "  known  " : "  FAILED ") << screen << "\n";
  }
  int stale = 0;
  for (const std::string& key : known)
    if (!seen.contains(key)) {
      if (stale++ == 0) std::cout << "\nListed as known but no longer failing (remove them):\n";
      std::cout << "  " << key << "\n";
    }
  std::cout << "\n"
            << result.reached.size() << " screens reached, " << result.findings.size()
            << " findings, " << fresh << " not listed as known\n";
  return fresh == 0 ? 0 : 1;
}
