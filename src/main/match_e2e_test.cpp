// A single-play match end to end: the app's own start-up, the single-play start from the game
// server, the match scene played by taps on the local hand and the action bar, back to the
// menu scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_data.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "match/dobon_logic.h"
#include "match/game.h"
#include "match/random_source.h"
#include "match_scene/choice8_view.h"
#include "match_scene/dobon_scene.h"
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
  bool Shown(const engine::Component* c) { return c && c->Owner().ActiveInHierarchy(); }
  bool Press(engine::Button* button) {
    if (!Shown(button) || !button->IsInteractable()) return false;
    const auto at = app.finger().CenterOf(Path(button->Owner()));
    if (!at) return false;
    app.finger().Tap(*at);
    app.StepFrames(1);
    return true;
  }
  static std::string Path(const engine::GameObject& o) {
    std::string path = o.Name();
    for (const engine::GameObject* p = o.Parent(); p; p = p->Parent())
      path = p->Name() + "/" + path;
    return path;
  }
  // One local choice by taps; true when it acted.
  bool PlayLocal(DobonScene& scene) {
    match_scene::UIGroup& bar = *scene.uiGroup;
    if (scene.isDuringSelectDobon) return Press(bar.buttonDobon) || Press(bar.buttonDobonReturn);
    if (scene.isDuringSelectSuite) return Press(scene.choice8View->buttons[0]);
    auto* hand = static_cast<PlayerDeckView*>(scene.deckView->views[0]);
    if (!scene.isDuringSelectHand || !hand->isSelectingDropCard || hand->isBusy()) return false;
    for (match_scene::TrumpCard* card : hand->deck) {
      if (!card->selectable) continue;
      const engine::Vec3 p = hand->camera->WorldToScreenPoint(card->GetTransform().Position());
      app.finger().Press({p.x, p.y});
      app.StepFrames(1);
      app.finger().Release();
      app.StepFrames(1);
      if (card->selected) return Press(bar.buttonDropCard);
    }
    return Press(bar.buttonTakeCard) || Press(bar.buttonPassNormal);
  }

  TestApp app;
};

TEST_F(MatchEndToEnd, ASinglePlayMatchPlaysFromTheStartRecordToTheMenu) {
  DobonScene::NextSeed() = 5;
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
  app::GameData& data = app::GameData::Instance();
  data.deviceKey = "device-key-1";
  data.userId = 42;
  data.token = "token-1";
  app.AnswerCommand("beginSingleGame", BeginSingleGameAnswer(3));
  shell::Main::Instance()->StartSingleGame();
  ASSERT_TRUE(app.RunUntilScene("game", 10.0));

  int localMoves = 0;
  bool ended = false;
  ASSERT_TRUE(app.RunUntil(
      [&] {
        DobonScene* scene = DobonScene::Instance();
        if (!scene) return ended;
        ended = ended || scene->matchEnded();
        if (!ended && PlayLocal(*scene)) ++localMoves;
        return false;
      },
      1800.0));
  EXPECT_TRUE(ended);
  EXPECT_GT(localMoves, 0);
  ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
  EXPECT_EQ(app.ErrorsContaining("match scene"), 0);
  DobonScene::NextSeed().reset();
}

}  // namespace
}  // namespace dobon
