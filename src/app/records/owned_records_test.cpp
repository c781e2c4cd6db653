#include "app/records/owned_records.h"

#include <gtest/gtest.h>

#include "app/records/test_parse.h"

namespace dobon::app {
namespace {

TEST(OwnedRecordsTest, AverageWinRateKeepsOnlyTheIntegerPart) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"aveAgari":"12.75"})", "12"},
      {R"({"aveAgari":"12"})", "12"},
      {R"({"aveAgari":12.75})", "12"},
      {R"({"aveAgari":".5"})", ""},
      {R"({})", ""},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Parsed<userGameRecord>(text).aveAgari, expected) << text;
  }
  auto record = Parsed<userGameRecord>(
      R"({"recordType":2,"playCnt":9,"dobonGaeshiCnt":3,"maxStraightAgariCnt":4})");
  EXPECT_EQ(record.recordType, 2);
  EXPECT_EQ(record.dobonGaeshiCnt, 3);
  EXPECT_EQ(record.maxStraightAgariCnt, 4);
}

TEST(OwnedRecordsTest, DeckSlotsComeFromKeysCountedFromOne) {
  auto stamps = Parsed<userStampDeck>(
      R"({"deckId":2,"stampId1":11,"stampId2":12,"stampId3":13,"stampId5":15,"stampId6":16})");
  EXPECT_EQ(stamps.deckId, 2);
  EXPECT_EQ(stamps.stampIds, (std::array<std::int32_t, 5>{11, 12, 13, 0, 15}));

  auto sticks = Parsed<userCyalumeDeck>(R"({"cyalumeDeckId":3,"cyalumeId1":7,"cyalumeId5":9})");
  EXPECT_EQ(sticks.cyalumeIds, (std::array<std::int32_t, 5>{7, 0, 0, 0, 9}));

  auto goods = Parsed<userSupportGoodsDeck>(R"({"deckId":1,"goodsId1":4,"goodsId3":6})");
  EXPECT_EQ(goods.goodsIds, (std::array<std::int32_t, 3>{4, 0, 6}));
}

TEST(OwnedRecordsTest, DeckCopiesAreIndependent) {
  auto source = Parsed<userStampDeck>(R"({"deckId":2,"stampId1":11})");
  userStampDeck copy;
  copy.Copy(source);
  copy.stampIds[0] = 99;
  EXPECT_EQ(copy.deckId, 2);
  EXPECT_EQ(source.stampIds[0], 11);

  auto goods = Parsed<userSupportGoodsDeck>(R"({"deckId":1,"goodsId2":5})");
  userSupportGoodsDeck goodsCopy;
  goodsCopy.Copy(goods);
  EXPECT_EQ(goodsCopy.goodsIds, goods.goodsIds);
  userCyalumeDeck sticksCopy;
  sticksCopy.Copy(Parsed<userCyalumeDeck>(R"({"cyalumeDeckId":4,"cyalumeId2":8})"));
  EXPECT_EQ(sticksCopy.cyalumeDeckId, 4);
  EXPECT_EQ(sticksCopy.cyalumeIds[1], 8);
}

TEST(OwnedRecordsTest, MissingDeadlineIsEmptyForWeeklyAndNoneForEventMissions) {
  EXPECT_EQ(Parsed<userMissionWeekly>(R"({"missionId":1})").receiveLimitMsg, "");
  EXPECT_FALSE(Parsed<userMissionEvent>(R"({"missionId":1})").receiveLimitMsg.has_value());
  EXPECT_EQ(Parsed<userMissionEvent>(R"({"receiveLimitMsg":"x"})").receiveLimitMsg, "x");
  auto weekly = Parsed<userMissionWeekly>(R"({"missionSeq":4294967296000,"status":1})");
  EXPECT_EQ(weekly.missionSeq, 4294967296000);
}

TEST(OwnedRecordsTest, SpecialBonusListStopsAtAFailingDay) {
  EXPECT_FALSE(Parsed<userSpecialLoginBonus>(R"({})").bonusList.has_value());
  auto bonus = Parsed<userSpecialLoginBonus>(
      R"({"bonusList":[{"loginCnt":1,"description":"a"},{"loginCnt":"x"},{"loginCnt":3}]})", false);
  ASSERT_TRUE(bonus.bonusList.has_value());
  ASSERT_EQ(bonus.bonusList->size(), 1u);
  EXPECT_EQ((*bonus.bonusList)[0].description, "a");
}

TEST(OwnedRecordsTest, BadgeCountersMergeAndNeverShrink) {
  userIconBudgeList badges;
  ASSERT_TRUE(badges.ParseJSON(json::parse(R"([{"budgeType":1,"dispCnt":3}])")));
  ASSERT_TRUE(badges.ParseJSON(json::parse(R"([{"budgeType":4,"dispCnt":1}])")));
  ASSERT_EQ(badges.size(), 2u);
  EXPECT_EQ(badges.FindById(userIconBudge::budge_present)->dispCnt, 3);
  EXPECT_EQ(badges.FindById(userIconBudge::budge_mission)->dispCnt, 1);

  ASSERT_TRUE(badges.ParseJSON(json::parse(R"([{"budgeType":1,"dispCnt":0},"x"])")));
  EXPECT_EQ(badges.size(), 2u);
  EXPECT_EQ(badges.FindById(1)->dispCnt, 0);

  EXPECT_FALSE(badges.ParseJSON(json::parse(R"({"budgeType":1})")));
  EXPECT_FALSE(badges.ParseJSON(nullptr));
  EXPECT_EQ(badges.size(), 2u);
}

TEST(OwnedRecordsTest, ListsFindTheirRecordsByTheirKey) {
  userIconList icons;
  ASSERT_TRUE(icons.ParseJSON(json::parse(R"([{"iconId":5,"level":2,"iconCnt":7,"isNew":true}])")));
  ASSERT_TRUE(icons.FindById(5));
  EXPECT_TRUE(icons.FindById(5)->isNew);
  EXPECT_EQ(icons.FindById(6), nullptr);

  userCoinUpTicketList tickets;
  ASSERT_TRUE(tickets.ParseJSON(json::parse(R"([{"coinUpTicketId":2,"ticketCnt":9}])")));
  EXPECT_EQ(tickets.FindById(2)->ticketCnt, 9);
  userSupportGoodsList goods;
  ASSERT_TRUE(goods.ParseJSON(json::parse(R"([{"goodsId":8,"goodsCnt":2}])")));
  EXPECT_EQ(goods.FindById(8)->goodsCnt, 2);
  userComeBackLoginBonusList comeBack;
  ASSERT_TRUE(comeBack.ParseJSON(json::parse(R"([{"loginCnt":2,"loginType":2,"rewardCnt":5}])")));
  EXPECT_EQ(comeBack[0]->loginType, 2);
  EXPECT_EQ(comeBack.Name(), "userComeBackLoginBonusList");
}

}  // namespace
}  // namespace dobon::app
