#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace dobon::sim {

// What a dobon-sim run is asked for.
struct SimOptions {
  std::uint64_t matches = 1000;
  std::uint64_t seed = 1;
  bool trace = false;
  bool help = false;
};

void PrintUsage(std::ostream& out);

// The arguments after the program's name; none, with the argument that is wrong named in
// `error`.
std::optional<SimOptions> ParseSimArgs(const std::vector<std::string_view>& args,
                                       std::string* error);

// The seed of match `index` of a run from `seed`: both are mixed, so that the runs of two
// seeds share no matches (seed + index would make seeds 1 and 2 share all but one).
std::uint64_t MatchSeed(std::uint64_t seed, std::uint64_t index);

// What a run adds up.
struct SimSummary {
  std::uint64_t played = 0;
  std::uint64_t stalled = 0;
  std::array<std::uint64_t, 4> ends{};  // by end kind, in the order of the end names
  std::int64_t turns = 0;
  std::array<std::int64_t, 4> scoreSum{};
};

// One JSON object; averages as plain decimals with two places ("26.83"), never in exponent
// form. `wrap` puts it under a "summary" key (the last line of a trace).
std::string SummaryJson(const SimSummary& summary, bool wrap);

}  // namespace dobon::sim
