/*
 * Sets out what single play is expected to take from the user state and the master data: stamps,
 * glow sticks and the guide member. The fixture puts fresh player records into the process-wide
 * state before each case and empty ones after it, so the cases do not see each other's decks.
 */
#include <gtest/gtest.h>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "match/game.h"
#include "match/match_test_util.h"
#include "testing/test_config.h"

namespace dobon::match {
namespace {

// The process's user state, in a temporary data folder.
class UserStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::GameData& data = app::GameData::Instance();
    data._userData = std::make_shared<app::userData>();
    data._userInfo = std::make_shared<app::userInfo>();
    // The player record names its decks by id; they must equal the deckId and cyalumeDeckId of the
    // records added below for a lookup to find them.
    data._userData->stampDeckId = 3;
    data._userData->cyalumeDeckId = 2;
    auto stamps = std::make_shared<app::userStampDeck>();
    stamps->deckId = 3;
    // The 0 is an empty slot. It is expected to keep its place, so that 14 stays at index 3.
    stamps->stampIds = {11, 12, 0, 14, 15};
    data._userInfo->userStampDeckList->Add(stamps);
    auto sticks = std::make_shared<app::userCyalumeDeck>();
    sticks->cyalumeDeckId = 2;
    // Of these five slots one is empty and stick 8 is not among the owned ones, which leaves 7, 9,
    // 7: three entries, with 7 appearing twice.
    sticks->cyalumeIds = {7, 0, 8, 9, 7};
    data._userInfo->userCyalumeDeckList->Add(sticks);
    for (auto [id, count] : {std::pair{7, 3}, std::pair{9, 1}}) {
      auto owned = std::make_shared<app::userCyalume>();
      owned->cyalumeId = id;
      owned->cyalumeCnt = count;
      data._userInfo->userCyalumeList->Add(owned);
    }
    start = test::MakeStart({{{101, 102, 103, 104, 105},
                              {106, 107, 108, 109, 110},
                              {111, 112, 113, 201, 202},
                              {203, 204, 205, 206, 207}}},
                            0);
    // The local seat is seat 0, so this is the card the guide fallback looks up.
    start.memberInfoList[0].cardId = 5001;
  }
  // Replaces the records instead of clearing them, so a holder of the old pointers keeps its data.
  void TearDown() override {
    app::GameData& data = app::GameData::Instance();
    data._userData = std::make_shared<app::userData>();
    data._userInfo = std::make_shared<app::userInfo>();
  }

  testing::TempDataFolder folder;
  SingleGameStart start;
};

TEST_F(UserStateTest, SinglePlayTakesStampsGlowSticksAndTheHomeCardsMember) {
  auto home = std::make_shared<app::userIdolCard>();
  home->memberId = 42;
  app::GameData::Instance()._userData->oshiIdolCardHome = home;
  Game game(true);
  ASSERT_TRUE(game.InitSinglePlay(start));
  EXPECT_EQ(game.shutampList, (std::vector<int32_t>{11, 12, 0, 14, 15}));
  ASSERT_TRUE(app::GameData::Instance().shutampDeck.has_value());
  EXPECT_EQ((*app::GameData::Instance().shutampDeck)[3], 14);
  ASSERT_EQ(game.cyalumeDeck.size(), 3u) << "only owned glow sticks, empty slots skipped";
  EXPECT_EQ(game.cyalumeDeck[0].cyalumeId, 7);
  EXPECT_EQ(game.cyalumeDeck[0].cyalumeCnt, 3);
  EXPECT_EQ(game.cyalumeDeck[1].cyalumeId, 9);
  EXPECT_EQ(game.guideMemberId, 42);

  // The answer's guide member stands when it is given.
  start.guideMemberId = 8;
  ASSERT_TRUE(game.InitSinglePlay(start));
  EXPECT_EQ(game.guideMemberId, 8);
}

// The player record has no home card here, which leaves the local seat's card 5001 to name the
// member, 9. Card 6000 has no master record.
TEST_F(UserStateTest, GuideFallsBackToTheLocalSeatsFavouriteCard) {
  auto& cards = app::MasterData::Instance().mstIdolCardList;
  ASSERT_TRUE(cards);
  auto card = std::make_shared<app::mstIdolCard>();
  card->cardId = 5001;
  card->memberId = 9;
  cards->Add(card);
  Game game(true);
  ASSERT_TRUE(game.InitSinglePlay(start));
  EXPECT_EQ(game.guideMemberId, 9);
  start.memberInfoList[0].cardId = 6000;
  ASSERT_TRUE(game.InitSinglePlay(start));
  EXPECT_EQ(game.guideMemberId, 0) << "no record found: stays 0";
}

}  // namespace
}  // namespace dobon::match
