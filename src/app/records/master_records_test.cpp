/*
 * Checks the member, card and item master records against short JSON texts. Parsed returns one
 * record for field checks, with false for texts that must fail, while lists go through ParseJSON
 * so that their searches can be tried. The season test needs no JSON and sets the card's field
 * directly.
 */
#include <gtest/gtest.h>

#include "app/records/item_records.h"
#include "app/records/member_records.h"
#include "app/records/test_parse.h"

namespace dobon::app {
namespace {

TEST(MasterRecordsTest, MemberBirthdayComesFromItsOwnKey) {
  // The two keys differ only in the case of one letter, and the one spelled like the field carries
  // x, so reading the wrong key would show at once.
  auto member = Parsed<mstIdolMember>(
      R"({"memberId":1,"birthday":"1月1日","birthDay":"x","teamType":3,"isGraduate":true})");
  EXPECT_EQ(member.birthDay, "1月1日");
  EXPECT_EQ(member.teamType, 3);
  EXPECT_TRUE(member.isGraduate);
  EXPECT_EQ(Parsed<mstIdolMember>(R"({"birthDay":"x"})").birthDay, "");
}

TEST(MasterRecordsTest, CardSeasonPicksOneOfFourLooks) {
  // Season 0 meets a negative remainder: (0 - 1) % 4 is -1, adding 4 gives 3, 3 % 4 is 3, and
  // adding 1 gives look 4. Season 5 gives 4 % 4 = 0 and so starts again at look 1.
  const std::pair<int, int> cases[] = {{1, 1}, {4, 4}, {5, 1}, {8, 4}, {9, 1}, {0, 4}, {-1, 3}};
  for (auto [season, look] : cases) {
    mstIdolCard card;
    card.seasonId = season;
    EXPECT_EQ(card.SeasonLook(), look) << season;
  }
}

TEST(MasterRecordsTest, IntimacyMultiplierIsReadTwiceAtTwoScales) {
  // One key feeds two fields: 10500 / 10000 = 1.05 as the multiplier, and 10500 unchanged as the
  // integer.
  auto level = Parsed<mstIdolIntimacyLv>(R"({"level":3,"upSuicidePctg":10500,"voiceIndex":2})");
  EXPECT_FLOAT_EQ(level.upSuicidePctg, 1.05f);
  EXPECT_EQ(level.upSuicidePctgNum, 10500);
}

TEST(MasterRecordsTest, LevelCurveNeedsItsLevelList) {
  auto empty = Parsed<mstIdolCardLevelUp>(R"({"levelUpType":2,"levelList":[]})");
  EXPECT_TRUE(empty.levelList.empty());
  // An empty list is accepted but an absent one fails, and the type read before it is kept.
  auto missing = Parsed<mstIdolCardLevelUp>(R"({"levelUpType":2})", false);
  EXPECT_EQ(missing.levelUpType, 2);
  auto broken =
      Parsed<mstIdolCardLevelUp>(R"({"levelList":[{"level":1,"maxExp":10},{"level":"x"}]})", false);
  EXPECT_EQ(broken.levelList.size(), 1u);

  // Two curves share type 1 and the first one answers, so level 1 gives 10 and not 99. An unknown
  // level and an unknown type both give 0.
  mstIdolCardLevelUpList curves;
  ASSERT_TRUE(curves.ParseJSON(json::parse(R"([
      {"levelUpType":1,"levelList":[{"level":1,"maxExp":10},{"level":2,"maxExp":20}]},
      {"levelUpType":1,"levelList":[{"level":1,"maxExp":99}]}])")));
  EXPECT_EQ(curves.FindByMaxExp(1, 2), 20);
  EXPECT_EQ(curves.FindByMaxExp(1, 1), 10);
  EXPECT_EQ(curves.FindByMaxExp(1, 3), 0);
  EXPECT_EQ(curves.FindByMaxExp(2, 1), 0);
}

TEST(MasterRecordsTest, UrlsAnswerTheFirstOfATypeOrEmptyText) {
  mstUrlList urls;
  ASSERT_TRUE(urls.ParseJSON(json::parse(
      R"([{"urlType":100,"url":"https://a/"},{"urlType":100,"url":"https://b/"},
          {"urlType":1,"url":"help"}])")));
  EXPECT_EQ(urls.GetAssetBundleUrl(), "https://a/");
  EXPECT_EQ(urls.GetUrl(mstUrl::HELP), "help");
  EXPECT_EQ(urls.GetUrl(mstUrl::SUPPORTGOODS), "");
  EXPECT_EQ(urls.FindByType(mstUrl::RULE), nullptr);
}

TEST(MasterRecordsTest, ItemRecordsReadTheirKeys) {
  auto combo =
      Parsed<mstSupportGoodsComboBonus>(R"({"categoryId1":1,"categoryId2":2,"upSuicidePctg":300})");
  // The missing third key leaves its slot at 0 without failing the parse.
  EXPECT_EQ(combo.categoryIds, (std::array<std::int32_t, 3>{1, 2, 0}));
  EXPECT_EQ(combo.upSuicidePctg, 300);
  EXPECT_FALSE(Parsed<mstIcon>(R"({"iconId":1})").isRareIcon);
  EXPECT_TRUE(Parsed<mstIcon>(R"({"iconId":1,"isRareIcon":true})").isRareIcon);
  auto goods = Parsed<mstSupportGoods>(
      R"({"goodsId":5,"goodsGroupId":2,"rarityType":3,"categoryId":4,"upSuicidePctg":10250})");
  EXPECT_EQ(goods.evolveGoodsId, 0);
  EXPECT_EQ(goods.upSuicidePctg, 10250);
  auto mission = Parsed<mstMission>(R"({"missionId":7,"clearParam3":9,"rewardCnt":2})");
  EXPECT_EQ(mission.clearParam3, 9);

  mstSupportGoodsneedEvCntList needs;
  ASSERT_TRUE(needs.ParseJSON(json::parse(R"([{"rarityType":2,"needCnt":5}])")));
  EXPECT_EQ(needs.FindByRarity(2)->needCnt, 5);
  mstPushNotificationList pushes;
  ASSERT_TRUE(pushes.ParseJSON(json::parse(R"([{"notificationId":3,"ticker":"t"}])")));
  EXPECT_EQ(pushes.FindById(3)->ticker, "t");
}

}  // namespace
}  // namespace dobon::app
