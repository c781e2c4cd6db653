#include "engine/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testing/engine_fixture.h"

namespace dobon::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Mode = AnimatorCondition::Mode;

// A curtain: closed until "open" is set, then opening (0.5 s) to a resting loop; clearing
// "open" fades back to closing. "hide" leaves the open loop only; "betCount" above 1 lights
// a marker from any state.
std::shared_ptr<AnimatorController> Curtain() {
  auto c = std::make_shared<AnimatorController>();
  c->AddState({"stay_close", 1.0, true})
      .AddState({"open", 0.5, false, {{0.0, "opening"}, {1.0, "opened"}}})
      .AddState({"stay_open", 1.0, true, {{0.5, "beat"}}})
      .AddState({"close", 0.5})
      .AddState({"hidden", 1.0})
      .AddState({"marker", 1.0, true})
      .AddBool("open")
      .AddTrigger("hide")
      .AddInt("betCount");
  c->AddTransition({.from = "stay_close", .to = "open", .conditions = {{Mode::kIf, "open"}}});
  c->AddTransition({.from = "open", .to = "stay_open", .hasExitTime = true, .exitTime = 1.0});
  c->AddTransition({.from = "stay_open",
                    .to = "close",
                    .conditions = {{Mode::kIfNot, "open"}},
                    .duration = 0.2});
  c->AddTransition({.from = "stay_open", .to = "hidden", .conditions = {{Mode::kIf, "hide"}}});
  c->AddTransition({.from = "close", .to = "stay_close", .hasExitTime = true});
  c->AddTransition({.to = "marker", .conditions = {{Mode::kGreater, "betCount", 1}}});
  return c;
}

class AnimatorTest : public testing::EngineFixture {
 protected:
  AnimatorTest() {
    animator = engine.CreateObject("curtain")->AddComponent<Animator>();
    animator->onStateEnter.AddListener([this](std::string_view s) { log.emplace_back(s); });
    animator->onAnimationEvent.AddListener(
        [this](std::string_view e) { log.push_back("event " + std::string(e)); });
    animator->SetController(Curtain());
  }
  std::string State() const { return animator->GetCurrentStateInfo().name; }

  Animator* animator = nullptr;
  std::vector<std::string> log;
};

TEST_F(AnimatorTest, ParametersDriveTheStatesThroughTheirTransitions) {
  EXPECT_THAT(log, ElementsAre("stay_close"));
  EXPECT_TRUE(animator->SetBool("open", true));
  EXPECT_EQ(State(), "stay_close") << "transitions are taken when the animator steps";
  engine.Step(0.1);
  EXPECT_EQ(State(), "open");
  EXPECT_DOUBLE_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.0);
  engine.Step(0.25);
  EXPECT_DOUBLE_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5);
  engine.Step(0.25);
  EXPECT_EQ(State(), "stay_open") << "left at its exit time";
  EXPECT_THAT(log, ElementsAre("stay_close", "open", "event opening", "event opened", "stay_open"));

  // Clearing the bool cross-fades: both states play for 0.2 s, the old one reads current.
  log.clear();
  animator->SetBool("open", false);
  engine.Step(0.1);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(State(), "stay_open");
  EXPECT_EQ(animator->GetNextStateInfo().name, "close");
  engine.Step(0.1);
  engine.Step(0.1);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(State(), "close");
  EXPECT_DOUBLE_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.4);
  StepSeconds(0.5, 0.1);
  EXPECT_EQ(State(), "stay_close");

  // An int compared with its threshold, from any state, without restarting itself.
  log.clear();
  animator->SetInteger("betCount", 2);
  StepFrames(3, 0.1);
  EXPECT_THAT(log, ElementsAre("marker"));
  EXPECT_EQ(animator->GetInteger("betCount"), 2);
}

TEST_F(AnimatorTest, TriggerWaitsForATransitionThatUsesIt) {
  EXPECT_TRUE(animator->SetTrigger("hide"));
  StepFrames(3, 0.1);
  EXPECT_EQ(State(), "stay_close") << "nothing here uses it";
  animator->SetBool("open", true);
  StepFrames(7, 0.1);
  EXPECT_EQ(State(), "hidden") << "taken the moment the open loop is reached";

  animator->Play("stay_open");
  StepFrames(3, 0.1);
  EXPECT_EQ(State(), "stay_open") << "used up";
  animator->SetTrigger("hide");
  animator->ResetTrigger("hide");
  StepFrames(3, 0.1);
  EXPECT_EQ(State(), "stay_open");

  EXPECT_FALSE(animator->SetTrigger("open")) << "a bool, not a trigger";
  EXPECT_FALSE(animator->SetBool("missing", true));
  EXPECT_FALSE(animator->Play("missing"));
}

TEST_F(AnimatorTest, EventsFireEachLoopAndTimeFollowsTheChosenClock) {
  animator->SetBool("open", true);
  ASSERT_TRUE(animator->Play("stay_open", 0.25));
  log.clear();
  StepSeconds(2.5, 0.1);
  EXPECT_THAT(log, ElementsAre("event beat", "event beat", "event beat"));
  EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 2.75, 1e-9);

  engine.GetClock().SetTimeScale(0.0);
  StepFrames(5, 0.1);
  EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 2.75, 1e-9);
  animator->SetUpdateMode(Animator::UpdateMode::kUnscaledTime);
  StepFrames(5, 0.1);
  EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 3.25, 1e-9);
}

TEST_F(AnimatorTest, DeactivationStartsOverUnlessTheStateIsKept) {
  animator->SetBool("open", true);
  StepFrames(10, 0.1);
  ASSERT_EQ(State(), "stay_open");
  animator->Owner().SetActive(false);
  animator->Owner().SetActive(true);
  EXPECT_EQ(State(), "stay_close");
  EXPECT_FALSE(animator->GetBool("open"));

  animator->SetKeepStateOnDisable(true);
  animator->SetBool("open", true);
  StepFrames(10, 0.1);
  animator->Owner().SetActive(false);
  StepFrames(10, 0.1);
  animator->Owner().SetActive(true);
  EXPECT_EQ(State(), "stay_open");
  EXPECT_TRUE(animator->GetBool("open"));
}

}  // namespace
}  // namespace dobon::engine
