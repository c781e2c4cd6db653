/*
 * Checks the support total from the goods bonus through the rounding to the text and the count-up
 * on screen. The fixture fills the shared master tables with a few small records before each test
 * and clears them afterwards, so the expected numbers can be worked out by hand. Tests that
 * replace or drop a table do so for themselves only. The display and count-up tests need no tables
 * and run without the fixture.
 */
#include "cards/support_total.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"
#include "testing/test_config.h"

namespace dobon::cards {
namespace {

namespace json = boost::json;

// Goods 11 (category 4, +150), 12 (category 2, +200 written as 10200), 13 (category 7, +2000),
// 14 (category 2, +100); combinations (4, 0, 2) +300 and (2, 0, 4) +999 after it; intimacy
// level 3 multiplies by 1.05.
class SupportTotalTest : public ::testing::Test {
 protected:
  SupportTotalTest() {
    // The folder member already exists when this body runs, since members are constructed before
    // it.
    testing::UseTestConfig();
    app::MasterData& master = app::MasterData::Instance();
    master.Clear();
    // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(master.mstSupportGoodsList->ParseJSON(json::parse(R"([
        {"goodsId":11,"categoryId":4,"upSuicidePctg":150},
        {"goodsId":12,"categoryId":2,"upSuicidePctg":10200},
        {"goodsId":13,"categoryId":7,"upSuicidePctg":2000},
        {"goodsId":14,"categoryId":2,"upSuicidePctg":100}])")));
    // The first record leaves out categoryId2, which then counts as 0. Both records sort to (0, 2,
    // 4), so taking the second by mistake would show as 11349 instead of 10650.
    EXPECT_TRUE(master.mstSupportGoodsComboBonusList->ParseJSON(json::parse(R"([
        {"categoryId1":4,"categoryId3":2,"upSuicidePctg":300},
        {"categoryId1":2,"categoryId2":0,"categoryId3":4,"upSuicidePctg":999}])")));
    EXPECT_TRUE(master.mstIdolIntimacyLvList->ParseJSON(
        json::parse(R"([{"level":3,"upSuicidePctg":10500}])")));
  }
  // MasterData is a singleton, so records left behind would reach the tests that run next.
  ~SupportTotalTest() override { app::MasterData::Instance().Clear(); }

  // Member 0 stands for an empty slot and gets serial number 0. Other serials follow from the
  // percentage, so two cards made with the same percentage share one.
  static std::shared_ptr<app::userIdolCard> Card(int memberId, int pctg) {
    auto card = std::make_shared<app::userIdolCard>();
    card->cardSerialNo = memberId == 0 ? 0 : 100 + pctg;
    card->memberId = memberId;
    card->suicidePctgNum = pctg;
    return card;
  }

