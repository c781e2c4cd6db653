// The in-match palette: stamps tapped, glow sticks switched by a long press and shaken by a tap.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/game_data.h"
#include "engine/animator.h"
#include "engine/asset_bundle.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "match/game.h"
#include "match_scene/match_scene_test_fixture.h"
#include "match_scene/member_info_view.h"
#include "match_scene/shutamp_select.h"

namespace dobon::match_scene {
namespace {

using match::Game;

class PaletteTest : public MatchSceneTest {
 protected:
  void SetUp() override {
    app::GameData& data = app::GameData::Instance();
    data.dispCyalumeHelp1 = data.dispCyalumeHelp2 = true;
    Game& game = Game::Instance();
    ASSERT_TRUE(game.InitSinglePlay(Deal(5)));
    // The stamp deck and the glow sticks as the match start sets them up.
    data.shutampDeck = std::array<int32_t, 5>{7, 8, 0, 0, 0};
    game.shutampList = {7, 8};
    game.cyalumeDeck = {{501, 2, 0}, {501, 2, 0}, {502, 0, 0}};
    engine.Scenes().Load("game");
    StepFrames(1, kStep);
    scene = DobonScene::Instance();
    ASSERT_NE(scene, nullptr);
    palette = scene->shutampSelect;
    ASSERT_NE(palette, nullptr);
    const double end = engine.GetClock().Time() + 10;
    while (!scene->isReady && engine.GetClock().Time() < end) StepFrames(1, kStep);
    StepFrames(15, kStep);  // the curtain opens
    // The stamps' pictures have arrived.
    auto sprite =
        std::make_shared<engine::Asset>("stamp", engine::AssetType::kSprite, "", std::nullopt);
    scene->memberInfoView->shutampList = {{7, sprite, true}, {8, sprite, true}};
  }
  ~PaletteTest() override { app::GameData::Instance().shutampDeck.reset(); }

  // A finger held on the glow stick for `seconds`, then lifted.
  void Press(CyalumeSelectItem* item, double seconds) {
    const auto at = finger.CenterOf(TappingPlayer::PathOf(item->Owner()));
    ASSERT_TRUE(at);
    finger.Press(*at);
    StepSeconds(seconds, kStep);
    finger.Release();
    StepFrames(1, kStep);
  }
  void ToGlowSticks() {
    palette->OnButtonMode();
    StepSeconds(0.4, kStep);
    ASSERT_EQ(palette->mode, ShutampSelect::Mode::CYALUME);
    ASSERT_FALSE(palette->isBusy);
  }

  DobonScene* scene = nullptr;
  ShutampSelect* palette = nullptr;
};

TEST_F(PaletteTest, AStampTapShowsOneStampAndLocksTheStampsForAMoment) {
  auto& items = palette->ShutampSelectItems;
  EXPECT_TRUE(items[0]->Owner().ActiveSelf());
  EXPECT_TRUE(items[1]->Owner().ActiveSelf());
  EXPECT_FALSE(items[2]->Owner().ActiveSelf()) << "an empty slot";
  engine::GameObject& balloon = scene->memberInfoView->members[0]->instance_shutamp->Owner();

  ASSERT_TRUE(player.Tap(items[1]->button));
  EXPECT_TRUE(balloon.ActiveSelf());
  EXPECT_FALSE(items[0]->button->IsInteractable());
  balloon.SetActive(false);
  EXPECT_FALSE(player.Tap(items[0]->button)) << "locked";
  palette->OnTapShutamp(7);
  EXPECT_FALSE(balloon.ActiveSelf()) << "a tap while locked sends nothing";
  StepSeconds(0.3, kStep);
  EXPECT_TRUE(items[0]->button->IsInteractable());
  ASSERT_TRUE(player.Tap(items[0]->button));
  EXPECT_TRUE(balloon.ActiveSelf());

  // A stamp the match does not have is never shown or sent.
  StepSeconds(0.3, kStep);
  balloon.SetActive(false);
  palette->OnTapShutamp(99);
  EXPECT_FALSE(balloon.ActiveSelf());
}

TEST_F(PaletteTest, ALongPressSwitchesAGlowStickAndATapWhileOnShakesIt) {
  EXPECT_TRUE(palette->helpSyalume1->ActiveSelf());
  ToGlowSticks();
  EXPECT_FALSE(palette->helpSyalume1->ActiveSelf());
  EXPECT_FALSE(app::GameData::Instance().dispCyalumeHelp1);
  ASSERT_TRUE(palette->helpSyalume2->ActiveSelf());
  auto& items = palette->CyalumeSelectItems;
  // Single play costs nothing: the hint ends over the last glow stick, even one of count 0.
  EXPECT_FLOAT_EQ(palette->helpSyalume2->GetTransform().Position().x,
                  items[2]->GetTransform().Position().x);
  EXPECT_EQ(items[0]->text_count->GetText(), "Free");

  Game& game = Game::Instance();
  Press(items[0], 0.2);  // too short: a tap on a stick that is off does nothing
  EXPECT_EQ(game.cyalumeDeck[0].state, 0);
  Press(items[0], 0.4);
  EXPECT_EQ(game.cyalumeDeck[0].state, 1);
  EXPECT_EQ(game.cyalumeActive, std::vector<int32_t>{0});
  // The first use spends one of that glow stick from every entry.
  EXPECT_EQ(game.cyalumeDeck[0].cyalumeCnt, 1);
  EXPECT_EQ(game.cyalumeDeck[1].cyalumeCnt, 1);
  EXPECT_EQ(items[0]->text_count->GetText(), "使用中");
  EXPECT_FALSE(palette->helpSyalume2->ActiveSelf());
  EXPECT_FALSE(app::GameData::Instance().dispCyalumeHelp2);

  FxCyalume* stick = scene->memberInfoView->members[0]->fx_cyalumes[0];
  Press(items[0], 0.1);
  EXPECT_EQ(stick->cyalumeId, 501);
  EXPECT_EQ(stick->shakes, 1);

  Press(items[0], 0.4);
  EXPECT_EQ(game.cyalumeDeck[0].state, 2);
  EXPECT_TRUE(game.cyalumeActive.empty());
  EXPECT_EQ(game.cyalumeDeck[1].cyalumeCnt, 1) << "switched on again later, it costs nothing";
}

TEST_F(PaletteTest, OnlineAGlowStickWithNoneLeftRefusesThePressAndUnknownSticksStayHidden) {
  auto& items = palette->CyalumeSelectItems;
  Game& game = Game::Instance();
  game.isOnlineMulti = true;
  const std::vector<Game::CyalumeInfo> deck = {{502, 0, 0}, {501, 3, 2}};
  palette->Init(scene, std::nullopt, &deck);
  game.isOnlineMulti = false;
  ToGlowSticks();
  EXPECT_EQ(items[0]->text_count->GetText(), "x0");
  EXPECT_EQ(items[1]->text_count->GetText(), "使用中") << "used before, off now";
  items[0]->OnPressStart();
  EXPECT_FALSE(items[0]->tap);
  items[1]->OnPressStart();
  EXPECT_TRUE(items[1]->tap) << "switching back on is always allowed";
  EXPECT_FALSE(items[2]->Owner().ActiveSelf()) << "no entry";
}

}  // namespace
}  // namespace dobon::match_scene
