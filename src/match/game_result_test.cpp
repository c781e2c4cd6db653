/*
 * Feeds JSON literals to the match result readers and checks both the record they fill and the
 * user state they change. Most cases go through the fixture's Parse, which expects ParseJson to
 * answer true even for a broken answer, so a failed read shows only in the fields that stayed at
 * their defaults. The user state is one instance for the whole process, so a case that checks it
 * for being unchanged first gives it known values. ReadGameResult and the nested grand-prix and
 * club readers are called directly, because they do report failure, by null and by false.
 */
#include "match/game_result.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "app/game_data.h"
#include "match/game_result_reader.h"
#include "testing/recording_platform.h"
#include "testing/test_config.h"

namespace dobon::match {
namespace {

// Builds a recording platform and a temporary data folder anew for each case. The user state
// behind user() is no member and outlives the fixture.
class GameResultTest : public ::testing::Test {
 protected:
  // Returns a fresh record each time, so assigning a second result over a first one carries
  // nothing over. The literal must be a JSON object, since as_object throws for other kinds.
  GameResult Parse(std::string_view json) {
    GameResult result;
    EXPECT_TRUE(result.ParseJson(boost::json::parse(json).as_object()));
    return result;
  }
  app::GameData& user() { return app::GameData::Instance(); }

  // Members are built in this order and destroyed in reverse, so the platform is there before the
  // folder and outlives it.
  testing::RecordingPlatform platform_;
  testing::TempDataFolder folder_;
};

// The keys count from one and the array from zero: score1 lands in score[0]. The order left at
// four zeros names seat 0 four times and is thus no valid order.
TEST_F(GameResultTest, MissingKeysGiveZerosAndEmptyLists) {
  const GameResult r = Parse(R"({"score1":1200})");
  EXPECT_EQ(r.score, (std::array<int32_t, 4>{1200, 0, 0, 0}));
  EXPECT_EQ(r.resultIndex, (std::array<int32_t, 4>{}));
  EXPECT_TRUE(r.playerRankList.empty());
  EXPECT_TRUE(r.oshimenEventList.empty());
  EXPECT_TRUE(r.BasicEventList.empty());
  EXPECT_TRUE(r.intimacyLvUpRewardList.empty());
  EXPECT_TRUE(r.cardLevelUpInfoList.empty());
  EXPECT_TRUE(r.gpClassUpList.empty());
  EXPECT_FALSE(r.clubResultInfo);
}

// The factors arrive as scaled integers: playerRankBonusFactor counts thousandths, so 1500 gives
// 1.5, while cardExpUpCampaignFactor counts ten-thousandths, so 15000 gives 1.5 as well. The total
// of 5000000000 is above the 32-bit limit of 2147483647 and proves that this field is read as 64
// bits.
TEST_F(GameResultTest, ReadsEveryPart) {
  const GameResult r = Parse(R"({
    "resultIndex1":2, "resultIndex2":0, "resultIndex3":3, "resultIndex4":1,
    "friendApplyFlg1st":10, "friendApplyFlg4th":20,
    "gameIconFlg1st":1, "gameIconFlg2nd":4, "gameIconFlg3rd":9, "gameIconFlg4th":-1,
    "score4":-300, "timeBonusFactor":2, "playerRankBonusFactor":1500,
    "cardExpUpCampaignFactor":15000, "isGetFriendBonusCoin":true, "getCoin":77,
    "isDispReview":true,
    "playerRankList":[{"playerRank":3,"exp":10,"maxExp":50},{"playerRank":4,"exp":0,"maxExp":60}],
    "oshimenEventList":[{"oshimenEventType":1,"oshimenEventName":"推し","oshimenTotalEventPoint":5000000000}],
    "basicEventType":6, "basicEventName":"ev", "basicGetEventPoint":12,
    "beforeIntimacyLv":1, "afterIntimacyLv":2,
    "intimacyLvUpRewardList":[{"rewardType":3,"rewardMessage":"やった"}],
    "cardLevelUpInfoList":[null, {"cardId":1001,"isNew":true}],
    "rewardCardLevelUpInfoList":[{"cardId":2002}]
  })");
  EXPECT_EQ(r.resultIndex, (std::array<int32_t, 4>{2, 0, 3, 1}));
  EXPECT_TRUE(r.IsOrderValid());
  // resultIndex3 is 3, so seat 3 stands at index 2, the third place.
  EXPECT_EQ(r.PositionOfSeat(3), 2);
  EXPECT_EQ(r.friendState, (std::array<int32_t, 4>{10, 0, 0, 20}));
  // An icon number the screens do not know shows no icon.
  EXPECT_EQ(r.gameIconFlg, (std::array<int32_t, 4>{1, 4, 0, 0}));
  EXPECT_EQ(r.score[3], -300);
  EXPECT_FLOAT_EQ(r.playerRankBonusFactor, 1.5f);
  EXPECT_FLOAT_EQ(r.cardExpUpCampaignFactor, 1.5f);
  EXPECT_TRUE(r.isGetFriendBonusCoin);
  EXPECT_EQ(r.getCoin, 77);
  EXPECT_TRUE(user().isDispReview);
  // The size checks that guard an index are ASSERTs: an EXPECT would go on and read past the end
  // of a short list.
  ASSERT_EQ(r.playerRankList.size(), 2u);
  EXPECT_EQ(r.playerRankList[1].maxExp, 60);
  ASSERT_EQ(r.oshimenEventList.size(), 1u);
  EXPECT_EQ(r.oshimenEventList[0].oshimenEventName, "推し");
  EXPECT_EQ(r.oshimenEventList[0].oshimenTotalEventPoint, 5000000000);
  ASSERT_EQ(r.BasicEventList.size(), 1u);
  EXPECT_EQ(r.BasicEventList[0].basicEventType, 6);
  EXPECT_EQ(r.BasicEventList[0].basicGetEventPoint, 12);
  EXPECT_EQ(r.afterIntimacyLv, 2);
  ASSERT_EQ(r.intimacyLvUpRewardList.size(), 1u);
  EXPECT_EQ(r.intimacyLvUpRewardList[0].rewardMessage, "やった");
  // Null level-up entries are passed over; the list also becomes the user state's.
  ASSERT_EQ(r.cardLevelUpInfoList.size(), 1u);
  EXPECT_EQ(r.cardLevelUpInfoList[0]->cardId, 1001);
  ASSERT_EQ(user()._cardLevelUpInfoList->size(), 1u);
  EXPECT_EQ(user()._cardLevelUpInfoList->At(0)->cardId, 1001);
  ASSERT_EQ(r.rewardCardLevelUpInfoList.size(), 1u);
  EXPECT_EQ(r.rewardCardLevelUpInfoList[0]->cardId, 2002);
}

TEST_F(GameResultTest, ListsOfTheWrongShape) {
  // Without "basicEventType" there is no basic event; an event list that is no array is none,
  // and the reading goes on past it.
  GameResult r = Parse(R"({"basicEventName":"ev","oshimenEventList":{"oshimenEventType":1},
                           "intimacyLvUpRewardList":7,"getIntimacyExp":9})");
  EXPECT_TRUE(r.BasicEventList.empty());
  EXPECT_TRUE(r.oshimenEventList.empty());
  EXPECT_TRUE(r.intimacyLvUpRewardList.empty());
  EXPECT_EQ(r.getIntimacyExp, 9);

