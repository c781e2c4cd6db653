/*
 * Tests the curtain's moves with and without an animation controller: which one is the instance,
 * when the mode settles, when the next scene loads and when input is off. Tests make their curtain
 * through Curtain, and the animated ones step frames or seconds so the controller can move. The
 * scene "next" builds nothing and only counts its loads.
 */
#include "shell/scene_changer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/template_registry.h"
#include "shell/shell_scenes.h"
#include "testing/engine_fixture.h"

namespace dobon::shell {
namespace {

class SceneChangerTest : public testing::EngineFixture {
 protected:
  SceneChangerTest() {
    RegisterShellTemplates();
    engine.Scenes().Register("next", [this](engine::Engine&) { ++loads; });
  }
  // The app's animated curtain, or a bare one without an animation controller.
  SceneChanger* Curtain(bool animated) {
    SceneChanger* curtain =
        animated ? engine::TemplateRegistry::Instantiate<SceneChanger>("SceneChanger")
                 : engine.CreateObject("Bare")->AddComponent<SceneChanger>();
    StepFrames(1);
    return curtain;
  }
  bool InputOn() { return engine.Events().Enabled(); }

  int loads = 0;
};

TEST_F(SceneChangerTest, EveryCurtainStartsClosedAndIsTheInstance) {
  // Both curtains are made in the same engine, so the second pass also shows that the newer one
  // takes over as the instance.
  for (bool animated : {false, true}) {
    SceneChanger* curtain = Curtain(animated);
    EXPECT_EQ(SceneChanger::Instance(), curtain);
    EXPECT_EQ(curtain->mode(), SceneChanger::MODE::STAY_CLOSE);
    EXPECT_FALSE(curtain->isBusy());
  }
}

TEST_F(SceneChangerTest, WithoutAControllerCloseAndLoadLoadsAtOnce) {
  Curtain(false)->CloseAndLoad("next");
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(InputOn());
}

TEST_F(SceneChangerTest, AnimatedCloseLoadsOnlyOnceTheCurtainRestsClosed) {
  SceneChanger* curtain = Curtain(true);
  curtain->Open(true);
  // The controller needs these frames to leave StayClose; otherwise the close below would find it
  // already resting there and load too early.
  StepFrames(2);
  EXPECT_EQ(curtain->mode(), SceneChanger::MODE::STAY_OPEN);

  curtain->CloseAndLoad("next");
  EXPECT_TRUE(curtain->isBusy());
  EXPECT_FALSE(InputOn());
  StepFrames(3);
  EXPECT_EQ(loads, 0) << "still closing";
  // One second is well past the 0.3 s move, so the curtain has come to rest.
  StepSeconds(1.0);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(InputOn());
  EXPECT_TRUE(errors.empty());
}

TEST_F(SceneChangerTest, AnimatedOpenBlocksInputUntilItRestsOpen) {
  SceneChanger* curtain = Curtain(true);
  curtain->Open(false);
  EXPECT_EQ(curtain->mode(), SceneChanger::MODE::OPEN);
  EXPECT_FALSE(InputOn());
  StepSeconds(1.0);
  EXPECT_EQ(curtain->mode(), SceneChanger::MODE::STAY_OPEN);
  EXPECT_FALSE(curtain->isBusy());
  EXPECT_TRUE(InputOn());
  for (engine::GameObject* child : curtain->Owner().Children()) EXPECT_FALSE(child->ActiveSelf());
}

TEST_F(SceneChangerTest, ACurtainGoneMidMoveGivesTheInputBack) {
  SceneChanger* curtain = Curtain(true);
  curtain->Close(false);
  EXPECT_FALSE(InputOn());
  // No frame runs between Close and Destroy, so the input is still held off here.
  engine::Destroy(&curtain->Owner());
  StepFrames(1);
  EXPECT_TRUE(InputOn());
  EXPECT_EQ(SceneChanger::Instance(), nullptr);
}

}  // namespace
}  // namespace dobon::shell
