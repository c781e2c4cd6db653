#include "match_scene/dobon_scene.h"

#include <gtest/gtest.h>

#include "match_scene/match_scene_test_fixture.h"

namespace dobon::match_scene {
class WholeMatch : public MatchSceneTest {
 protected:
  // Plays on until the scene has played the end of the match and "menu" is loaded.
  void Play(DobonScene& scene, bool byTaps) {
    uint64_t checked = 0;
    localActions = 0;
    const double end = engine.GetClock().Time() + 3600.0;
    while (engine.GetClock().Time() < end) {
      DobonScene* live = DobonScene::Instance();
      if (!live) break;
      if (!live->matchEnded()) {
        if (Idle(*live) && AllInPlay() && live->playedEvents() != checked) {
          checked = live->playedEvents();
          ++checks;
          ExpectTableMatchesState(*live);
          if (::testing::Test::HasFailure()) return;
        }
        if (byTaps && PlayLocalByTaps(*live)) {
          ++localActions;
          continue;
        }
      } else {
        sawEnd = true;
      }
      StepFrames(1, kStep);
    }
    (void)scene;
  }
  int localActions = 0;
  int checks = 0;
  bool sawEnd = false;
};

TEST_F(WholeMatch, SinglePlayByTapsReachesTheEndAndTheMenu) {
  DobonScene* scene = StartSingle(Deal(11));
  ASSERT_NE(scene, nullptr);
  Play(*scene, true);
  EXPECT_TRUE(sawEnd);
  EXPECT_GT(localActions, 0);
  EXPECT_GT(checks, 10);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "menu");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(WholeMatch, AutoPlaySwitchedOnByTapsPlaysTheLocalSeatToTheEnd) {
  DobonScene* scene = StartSingle(Deal(23, 2, 1));
  ASSERT_NE(scene, nullptr);
  // The other switches show only while the guide is off.
  ASSERT_TRUE(TapButtonLike(scene->uiGroup->toggleNavi));
  EXPECT_FALSE(match::Game::Instance().guideActive);
  ASSERT_TRUE(TapButtonLike(scene->uiGroup->toggleAutoPlay));
  EXPECT_TRUE(match::Game::Instance().autoPlayActive);
  Play(*scene, false);
  EXPECT_TRUE(sawEnd);
  EXPECT_GT(checks, 10);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "menu");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace dobon::match_scene