  // A value that cannot be read stops the reading; what came before stays.
  r = Parse(R"({"score1":5,"getCoin":"many","heartFactor":3})");
  EXPECT_EQ(r.score[0], 5);
  EXPECT_EQ(r.getCoin, 0);
  EXPECT_EQ(r.heartFactor, 0);
  // An element that is no object, here the 2, ends the whole reading and not just its list: the
  // first rank entry stays and the level after it keeps 0. A list that is no array at all, as
  // above, is merely passed over.
  r = Parse(R"({"playerRankList":[{"playerRank":1},2],"beforeIntimacyLv":4})");
  EXPECT_EQ(r.playerRankList.size(), 1u);
  EXPECT_EQ(r.beforeIntimacyLv, 0);
}

// A record that fails part-way keeps what it read, its icons still checked, and leaves the
// user state as it was.
TEST_F(GameResultTest, ARecordThatFailsLeavesTheUserStateAlone) {
  // Starting values that differ from those in the JSON; otherwise an unwanted update could not be
  // told from none.
  user().isDispReview = false;
  user()._userData->playerName = "before";
  // Keeps the pointer and not a copy, so the later comparison also notices a list replaced by an
  // equal one.
  const auto levelUps = user()._cardLevelUpInfoList;
  // Only gameIconFlg4th, an array where a number belongs, is unreadable. The flag, the level-ups
  // and the player record beside it are well formed, yet none of them may reach the user state.
  // Among the icons 7 and -1 become 0 and 2 stays.
  const GameResult r = Parse(R"({"gameIconFlg1st":7,"gameIconFlg2nd":2,"gameIconFlg3rd":-1,
      "gameIconFlg4th":[],"isDispReview":true,"cardLevelUpInfoList":[{"cardId":5}],
      "userData":{"playerName":"after"}})");
  EXPECT_EQ(r.gameIconFlg, (std::array<int32_t, 4>{0, 2, 0, 0}));
  EXPECT_FALSE(user().isDispReview);
  EXPECT_EQ(user()._userData->playerName, "before");
  EXPECT_EQ(user()._cardLevelUpInfoList, levelUps);

  // The same flag and player record without the unreadable icon do arrive, which shows that the
  // failure held them back above.
  Parse(R"({"isDispReview":true,"userData":{"playerName":"after"}})");
  EXPECT_TRUE(user().isDispReview);
  EXPECT_EQ(user()._userData->playerName, "after");
}

