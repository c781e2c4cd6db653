// The gacha as the server lists it, draws from it and charges for it.

#include <gtest/gtest.h>

#include <set>

#include "testing/game_server/request_fixture.h"

namespace dobon::testing {
namespace {

using GachaCommandTest = RequestTest;

std::int64_t Code(const json::object& answer) {
  return answer.at("resultCode").as_int64();
}

TEST_F(GachaCommandTest, TheListHidesThePoolsAndADrawFollowsItsGroupAndPrice) {
  const Account player = SignUp("ひかり");
  const json::object list = Send("getGachaInfo", player, {{"memberId", 1}});
  const json::array& groups =
      list.at("masterDataInfo").as_object().at("mstGachaGroupList").as_array();
  ASSERT_FALSE(groups.empty());
  for (const json::value& group : groups) EXPECT_FALSE(group.as_object().contains("pool"));

  // Any draw but the title's first one is paid for, even by a new player.
  const json::object single = Send("gacha", player, {{"gachaId", 11}, {"memberId", 0}});
  ASSERT_EQ(Code(single), 0);
  EXPECT_EQ(single.at("userData").as_object().at("coin"), 900);
  server_->WithStore([&](game_server::Store& store) {
    store.SetUserValue(player.userId, "coin", 1000);
    return 0;
  });
  const json::object ten = Send("gacha", player, {{"gachaId", 12}, {"memberId", 0}});
  ASSERT_EQ(Code(ten), 0);
  EXPECT_EQ(ten.at("prizeType"), 1);
  const json::array& prizes = ten.at("winPrizeList").as_array();
  ASSERT_EQ(prizes.size(), 10u);
  // Only the group's rarities (N, R, SR), and only cards before evolution.
  const auto& catalogue = server_->catalogue();
  for (const json::value& prize : prizes) {
    const json::object* card = catalogue.FindRecord(
        "mstIdolCardList", "cardId", prize.as_object().at("prizeId").to_number<std::int64_t>());
    ASSERT_NE(card, nullptr);
    EXPECT_LE(card->at("rarityType").to_number<int>(), 3);
    EXPECT_EQ(prize.as_object().at("expectationType"), 1);
  }
  EXPECT_EQ(ten.at("userData").as_object().at("coin"), 0);
  EXPECT_EQ(Code(Send("gacha", player, {{"gachaId", 12}, {"memberId", 0}})),
            game_server::kNotEnough);
  EXPECT_EQ(Code(Send("gacha", player, {{"gachaId", 99}, {"memberId", 0}})),
            game_server::kNotFound);
}

}  // namespace
}  // namespace dobon::testing
