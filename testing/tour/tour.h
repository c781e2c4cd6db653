#pragma once

// The screen tour: the app built through its own start-up against the reference game server
// and the reference match server on loopback, walked by taps from the first start through
// the home pages, every popup kind, a single-play match and its results and the online
// matching, with one photograph and the checks of ScreenCamera on every screen.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "testing/tour/screen_camera.h"

namespace dobon::testing {

struct TourOptions {
  // Where the photographs go, one "<screen>.png" each; empty: none are written.
  std::filesystem::path outDir;
  std::uint64_t seed = 7;
  // Progress, one line per screen; may be null.
  std::ostream* log = nullptr;
};

struct TourResult {
  std::vector<std::string> reached;    // in the order visited
  std::vector<std::string> unreached;  // screens the tour meant to see and could not
  std::vector<Finding> findings;
  std::string error;  // set when the tour could not run at all
};

TourResult RunTour(const TourOptions& options);

// Known failures, one Finding::Key() a line ("#" starts a comment); "<screen>\t-\tunreached"
// for a screen not reached.
std::set<std::string> ReadKnownFailures(const std::filesystem::path& file);

}  // namespace dobon::testing
