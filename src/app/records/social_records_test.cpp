#include "app/records/social_records.h"

#include <gtest/gtest.h>

#include "app/records/test_parse.h"

namespace dobon::app {
namespace {

TEST(SocialRecordsTest, FriendIdsMatchOnlyAsExactText) {
  friendPendingList pending;
  ASSERT_TRUE(pending.ParseJSON(
      json::parse(R"([{"userId":"0012","playerName":"a","isNew":true},{"playerName":"no id"}])")));
  EXPECT_TRUE(pending.FindById("0012")->isNew);
  EXPECT_EQ(pending.FindById("12"), nullptr);
  EXPECT_EQ(pending[1]->userId, "");
  EXPECT_EQ(pending.FindById("000000001"), nullptr);

  userFriendList friends;
  ASSERT_TRUE(friends.ParseJSON(
      json::parse(R"([{"userId":"7","syogoCnt":3,"lastPlayMsg":"1日前","canSendHeart":true}])")));
  EXPECT_TRUE(friends.FindById("7")->canSendHeart);
  EXPECT_EQ(friends.FindById("7")->syogoCnt, 3);
  recommendedFriendList recommended;
  friendApplicationList applications;
  EXPECT_EQ(recommended.Name(), "recommendedFriendList");
  EXPECT_EQ(applications.Name(), "friendApplicationList");
}

TEST(SocialRecordsTest, SearchHitHasNoTitleCountButAStatus) {
  auto hit = Parsed<searchResultFriend>(R"({"userId":"abc","syogoId":2,"syogoCnt":5,"status":1})");
  EXPECT_EQ(hit.userId, "abc");
  EXPECT_EQ(hit.status, 1);
  auto inviter = Parsed<InviteFriend>(R"({"userId":"x","cardId":4,"lastPlayMsg":"m"})");
  EXPECT_EQ(inviter.cardId, 4);
}

TEST(SocialRecordsTest, RankingRowsMarkThePlayersOwnRowAndReadPointsWhole) {
  SetOwnUserIdSource([] { return 42; });
  top100List top;
  ASSERT_TRUE(top.ParseJSON(json::parse(R"({"top100List":[
      {"ranking":1,"userId":42,"playerName":"me","point":3000000000},
      {"ranking":2,"userId":43,"playerName":"me"}]})")));
  EXPECT_TRUE(top.Get(1)->isSelf);
  EXPECT_FALSE(top.Get(2)->isSelf);
  EXPECT_EQ(top.Get(1)->point, 3000000000);
  EXPECT_EQ(top.Get(3), nullptr);
  SetOwnUserIdSource({});
  containsOwnList own;
  ASSERT_TRUE(own.ParseJSON(json::parse(R"([{"ranking":5,"userId":42}])")));
  EXPECT_FALSE(own.Get(5)->isSelf);
}

TEST(SocialRecordsTest, IdolRankingAndRankingKinds) {
  auto idol = Parsed<IdolRnking>(
      R"({"ranking":1,"memberId":3,"point":5000000000,"senbatsuType":2,"isSnsMember":true})");
  EXPECT_EQ(idol.point, 5000000000);
  EXPECT_TRUE(idol.isSnsMember);
  EXPECT_FALSE(idol.isPreSenbatsuMember);
  EXPECT_TRUE(Parsed<OnlyIdolRanking>(R"({"isWithin":true})").isWithin);
  auto kind =
      Parsed<canRequestRankingType>(R"({"rankingType":100,"eventName":"e","isTallying":true})");
  EXPECT_EQ(kind.rankingType, 100);
  EXPECT_TRUE(kind.isTallying);
  EXPECT_EQ(IdolRnkingList().Name(), "IdolRnkingList");
}

}  // namespace
}  // namespace dobon::app
