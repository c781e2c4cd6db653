/*
 * Plays whole single matches through the MatchSceneTest fixture and checks that each reaches its
 * end and returns to the menu scene without errors. The first argument of PlayToEnd says whether
 * the local seat is played by taps; when it is false, the tests have auto-play on, so the scene
 * makes the moves itself.
 */
#include "match_scene/dobon_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "match_scene/match_scene_test_fixture.h"

namespace dobon::match_scene {
namespace {

using WholeMatch = MatchSceneTest;

TEST_F(WholeMatch, SinglePlayByTapsReachesTheEndAndTheMenu) {
  ASSERT_NE(StartSingle(Deal(11)), nullptr);
  const auto out = player.PlayToEnd(true, 3600);
  EXPECT_TRUE(out.sawEnd);
  EXPECT_GT(out.localActions, 0);
  EXPECT_GT(out.checks, 10);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "menu");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(WholeMatch, AutoPlaySwitchedOnByTapsPlaysTheLocalSeatToTheEnd) {
  DobonScene* scene = StartSingle(Deal(23, 2, 1));
  ASSERT_NE(scene, nullptr);
  // The other switches show only while the guide is off.
  ASSERT_TRUE(player.Tap(scene->uiGroup->toggleNavi));
  EXPECT_FALSE(match::Game::Instance().guideActive);
  ASSERT_TRUE(player.Tap(scene->uiGroup->toggleAutoPlay));
  EXPECT_TRUE(match::Game::Instance().autoPlayActive);
  const auto out = player.PlayToEnd(false, 3600);
  EXPECT_TRUE(out.sawEnd);
  EXPECT_GT(out.checks, 10);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "menu");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The screen seats turn with the local seat: every seat and every first player, half of them
// with auto-play.
TEST_F(WholeMatch, TheTableFollowsTheMatchFromEverySeat) {
  for (int mine = 0; mine < 4; ++mine) {
    for (int first = 0; first < 4; ++first) {
      SCOPED_TRACE("local seat " + std::to_string(mine) + ", first " + std::to_string(first));
      const bool byTaps = (mine + first) % 2 == 0;
      // Each pair gets its own deal: seat 2 with first player 3 uses 100 + 8 + 3 = 111, and its
      // odd sum of 5 selects auto-play.
      ASSERT_NE(StartSingle(Deal(100 + mine * 4 + first, mine, first)), nullptr);
      match::Game::Instance().autoPlayActive = !byTaps;
      const auto out = player.PlayToEnd(byTaps, 3600);
      ASSERT_TRUE(out.sawEnd);
      // Stops at the first failing pair, so later matches don't bury its trace.
      ASSERT_FALSE(HasFailure());
      StepSeconds(2, kStep);
      ASSERT_EQ(engine.Scenes().ActiveSceneName(), "menu");
    }
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace dobon::match_scene
