/*
 * Checks that the suit chosen after an eight is written once, whether it differs from the eight's
 * own or repeats it. No match is run: the test edits a Game by hand between Observe calls.
 */
#include "testing/autoplay/match_account.h"

#include <gtest/gtest.h>

#include <string>

#include "match/dobon_const.h"
#include "match/game.h"

namespace dobon::testing {
namespace {

using match::DobonConst;

// Searches the ids through DobonConst, so the test does not depend on how ids are laid out. The
// caller rejects the 0 that means no match.
int CardOf(int32_t suit, int32_t number) {
  for (int32_t id = 0; id < 1000; ++id) {
    if (DobonConst::IsCardId(id) && DobonConst::GetCardSuite(id) == suit &&
        DobonConst::GetCardNum(id) == number)
      return id;
  }
  return 0;
}

// Counts lines that contain the text, not occurrences within a line.
int Count(const MatchAccount& account, const std::string& text) {
  int n = 0;
  for (const std::string& line : account.lines()) n += line.find(text) != std::string::npos;
  return n;
}

void ExpectSuitNamed(int32_t named, const char* shown) {
  match::Game game;
  game.currentPlayerIndex = 1;
  MatchAccount account;
  account.Begin(game);
  const int eight = CardOf(DobonConst::SUIT_HEART, DobonConst::NUMBER_8);
  ASSERT_NE(eight, 0);
  game.fieldHistoryList.push_back({1, eight});
  game.lastCardId = eight;
  game.CurrentSuit = DobonConst::SUIT_HEART;  // the card alone, before the choice
  account.Observe(game);
  EXPECT_EQ(Count(account, "the suit named"), 0);

  // Spades shows in the first of these two calls, while hearts changes nothing until the turn
  // passes to seat 2.
  game.CurrentSuit = named;
  account.Observe(game);
  game.currentPlayerIndex = 2;
  account.Observe(game);
  // The total rules out a second naming, and the next check ties the single line to the right
  // suit.
  EXPECT_EQ(Count(account, "the suit named"), 1);
  EXPECT_EQ(Count(account, std::string("the suit named is ") + shown), 1);
}

// Seat 1 plays the eight of hearts and names a suit, another or its own; then the turn moves on.
TEST(MatchAccount, PrintsTheSuitNamedAfterAnEightNotTheEightsOwn) {
  struct Case {
    int32_t named;
    const char* shown;
  };
  for (const Case c :
       {Case{DobonConst::SUIT_SPADE, "♠ spades"}, Case{DobonConst::SUIT_HEART, "♥ hearts"}}) {
    SCOPED_TRACE(c.shown);
    ExpectSuitNamed(c.named, c.shown);
  }
}

}  // namespace
}  // namespace dobon::testing
