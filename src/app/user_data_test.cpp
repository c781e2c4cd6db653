/*
 * The tests feed JSON text through the fixture's Parse into a userData, often twice: the first
 * answer fills the record and the second shows which fields are reset, kept or replaced. The
 * fixture also counts the calls of the member-changed handler, which stand for saves.
 */
#include "app/user_data.h"

#include <gtest/gtest.h>

namespace dobon::app {
namespace {

// The handler is one static shared by all userData objects, and the lambda holds this fixture's
// address, so TearDown puts an empty function back before the fixture is destroyed; ParseJSON
// skips an empty handler.
class UserDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    userData::SetMemberChangedHandler([this] { ++saves; });
  }
  void TearDown() override { userData::SetMemberChangedHandler({}); }
  bool Parse(std::string_view text) { return user.ParseJSON(json::parse(text)); }

  userData user;
  int saves = 0;
};

TEST_F(UserDataTest, AnAnswerWithoutUserDataChangesNothing) {
  ASSERT_TRUE(Parse(R"({"userData":{"playerName":"a","needLogin":true}})"));
  user.updated = false;
  // Key lookup is case-sensitive, so "userdata" counts as missing; null and an array are not
  // objects at all.
  for (const char* text : {R"({})", R"({"userdata":{}})", "null", "[1]"}) {
    EXPECT_FALSE(Parse(text)) << text;
  }
  EXPECT_TRUE(Parse(R"({"userData":null})"));
  EXPECT_EQ(user.playerName, "a");
  EXPECT_TRUE(user.needLogin);
  EXPECT_FALSE(user.updated);
}

TEST_F(UserDataTest, AnEmptyObjectClearsScalarsAndRenewsTheHomeRecords) {
  ASSERT_TRUE(Parse(R"({"userData":{"playerName":"a","coin":5,"memberId":3,"remainSecRSS2":9,
      "needDispNotice":true,"isBonusTime":true,
      "oshiIdolCard":{"cardId":7},"intimacy":{"level":2},"oshiIdolMessage":{"messageId":1},
      "oshiIdolCardHome":{"memberId":3},"intimacyHome":{"level":4},
      "mstBannerList":[{"bannerId":1}]}})"));
  // Holding the old pointers keeps those objects alive, so a new record cannot get the same
  // address and the comparisons below tell kept from replaced.
  auto card = user.oshiCard;
  auto banners = user.mstBannerList;
  auto home = user.oshiIdolCardHome;
  user.updated = user.updateGBT = user.updateFriend = false;

  ASSERT_TRUE(Parse(R"({"userData":{}})"));
  EXPECT_EQ(user.playerName, "");
  EXPECT_EQ(user.coin, 0);
  EXPECT_EQ(user.memberId, 0);
  EXPECT_FALSE(user.isBonusTime);
  EXPECT_FALSE(user.isAutoHeratRecover);
  EXPECT_TRUE(user.needDispNotice);
  // The card and the banner list are assigned only when the answer brings one, while intimacy and
  // idolMessage fall to null and the two home records get a fresh default object.
  EXPECT_EQ(user.oshiCard, card);
  EXPECT_EQ(user.mstBannerList, banners);
  EXPECT_FALSE(user.intimacy);
  EXPECT_FALSE(user.idolMessage);
  ASSERT_TRUE(user.oshiIdolCardHome);
  EXPECT_NE(user.oshiIdolCardHome, home);
  EXPECT_EQ(user.oshiIdolCardHome->memberId, 0);
  EXPECT_EQ(home->memberId, 3);  // a kept reference keeps its values
  ASSERT_TRUE(user.intimacyHome);
  EXPECT_EQ(user.intimacyHome->level, 0);
  EXPECT_TRUE(user.updated && user.updateGBT && user.updateFriend && user.isInited);
}

TEST_F(UserDataTest, SwitchesAreOnlyEverRaised) {
  ASSERT_TRUE(Parse(R"({"userData":{"needLogin":true,"needDispEventNotice":true}})"));
  ASSERT_TRUE(Parse(R"({"userData":{"needLogin":false,"needDispWeeklyMission":false}})"));
  EXPECT_TRUE(user.needLogin);
  EXPECT_TRUE(user.needDispEventNotice);
  EXPECT_FALSE(user.needDispNotice);
  EXPECT_FALSE(user.needDispWeeklyMission);
}

TEST_F(UserDataTest, AutomaticRecoveryFollowsItsCountdown) {
  // The cases share one record, so the second must clear what the first raised: 1 > 0 gives true,
  // then 0 gives false, and a missing countdown reads as 0.
  const std::pair<const char*, bool> cases[] = {
      {R"({"userData":{"remainSecRSS2":1}})", true},
      {R"({"userData":{"remainSecRSS2":0}})", false},
      {R"({"userData":{}})", false},
  };
  for (const auto& [text, expected] : cases) {
    ASSERT_TRUE(Parse(text));
    EXPECT_EQ(user.isAutoHeratRecover, expected) << text;
  }
}