TEST_F(GameResultTest, RefreshesThePlayerRecordAndOwnedThings) {
  Parse(R"({"userData":{"playerName":"あいり"}})");
  EXPECT_EQ(user()._userData->playerName, "あいり");
}

TEST_F(GameResultTest, OrderMustNameEachSeatOnce) {
  // In turn: a seat above the range, a seat below it, seat 1 named twice so that seat 2 is
  // missing, and no order at all, which reads as four zeros.
  const char* const broken[] = {
      R"({"resultIndex1":0,"resultIndex2":1,"resultIndex3":2,"resultIndex4":4})",
      R"({"resultIndex1":0,"resultIndex2":1,"resultIndex3":2,"resultIndex4":-1})",
      R"({"resultIndex1":0,"resultIndex2":1,"resultIndex3":1,"resultIndex4":3})",
      R"({"score1":1})",
  };
  for (const char* json : broken) {
    const GameResult r = Parse(json);
    EXPECT_FALSE(r.IsOrderValid()) << json;
    EXPECT_FALSE(r.PositionOfSeat(0)) << json;
    // ParseJson answers true for these texts too; the null comes from the order check that
    // ReadGameResult makes afterwards.
    EXPECT_EQ(ReadGameResult(boost::json::parse(json).as_object()), nullptr) << json;
  }
  const auto good = ReadGameResult(
      boost::json::parse(
          R"({"resultIndex1":3,"resultIndex2":2,"resultIndex3":1,"resultIndex4":0,"score1":8})")
          .as_object());
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->score[0], 8);
  // The order 3, 2, 1, 0 puts seat 0 last, at position 3.
  EXPECT_EQ(good->PositionOfSeat(0), 3);
  EXPECT_FALSE(good->PositionOfSeat(4));
  // The arrays list positions; by seat, seat 3 holds the first entries.
  const auto bySeat = good->BySeat();
  ASSERT_TRUE(bySeat);
  EXPECT_EQ((*bySeat)[3].score, 8);
  EXPECT_EQ((*bySeat)[3].position, 0);
  EXPECT_EQ((*bySeat)[0].position, 3);
  EXPECT_FALSE(Parse(broken[0]).BySeat());
}

// totalGpTokkou is taken as it stands, 12.34, unlike the two bonus factors that are divided. The
// event type 9 is what makes GrandPrixEvent find the basic event.
TEST_F(GameResultTest, TheAnswerCarriesTheGrandPrixFiguresAndTheClubResult) {
  const GameResult r = Parse(R"({"basicEventType":9,"basicEventName":"gp","totalGpTokkou":12.34,
      "gpItemCnt":2,"gpItemRemainMinutes":45,"gpRensyoBonus":10,"gpRensyoCnt":3,
      "gpClassUpList":[{"classType":3,"breforeExp":1,"afterExp":5,"maxExp":9,"rewardList":[]}],
      "clubResultInfo":{"clubName":"c","clubRankExp":7}})");
  ASSERT_NE(r.GrandPrixEvent(), nullptr);
  EXPECT_EQ(r.GrandPrixEvent()->basicEventName, "gp");
  EXPECT_FLOAT_EQ(r.totalGpTokkou, 12.34f);
  EXPECT_EQ(r.gpItemCnt, 2);
  EXPECT_EQ(r.gpItemRemainMinutes, 45);
  EXPECT_EQ(r.gpRensyoCnt, 3);
  ASSERT_EQ(r.gpClassUpList.size(), 1u);
  EXPECT_EQ(r.gpClassUpList[0].classType, GameResult::GP_CLASS::B);
  ASSERT_TRUE(r.clubResultInfo);
  EXPECT_EQ(r.clubResultInfo->clubRankExp, 7);
  // Another basic event is no grand prix.
  EXPECT_EQ(Parse(R"({"basicEventType":3})").GrandPrixEvent(), nullptr);
}

// Unlike the whole record's ParseJson, the nested readers answer false when a value cannot be
// read, as for the text in clubCoin.
TEST_F(GameResultTest, GrandPrixAndClubReaders) {
  GameResult::GpClassUp gp;
  EXPECT_TRUE(gp.ParseJson(boost::json::parse(R"({"classType":2,"breforeExp":1,"afterExp":5,
      "maxExp":9,"rewardList":[{"rewardType":1,"rewardId":2,"rewardCnt":3}]})")
                               .as_object()));
  EXPECT_EQ(gp.classType, GameResult::GP_CLASS::A);
  ASSERT_EQ(gp.rewardList.size(), 1u);
  EXPECT_EQ(gp.rewardList[0].rewardCnt, 3);
  GameResult::ClubResultInfo club;
  EXPECT_TRUE(club.ParseJson(boost::json::parse(R"({"clubName":"c","clubCoin":4})").as_object()));
  EXPECT_EQ(club.clubCoin, 4);
  EXPECT_FALSE(club.ParseJson(boost::json::parse(R"({"clubCoin":"x"})").as_object()));
}

}  // namespace
}  // namespace dobon::match
