/*
 * Checks how userInfo::ParseJSON treats lists that an answer names, omits, sets to null or gives
 * in the wrong shape. Pointers copied between two parses show whether a list was replaced or
 * merged in place.
 */
#include "app/user_info.h"

#include <gtest/gtest.h>

namespace dobon::app {
namespace {

TEST(UserInfoTest, StartsWithEveryListEmptyAndNamed) {
  userInfo info;
  EXPECT_TRUE(info.userIconList->empty());
  EXPECT_EQ(info.userIdolCardDeckList->Name(), "userIdolCardDeckList");
  EXPECT_EQ(info.userSupportGoodsDeckList->Name(), "userSupportGoodsDeckList");
  EXPECT_EQ(info.recommendedFriendList->Name(), "recommendedFriendList");
}

TEST(UserInfoTest, OnlyTheNamedListsAreReplaced) {
  userInfo info;
  ASSERT_TRUE(info.ParseJSON(json::parse(R"({"userInfo":{
      "userIconList":[{"iconId":1}],"userIconBudgeList":[{"budgeType":1,"dispCnt":3}],
      "userStampList":[{"stampId":1}]}})")));
  // These copies keep the old lists alive, so unequal pointers later mean a real replacement and
  // not a reused address.
  auto icons = info.userIconList;
  auto stamps = info.userStampList;
  auto badges = info.userIconBudgeList;

  ASSERT_TRUE(info.ParseJSON(
      json::parse(R"({"userInfo":{"userStampList":[{"stampId":2},{"stampId":3}]}})")));
  EXPECT_EQ(info.userIconList, icons);
  EXPECT_NE(info.userStampList, stamps);
  EXPECT_EQ(stamps->size(), 1u);  // a kept list keeps its content
  EXPECT_EQ(info.userStampList->size(), 2u);
  EXPECT_EQ(info.userIconBudgeList->FindById(1)->dispCnt, 3);

  // Type 4 is new beside type 1, so the merge grows the same object to two counters and keeps the
  // first.
  ASSERT_TRUE(info.ParseJSON(
      json::parse(R"({"userInfo":{"userIconBudgeList":[{"budgeType":4,"dispCnt":1}]}})")));
  EXPECT_EQ(info.userIconBudgeList, badges);  // merged in place
  EXPECT_EQ(badges->size(), 2u);
}

TEST(UserInfoTest, NonArraysEmptyAListAndNullKeepsIt) {
  userInfo info;
  ASSERT_TRUE(info.ParseJSON(json::parse(R"({"userInfo":{"userFriendList":[{"userId":"1"}]}})")));
  ASSERT_TRUE(info.ParseJSON(json::parse(R"({"userInfo":{"userFriendList":null}})")));
  EXPECT_EQ(info.userFriendList->size(), 1u);
  // An object is present but is not an array, so an empty list replaces the one holding a friend.
  ASSERT_TRUE(info.ParseJSON(json::parse(R"({"userInfo":{"userFriendList":{}}})")));
  EXPECT_TRUE(info.userFriendList->empty());
}

TEST(UserInfoTest, AnswerShapes) {
  userInfo info;
  ASSERT_TRUE(info.ParseJSON(json::parse(R"({"userInfo":{"userStampList":[{"stampId":1}]}})")));
  auto stamps = info.userStampList;
  EXPECT_FALSE(info.ParseJSON(json::parse(R"({})")));
  EXPECT_FALSE(info.ParseJSON(json::parse(R"({"userInfo":[]})")));
  EXPECT_FALSE(info.ParseJSON(json::parse("null")));
  // Null is accepted as nothing to change, while the array above is refused; neither touches a
  // list.
  EXPECT_TRUE(info.ParseJSON(json::parse(R"({"userInfo":null})")));
  EXPECT_EQ(info.userStampList, stamps);
}

TEST(UserInfoTest, DecksAndFriendsFromOneAnswer) {
  userInfo info;
  ASSERT_TRUE(info.ParseJSON(json::parse(R"({"userInfo":{
      "userIdolCardDeckList":[{"cardDeckId":1,"userIdolCardList":[{"cardSerialNo":5},null]}],
      "userStampDeckList":[{"deckId":1,"stampId2":4}],
      "friendPendingList":[{"userId":"9","isNew":true}],
      "userMissionEventList":[{"missionId":3}]}})")));
  // The null entry still takes a place in the list, hence 2 with only one real card.
  EXPECT_EQ(info.userIdolCardDeckList->AtDeckId(1)->userIdolCardList->size(), 2u);
  // The keys count from 1 and the array from 0, so stampId2 lands in stampIds[1].
  EXPECT_EQ(info.userStampDeckList->FindById(1)->stampIds[1], 4);
  EXPECT_TRUE(info.friendPendingList->FindById("9")->isNew);
  EXPECT_FALSE(info.userMissionEventList->FindById(3)->receiveLimitMsg);
}

}  // namespace
}  // namespace dobon::app