  testing::TempDataFolder folder;
};

TEST_F(SupportTotalTest, GoodsBonusAddsRemaindersAndTheFirstMatchingCombination) {
  struct Case {
    std::vector<std::int32_t> goods;
    std::int32_t bonus;
    bool combo;
  };
  // The combination's +300 is reached from any slot order. For {13, 14, 14} the sum is 10000 +
  // 2000 + 100 + 100 = 12200, still under the cap, and its categories (2, 2, 7) match nothing.
  const Case cases[] = {
      {{0, 0, 0}, 10000, false},
      {{11, 0, 12}, 10000 + 150 + 200 + 300, true},  // sorted (0, 2, 4) meets (0, 2, 4)
      {{12, 11, 0}, 10650, true},                    // the order of the slots does not matter
      {{11, 99, 12}, 10650, true},                   // no master record: category 0
      {{11, 14, 12}, 10450, false},                  // three categories meet no combination
      {{13, 13, 0}, 12400, false},                   // 14000 capped
      {{13, 14, 14}, 12200, false},
      {{13, 13, 12}, 12400, false},
  };
  // The goods ids are printed on failure, since the cases have no names.
  for (const Case& c : cases) {
    GoodsDeckBonus got = SupportTotal::GetGoodsDeckBonus(c.goods);
    EXPECT_EQ(got.bonus, c.bonus) << ::testing::PrintToString(c.goods);
    EXPECT_EQ(got.isCombo, c.combo) << ::testing::PrintToString(c.goods);
  }
}

TEST_F(SupportTotalTest, BonusCapKeepsValuesUpToTheCap) {
  app::MasterData& master = app::MasterData::Instance();
  ASSERT_TRUE(master.mstSupportGoodsList->ParseJSON(json::parse(R"([
      {"goodsId":1,"upSuicidePctg":2399},{"goodsId":2,"upSuicidePctg":1},
      {"goodsId":3,"upSuicidePctg":2}])")));
  master.mstSupportGoodsComboBonusList.reset();  // a table not loaded: no combination
  // Steps over the cap one by one: 2399 stays below it, 2399 + 1 meets it exactly, and 2399 + 2
  // would be 12401 and is held.
  EXPECT_EQ(SupportTotal::GetGoodsDeckBonus(std::array{1, 0, 0}).bonus, 12399);
  EXPECT_EQ(SupportTotal::GetGoodsDeckBonus(std::array{1, 2, 0}).bonus, 12400);
  EXPECT_EQ(SupportTotal::GetGoodsDeckBonus(std::array{1, 3, 0}).bonus, 12400);
  EXPECT_FALSE(SupportTotal::GetGoodsDeckBonus(std::array{0, 0, 0}).isCombo);
}

TEST_F(SupportTotalTest, SelectedGoodsDeckOrBaseWithoutOne) {
  app::GameData& data = app::GameData::Instance();
  data._userData = std::make_shared<app::userData>();
  data._userInfo = std::make_shared<app::userInfo>();
  data._userData->supportGoodsDeckId = 2;
  data._userInfo->userSupportGoodsDeckList = std::make_shared<app::userSupportGoodsDeckList>();
  // The deck list exists but is still empty, so the selected id 2 is not found and the base bonus
  // remains.
  EXPECT_EQ(SupportTotal::SelectedGoodsDeckBonus().bonus, 10000);

  // Deck 1 would give 12000, so the 10650 below shows that the deck was chosen by its id and not
  // by its position.
  ASSERT_TRUE(data._userInfo->userSupportGoodsDeckList->ParseJSON(json::parse(R"([
      {"deckId":1,"goodsId1":13},{"deckId":2,"goodsId1":11,"goodsId3":12}])")));
  GoodsDeckBonus selected = SupportTotal::SelectedGoodsDeckBonus();
  EXPECT_EQ(selected.bonus, 10650);
  EXPECT_TRUE(selected.isCombo);
  // Now the list itself is missing while the selected id is still set.
  data._userInfo->userSupportGoodsDeckList.reset();
  EXPECT_EQ(SupportTotal::SelectedGoodsDeckBonus().bonus, 10000);
}

TEST_F(SupportTotalTest, TotalOfTheFavouriteMembersCards) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<app::userIdolCard>> cards;
    std::int32_t bonus;
    std::int32_t level;
    std::int32_t total;
  };
  // Member 5 is the favourite throughout. Only level 3 has a record, so levels 0, 1 and 7 multiply
  // by the plain 10000.
  const Case cases[] = {
      // 4300 × 10650 / 10000 = 4579; × 10500 = 48079500 → 480 rest 79500 → 481
      {"worked example", {Card(5, 2500), Card(0, 0), Card(5, 1800), Card(8, 3000)}, 10650, 3, 481},
      {"no card of the member", {Card(8, 3000), Card(0, 0)}, 12400, 3, 0},
      {"no cards", {}, 10000, 1, 0},
      {"missing slot", {nullptr, Card(5, 10)}, 10000, 0, 1},  // 100000 → 1
      {"rounds up from half", {Card(5, 15)}, 10000, 0, 2},    // 150000 → 2
      {"below half", {Card(5, 15)}, 9999, 0, 1},              // 149990 → 1
      {"level without a record", {Card(5, 2500)}, 10000, 7, 250},
      // 300 × 10650 / 10000 = 319 (not 319.5); × 10500 = 3349500 → 33, where rounding the whole
      // product once would give 34.
      {"truncated after the goods bonus", {Card(5, 300)}, 10650, 3, 33},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SupportTotal::CalculationTotalPctg(c.cards, 5, c.bonus, c.level), c.total) << c.name;
  }
}