// The handler runs when memberId after a successful parse differs from the one before: 0 to 4
// calls it, 4 to 4 does not, 4 to 5 calls it again.
TEST_F(UserDataTest, AChangedFavouriteMemberSavesOncePerParse) {
  ASSERT_TRUE(Parse(R"({"userData":{"memberId":4}})"));
  EXPECT_EQ(saves, 1);
  ASSERT_TRUE(Parse(R"({"userData":{"memberId":4}})"));
  EXPECT_EQ(saves, 1);
  ASSERT_TRUE(Parse(R"({"userData":{"memberId":5}})"));
  EXPECT_EQ(saves, 2);
}

TEST_F(UserDataTest, BannersThatAreNotAListLeaveAnEmptyList) {
  ASSERT_TRUE(Parse(R"({"userData":{"mstBannerList":[{"bannerId":1,"title":"t"}]}})"));
  ASSERT_EQ(user.mstBannerList->size(), 1u);
  ASSERT_TRUE(Parse(R"({"userData":{"mstBannerList":{"bannerId":1}}})"));
  ASSERT_TRUE(user.mstBannerList);
  EXPECT_TRUE(user.mstBannerList->empty());
  // Null counts as missing: the list stays.
  ASSERT_TRUE(Parse(R"({"userData":{"mstBannerList":[{"bannerId":2}]}})"));
  ASSERT_TRUE(Parse(R"({"userData":{"mstBannerList":null}})"));
  EXPECT_EQ(user.mstBannerList->size(), 1u);
}

TEST_F(UserDataTest, ABadValueStopsTheParseKeepingTheFieldsReadBefore) {
  ASSERT_TRUE(Parse(R"({"userData":{"playerName":"old","coin":5,"heart":3}})"));
  user.updated = false;
  // Reading stops at coin, after playerName and heart took their new values; updated is set only
  // after a whole parse, so it stays false.
  EXPECT_FALSE(Parse(R"({"userData":{"playerName":"new","coin":"many","heart":1}})"));
  EXPECT_EQ(user.playerName, "new");
  EXPECT_EQ(user.coin, 5);  // hearts come before coins
  EXPECT_EQ(user.heart, 1);
  EXPECT_EQ(user.playerRank, 0);
  EXPECT_FALSE(user.updated);
  EXPECT_FALSE(Parse(R"({"userData":7})"));
}

TEST_F(UserDataTest, NestedRecordsAreTakenOnlyWhenTheyParseWhole) {
  ASSERT_TRUE(Parse(R"({"userData":{"oshiIdolCard":{"cardId":7},"intimacy":{"level":2}}})"));
  auto card = user.oshiCard;
  // A bad nested record does not fail the outer parse. The new card is dropped for its level
  // although its cardId 8 is readable, so card 7 stays.
  ASSERT_TRUE(Parse(R"({"userData":{"oshiIdolCard":{"cardId":8,"level":"x"},
      "intimacy":{"level":[]},"oshiIdolCardHome":{"memberId":"x"},"oshiIdolMessage":5}})"));
  EXPECT_EQ(user.oshiCard, card);
  EXPECT_EQ(user.oshiCard->cardId, 7);
  EXPECT_FALSE(user.intimacy);
  EXPECT_FALSE(user.idolMessage);
  ASSERT_TRUE(user.oshiIdolCardHome);
  EXPECT_EQ(user.oshiIdolCardHome->memberId, 0);
}

TEST_F(UserDataTest, FullRecord) {
  // The constructor drops ParseJSON's result, so isInited is what shows that the answer was taken.
  userData full(json::parse(R"({"userData":{"playerName":"P","userType":2,"cardDeckId":3,
      "maxPresentBoxCnt":200,"adType":4,"siwaUserId":"s","remainSecGTItem":60,
      "oshiIdolMessage":{"messageId":5,"message":"m","postDt":"d","goodCnt":9}}})"));
  EXPECT_TRUE(full.isInited);
  EXPECT_TRUE(full.IsIdolAccount());
  EXPECT_EQ(full.cardDeckId, 3);
  EXPECT_EQ(full.maxPresentBoxCnt, 200);
  EXPECT_EQ(full.adType, 4);
  EXPECT_EQ(full.siwaUserId, "s");
  EXPECT_EQ(full.remainSecGTItem, 60);
  ASSERT_TRUE(full.idolMessage);
  EXPECT_EQ(full.idolMessage->goodCnt, 9);
  userData empty;
  EXPECT_FALSE(empty.isInited);
  EXPECT_FALSE(empty.oshiIdolCardHome);
}

}  // namespace
}  // namespace dobon::app
