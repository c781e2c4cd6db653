/*
 * Checks the seeds, the summary text and the argument reading through the public functions alone,
 * without playing a match. Expected texts are compared character by character, so the order of the
 * keys counts too.
 */
#include "sim_run.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace dobon::sim {
namespace {

TEST(SimRunTest, SeedsOfNeighbouringRunsShareNoMatch) {
  std::set<std::uint64_t> one, two;
  for (std::uint64_t i = 0; i < 1000; ++i) {
    one.insert(MatchSeed(1, i));
    two.insert(MatchSeed(2, i));
  }
  // A set drops duplicates, so 1000 entries mean that no two indexes gave the same seed.
  EXPECT_EQ(one.size(), 1000u) << "every match of a run differs";
  for (std::uint64_t s : two) EXPECT_EQ(one.count(s), 0u) << s;
  EXPECT_EQ(MatchSeed(7, 3), MatchSeed(7, 3)) << "a run can be played again";
}

// With three matches, 80 turns give 26.67 and a score of -2 gives -0.67. The 30000000 is there
// because its average is a round ten million, which an exponent form would shorten.
TEST(SimRunTest, AveragesArePlainDecimals) {
  SimSummary s;
  s.played = 3;
  s.ends = {1, 1, 1, 0};
  s.turns = 80;
  s.scoreSum = {1, -2, 30000000, 0};
  EXPECT_EQ(SummaryJson(s, false),
            R"({"matches":3,"stalled":0,"ends":{"AGARI":1,"BURST":1,"DOBON":1,"DOBON_RETURN":0},)"
            R"("averageTurns":26.67,"averageScoreBySeat":[0.33,-0.67,10000000.00,0.00]})");
  // A run without matches must still format; the first 24 characters reach just past the zero
  // count.
  EXPECT_EQ(SummaryJson(SimSummary{}, true).substr(0, 24), R"({"summary":{"matches":0,)");
}

TEST(SimRunTest, ArgumentsAndTheirRefusals) {
  std::string error;
  auto o = ParseSimArgs({"--matches", "5", "--seed", "9", "--trace"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->matches, 5u);
  EXPECT_EQ(o->seed, 9u);
  EXPECT_TRUE(o->trace);
  EXPECT_TRUE(ParseSimArgs({"--help"}, &error)->help);
  struct Case {
    std::vector<std::string_view> args;
    std::string error;
  };
  // The second value is 2^64, one more than the largest that fits. Each text is only the start of
  // the expected message.
  const Case cases[] = {
      {{"--matches", "-1"}, "--matches \"-1\" is not a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed \"18446744073709551616\" is not"},
      {{"--seed"}, "--seed needs a value"},
      {{"--games", "3"}, "unknown argument \"--games\""},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ParseSimArgs(c.args, &error)) << c.error;
    EXPECT_EQ(error.substr(0, c.error.size()), c.error);
  }
}

}  // namespace
}  // namespace dobon::sim