TEST_F(SupportTotalTest, DeckWithoutCardListAndHugeValuesStayDefined) {
  EXPECT_EQ(SupportTotal::CalculationTotalPctg(nullptr, 5, 10000, 1), 0);
  app::userIdolCardDeck deck;
  // This deck exists but its card list is null, a different branch from the missing deck above.
  EXPECT_EQ(SupportTotal::CalculationTotalPctg(&deck, 5, 10000, 1), 0);
  deck.userIdolCardList = std::make_shared<app::userIdolCardList>();
  deck.userIdolCardList->Add(Card(5, 2500));
  // 2500 × 10500 = 26250000 is 262.5 units of 100000, and the half rounds up.
  EXPECT_EQ(SupportTotal::CalculationTotalPctg(&deck, 5, 10000, 3), 263);  // 26250000

  // The clamp acts at each step: the sum of 4000000000 is held at 2147483647, so is its product
  // with 12400, which leaves 214748 after the division. Times 10500 that passes the limit once
  // more, and 2147483647 rounds to 21475.
  const std::vector cards{Card(5, 2000000000), Card(5, 2000000000)};
  EXPECT_EQ(SupportTotal::CalculationTotalPctg(cards, 5, 12400, 3), 21475);  // held at INT32_MAX
}

TEST(SupportTotalDisplay, ColourCrownAndOneDecimal) {
  EXPECT_EQ(SupportTotal::Format(SupportTotal::ShownValue(481)), "48.1");
  EXPECT_EQ(SupportTotal::Format(SupportTotal::ShownValue(33)), "3.3");
  EXPECT_EQ(SupportTotal::Format(SupportTotal::ShownValue(0)), "0.0");
  // Totals are in tenths, so 9999 is 999.9 and 10000 is the limit 1000.0 itself. Both limits
  // belong to the upper side, as 15250 shows for the crown.
  EXPECT_FALSE(SupportTotal::IsGolden(SupportTotal::ShownValue(9999)));
  EXPECT_TRUE(SupportTotal::IsGolden(SupportTotal::ShownValue(10000)));
  EXPECT_FALSE(SupportTotal::ShowsCrown(SupportTotal::ShownValue(15249)));
  EXPECT_TRUE(SupportTotal::ShowsCrown(SupportTotal::ShownValue(15250)));
  EXPECT_FALSE(SupportTotal::ShowsCrown(SupportTotal::ShownValue(0)));
}

TEST(SupportTotalCountUpTest, ReachesTheTargetExactlyAfterTheCountUpTime) {
  SupportTotalCountUp countUp;
  countUp.SetTarget(50.0f, false);
  EXPECT_EQ(countUp.shown(), 50.0f);
  // Without animation the value has already arrived, so there is nothing to redraw.
  EXPECT_FALSE(countUp.Step(0.1f));

  countUp.SetTarget(80.0f, true);
  EXPECT_EQ(countUp.shown(), 50.0f);
  ASSERT_TRUE(countUp.Step(0.1f));
  EXPECT_FLOAT_EQ(countUp.shown(), 60.0f);  // 50 + 0.1 × 30 / 0.3
  ASSERT_TRUE(countUp.Step(0.1f));
  EXPECT_FLOAT_EQ(countUp.shown(), 73.333336f);  // 60 + 0.2 × 20 / 0.3
  // The third step brings the timer to 0.3, which is no longer below defTime. The target is then
  // assigned outright, which is why an exact comparison holds here and the next step returns
  // false.
  ASSERT_TRUE(countUp.Step(0.1f));
  EXPECT_EQ(countUp.shown(), 80.0f);
  EXPECT_FALSE(countUp.Step(0.1f));

  countUp.SetTarget(10.0f, true);  // counts down just as well
  // One frame longer than the whole count-up lands on the target at once.
  countUp.Step(0.5f);
  EXPECT_EQ(countUp.shown(), 10.0f);
}

}  // namespace
}  // namespace dobon::cards
