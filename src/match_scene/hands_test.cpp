#include <gtest/gtest.h>

#include "match_scene/match_scene_test_fixture.h"

namespace dobon::match_scene {
namespace {

class LocalHandTest : public MatchSceneTest {
 protected:
  // A match whose local choice has opened; with `needDark`, one that holds a card that may not
  // be played, whatever seed that takes.
  DobonScene* OpenChoice(int first, bool needDark) {
    for (uint64_t seed = 1; seed < 60; ++seed) {
      DobonScene* scene = StartSingle(Deal(seed, 0, first));
      if (!scene) return nullptr;
      const double end = engine.GetClock().Time() + 60;
      while (engine.GetClock().Time() < end && !(scene->isDuringSelectHand && Idle(*scene)))
        StepFrames(1, kStep);
      StepFrames(30, kStep);  // the hand settles on its slots
      hand = static_cast<PlayerDeckView*>(scene->deckView->views[0]);
      dark = nullptr;
      playable = nullptr;
      for (TrumpCard* c : hand->deck) (c->selectable ? playable : dark) = c;
      if (scene->isDuringSelectHand && playable && (!needDark || dark)) return scene;
    }
    return nullptr;
  }
  // Table units to screen pixels: the camera shows 1.8 units over the screen's height.
  static float Pixels(float units) { return units * 1136.0f / 1.8f; }

  PlayerDeckView* hand = nullptr;
  TrumpCard* dark = nullptr;
  TrumpCard* playable = nullptr;
};

TEST_F(LocalHandTest, TappingChoosesOnlyPlayableCardsAndRaisesThem) {
  DobonScene* scene = OpenChoice(1, true);
  ASSERT_NE(scene, nullptr);
  UIGroup& bar = *scene->uiGroup;
  // A card lies on the field: the pass button shows; nothing chosen yet, so no play.
  EXPECT_TRUE(TappingPlayer::Visible(TappingPlayer::PassButton(bar)));
  EXPECT_FALSE(bar.buttonDropCard->IsInteractable());
  EXPECT_EQ(dark->color_type(), TrumpCard::COLOR_TYPE::DARK);

  player.TapTable(TappingPlayer::ScreenOf(*scene, *dark));
  EXPECT_FALSE(dark->selected);
  EXPECT_EQ(hand->selectedCardId, 0);

  const engine::Vec3 before = playable->GetTransform().Position();
  player.TapTable(TappingPlayer::ScreenOf(*scene, *playable));
  StepFrames(30, kStep);
  EXPECT_TRUE(playable->selected);
  EXPECT_EQ(hand->selectedCardId, playable->cardId);
  EXPECT_TRUE(bar.buttonDropCard->IsInteractable());
  EXPECT_NEAR(playable->GetTransform().Position().y - before.y, 0.05f, 0.005f);

  // The draw: once drawn, the draw button stays off for the turn.
  ASSERT_TRUE(player.Tap(bar.buttonTakeCard));
  const double end = engine.GetClock().Time() + 10;
  while (engine.GetClock().Time() < end && !(scene->isDuringSelectHand && Idle(*scene)))
    StepFrames(1, kStep);
  ASSERT_TRUE(scene->isDuringSelectHand);
  EXPECT_TRUE(TappingPlayer::Visible(bar.buttonTakeCard));
  EXPECT_FALSE(bar.buttonTakeCard->IsInteractable());
}

TEST_F(LocalHandTest, AnEmptyFieldShowsNoPassButton) {
  DobonScene* scene = OpenChoice(0, false);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(match::Game::Instance().lastCardId, 0);
  EXPECT_FALSE(TappingPlayer::Visible(TappingPlayer::PassButton(*scene->uiGroup)));
  EXPECT_TRUE(TappingPlayer::Visible(scene->uiGroup->buttonTakeCard));
}

TEST_F(LocalHandTest, ADragPlaysTheChosenCardOnlyWhenLetGoHighEnough) {
  struct Case {
    const char* name;
    float units;  // upwards, from where the card was chosen
    bool drags;
    bool plays;
  } cases[] = {{"within the drag threshold", 0.015f, false, false},
               {"let go 0.15 above", 0.15f, true, false},
               {"let go 0.25 above", 0.25f, true, true}};
  for (const Case& c : cases) {
    DobonScene* scene = OpenChoice(0, false);
    ASSERT_NE(scene, nullptr) << c.name;
    const engine::Vec2 at = TappingPlayer::ScreenOf(*scene, *playable);
    player.TapTable(at);
    ASSERT_TRUE(playable->selected) << c.name;
    finger.Press(at);
    StepFrames(1, kStep);
    const int steps = 5;
    bool dragged = false;
    for (int i = 1; i <= steps; ++i) {
      finger.MoveTo({at.x, at.y + Pixels(c.units) * static_cast<float>(i) / steps});
      StepFrames(1, kStep);
      dragged = dragged || hand->isDragging;
    }
    EXPECT_EQ(dragged, c.drags) << c.name;
    finger.Release();
    StepFrames(1, kStep);
    EXPECT_FALSE(hand->isDragging) << c.name;
    EXPECT_EQ(!scene->isDuringSelectHand, c.plays) << c.name;
  }
}

}  // namespace
}  // namespace dobon::match_scene
