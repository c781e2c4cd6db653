#include "match_scene/dobon_scene.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace dobon::match_scene
