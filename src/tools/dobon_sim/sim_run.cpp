/*
 * Turns the command line into options, derives a seed for each match and formats the totals of a
 * run. Numbers are read strictly, so a mistyped value ends in an error text and not in a run with
 * another number. The seed functions are pure arithmetic without state, which is what makes a
 * match repeatable from its run seed and index.
 */
#include "sim_run.h"

#include <boost/json.hpp>
#include <charconv>
#include <cstdio>

namespace dobon::sim {
namespace {

namespace json = boost::json;

// Accepts decimal digits alone. from_chars takes no sign for an unsigned type and reports overflow
// through `ec`; the check on `end` refuses trailing text, as in "12x", where reading stops at the
// x. `out` may already be changed when that last check fails.
bool ParseNumber(std::string_view text, std::uint64_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// SplitMix64's finaliser: a bijection of 64-bit values that spreads every input bit.
std::uint64_t Mix(std::uint64_t x) {
  // Without this addition 0 would map to 0, since the shifts and multiplications below leave zero
  // as it is.
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// The longest 64-bit total, with sign, point and two decimals, takes 23 characters, well within
// the buffer.
std::string Decimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

void PrintUsage(std::ostream& out) {
  out << "usage: dobon-sim [--matches N] [--seed S] [--trace]\n"
         "  plays N matches (default 1000) with four computer seats and prints a summary.\n"
         "  Each match's seed is mixed from S (default 1) and the match's number, so that\n"
         "  different seeds play different matches. --trace prints one JSON object per line\n"
         "  for every server call and every notice.\n";
}

// Reads from left to right, and a repeated option takes its last value. --help does not end the
// reading, so a wrong argument after it is still refused.
std::optional<SimOptions> ParseSimArgs(const std::vector<std::string_view>& args,
                                       std::string* error) {
  auto fail = [&](std::string why) -> std::optional<SimOptions> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  SimOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--trace") {
      o.trace = true;
    } else if (arg == "--matches" || arg == "--seed") {
      if (i + 1 >= args.size()) return fail(std::string(arg) + " needs a value");
      const std::string_view value = args[++i];
      // The value was taken by `++i`, so the loop does not see it again as an option of its own.
      if (!ParseNumber(value, arg == "--matches" ? o.matches : o.seed)) {
        return fail(std::string(arg) + " \"" + std::string(value) +
                    "\" is not a whole number from 0 to 18446744073709551615");
      }
    } else {
      return fail("unknown argument \"" + std::string(arg) + "\"");
    }
  }
  return o;
}

std::uint64_t MatchSeed(std::uint64_t seed, std::uint64_t index) {
  // Mix is a bijection, so two indexes of one run can't get the same seed. Runs a and b meet only
  // where i ^ j equals Mix(a) ^ Mix(b), which small indexes hardly ever reach.
  return Mix(Mix(seed) ^ index);
}

std::string SummaryJson(const SimSummary& s, bool wrap) {
  static constexpr std::array<const char*, 4> kEndNames = {"AGARI", "BURST", "DOBON",
                                                           "DOBON_RETURN"};
  json::object ends;
  for (std::size_t k = 0; k < s.ends.size(); ++k) ends[kEndNames[k]] = s.ends[k];
  // With no match played the sums are zero and are divided by 1, which gives 0.00 and not NaN,
  // which JSON can't hold.
  const double n = s.played > 0 ? static_cast<double>(s.played) : 1.0;
  // The text is put together by hand because Boost.JSON writes doubles in exponent form.
  std::string out = "{\"matches\":" + std::to_string(s.played) +
                    ",\"stalled\":" + std::to_string(s.stalled) +
                    ",\"ends\":" + json::serialize(ends) +
                    ",\"averageTurns\":" + Decimal(static_cast<double>(s.turns) / n) +
                    ",\"averageScoreBySeat\":[";
  for (std::size_t seat = 0; seat < s.scoreSum.size(); ++seat) {
    if (seat > 0) out += ",";
    out += Decimal(static_cast<double>(s.scoreSum[seat]) / n);
  }
  out += "]}";
  return wrap ? "{\"summary\":" + out + "}" : out;
}

}  // namespace dobon::sim
