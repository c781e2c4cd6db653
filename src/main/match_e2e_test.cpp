// A single-play match end to end: the app's own start-up, the single-play start from the game
// server, the match scene played by taps on the local hand and the action bar, back to the
// menu scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "match/dobon_logic.h"
#include "match/game.h"
#include "match/random_source.h"
#include "match_scene/choice8_view.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/introduction_view.h"
#include "match_scene/match_player_test_support.h"
#include "match_scene/member_info_view.h"
#include "match_scene/player_deck_view.h"
#include "match_scene/trump_card.h"
#include "match_scene/ui_group.h"
#include "shell/main.h"
#include "testing/app/test_app.h"

namespace dobon {
namespace {

using match_scene::DobonScene;
using match_scene::PlayerDeckView;
using testing::TestApp;

// The game server's start record: a seeded deal, the local player in seat 0.
std::string BeginSingleGameAnswer(uint64_t seed) {
  std::vector<int32_t> cards;
  for (int suit = 1; suit <= 4; ++suit)
    for (int n = 1; n <= 13; ++n) cards.push_back(suit * 100 + n);
  match::RandomSource random(seed);
  match::DobonLogic::Shuffle(cards, random);
  auto join = [&](int from, int to) {
    std::string text;
    for (int i = from; i < to; ++i) text += (i > from ? "|" : "") + std::to_string(cards[i]);
    return text;
  };
  std::string seats;
  for (int s = 0; s < 4; ++s) {
    seats += std::string(s ? "," : "") + R"({"playerId":)" + std::to_string(s == 0 ? 0 : 10 + s) +
             R"(,"playerName":"seat)" + std::to_string(s) + R"(","deck":")" +
             join(s * 5, s * 5 + 5) + "\"}";
  }
  return R"({"resultCode":0,"gameTransactionId":77,"timeBonusFlg":false,"guideMemberId":0,)"
         R"("startPlayerIndex":0,"yamaCardIds":")" +
         join(20, 52) + R"(","seatList":[)" + seats + "]}";
}

class MatchEndToEnd : public ::testing::Test {
 protected:
  // Starts the app, logs the player in as the game server would have, and starts a
  // single-play match from the game server's start record.
  void StartMatch(uint64_t dealSeed) {
    DobonScene::NextSeed() = 5;
    ASSERT_TRUE(app.Start());
    player.emplace(app.engine(), app.finger(), TestApp::kFrame);
    ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
    app::GameData& data = app::GameData::Instance();
    data.deviceKey = "device-key-1";
    data.userId = 42;
    data.token = "token-1";
    app.AnswerCommand("beginSingleGame", BeginSingleGameAnswer(dealSeed));
    shell::Main::Instance()->StartSingleGame();
    ASSERT_TRUE(app.RunUntilScene("game", 10.0));
    ASSERT_TRUE(
        app.RunUntil([] { return DobonScene::Instance() && DobonScene::Instance()->isReady; }));
    app.StepSeconds(0.5);  // the curtain opens
  }
  void TearDown() override { DobonScene::NextSeed().reset(); }

  TestApp app;
  std::optional<match_scene::TappingPlayer> player;
};

TEST_F(MatchEndToEnd, ASinglePlayMatchPlayedByTapsGoesFromTheStartRecordToTheMenu) {
  ASSERT_NO_FATAL_FAILURE(StartMatch(3));
  // The seats are introduced, the deal comes, the roulette picks the first seat and the turn
  // marker stands on its panel.
  DobonScene* scene = DobonScene::Instance();
  ASSERT_TRUE(app.RunUntil([scene] {
    match_scene::IntroductionView* intro = scene->instanceIntroduction.Get();
    return intro && intro->isBusy;
  }));
  EXPECT_EQ(scene->memberInfoView->members[2]->text_name->GetText(), "seat2");
  ASSERT_TRUE(app.RunUntil([scene] {
    return scene->popup_node->GetComponentInChildren<match_scene::GameStartView>() != nullptr;
  }));
  EXPECT_FALSE(scene->instanceIntroduction);
  match_scene::MovableFxTurn* marker = scene->memberInfoView->movableFxTurn;
  ASSERT_TRUE(app.RunUntil([marker] { return marker->Owner().ActiveSelf(); }));
  EXPECT_EQ(marker->moveTo, 0);
  const auto out = player->PlayToEnd(true, 1800);
  EXPECT_TRUE(out.sawEnd);
  EXPECT_GT(out.localActions, 0);
  EXPECT_GT(out.checks, 10);
  ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
  EXPECT_EQ(app.ErrorsContaining("match scene"), 0);
}

TEST_F(MatchEndToEnd, WithAutoPlaySwitchedOnTheMatchPlaysItselfToTheEnd) {
  ASSERT_NO_FATAL_FAILURE(StartMatch(8));
  DobonScene* scene = DobonScene::Instance();
  ASSERT_TRUE(player->Tap(scene->uiGroup->toggleNavi));
  ASSERT_TRUE(player->Tap(scene->uiGroup->toggleAutoPlay));
  const auto out = player->PlayToEnd(false, 1800);
  EXPECT_TRUE(out.sawEnd);
  EXPECT_GT(out.checks, 10);
  ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
}

}  // namespace
}  // namespace dobon
