/*
 * Drives a Tweener through simulated time on a single card and checks the values it writes and
 * which callbacks run. The completed counter carries across the steps of a test, so later
 * expectations build on earlier ones. The cases cover swings returning to their base, targets
 * being reached, callbacks dropped or run on stopping, and time scale.
 */
#include "engine/tweener.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas_group.h"
#include "engine/image.h"
#include "testing/engine_fixture.h"

namespace dobon::engine {
namespace {

class TweenerTest : public testing::EngineFixture {
 protected:
  // Scale and position start away from one and zero, so a tween that ended on a default value
  // instead of the recorded base would be caught.
  TweenerTest() {
    card = engine.CreateObject("card");
    card->GetTransform().SetLocalScale({1.28f, 1.28f, 1.0f});
    card->GetTransform().SetLocalPosition({0.0f, -50.0f, 0.0f});
    tweens = Tweener::Of(*card);
  }
  Vec3 Scale() const { return card->GetTransform().LocalScale(); }
  Vec3 Position() const { return card->GetTransform().LocalPosition(); }

  GameObject* card = nullptr;
  Tweener* tweens = nullptr;
  int completed = 0;
};

TEST_F(TweenerTest, PunchAndShakeSwingAroundWhereTheyStartAndEndThere) {
  const Vec3 base_scale = Scale();
  tweens->PunchScale({0.2f, 0.2f, 0.0f}, 0.5, {.delay = 0.1, .onComplete = [&] { ++completed; }});
  // Stepping just the length of the delay leaves the punch no time of its own, and at p = 0 its
  // swing is 0.
  StepSeconds(0.1, 0.05);
  EXPECT_EQ(Scale(), base_scale) << "still waiting out the delay";
  float largest = 0.0f;
  while (tweens->IsPlaying()) {
    engine.Step(0.01);
    largest = std::max(largest, Scale().x - base_scale.x);
    EXPECT_FLOAT_EQ(Scale().z, 1.0f);
  }
  // Steps of 0.01 over 0.5 seconds sample p about every 0.02. Near p = 0.04 the swing is 0.96 *
  // sin(0.4 * pi), about 0.91, or 0.18 of scale.
  EXPECT_GT(largest, 0.15f);
  EXPECT_LE(largest, 0.2f);
  EXPECT_EQ(Scale(), base_scale);
  EXPECT_EQ(completed, 1);

  const Vec3 base = Position();
  tweens->ShakePosition({10.0f, 10.0f, 0.0f}, 0.3, {.onComplete = [&] { ++completed; }});
  bool moved = false;
  while (tweens->IsPlaying()) {
    engine.Step(0.05);
    moved = moved || !(Position() == base);
    EXPECT_LE(std::fabs(Position().x - base.x), 10.0f);
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(Position(), base);
  EXPECT_EQ(completed, 2);
}

TEST_F(TweenerTest, ScaleFromMoveToAndFadeToReachTheirTargets) {
  tweens->ScaleFrom({0.0f, 0.0f, 0.0f}, 0.2, {.delay = 0.5});
  EXPECT_EQ(Scale(), (Vec3{0.0f, 0.0f, 0.0f})) << "starts small at once";
  tweens->MoveTo({100.0f, 0.0f, 0.0f}, 1.0, {.ease = Ease::kInOutQuad});
  auto* group = card->AddComponent<CanvasGroup>();
  tweens->FadeTo(0.0f, 0.4);
  StepSeconds(0.5, 0.1);
  // At p = 0.5 the eased value is also 0.5, so x is halfway from 0 to 100 and y halfway from -50
  // to 0.
  EXPECT_NEAR(Position().x, 50.0f, 1e-3f) << "halfway, eased in and out";
  EXPECT_NEAR(Position().y, -25.0f, 1e-3f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  StepSeconds(0.6, 0.1);
  EXPECT_EQ(Position(), (Vec3{100.0f, 0.0f, 0.0f}));
  EXPECT_EQ(Scale(), (Vec3{1.28f, 1.28f, 1.0f}));
  EXPECT_FALSE(tweens->IsPlaying());
}

TEST_F(TweenerTest, CompletionNeverReachesAGoneOwnerOrAStoppedTween) {
  GameObject* screen = engine.CreateObject("screen");
  tweens->PunchScale({0.2f, 0.2f, 0.0f}, 0.2,
                     {.onComplete = [&] { ++completed; }, .owner = screen});
  // The punch plays on without its owner; just the callback is dropped.
  Destroy(screen);
  StepSeconds(0.5);
  EXPECT_EQ(completed, 0);

  // Replacing a punch puts the scale back before the new one starts; its callback is dropped.
  tweens->PunchScale({0.2f, 0.2f, 0.0f}, 0.5, {.onComplete = [&] { completed += 10; }});
  StepFrames(3);
  tweens->ScaleFrom({2.0f, 2.0f, 2.0f}, 0.1, {.onComplete = [&] { ++completed; }});
  StepSeconds(0.2);
  EXPECT_EQ(Scale(), (Vec3{1.28f, 1.28f, 1.0f}));
  EXPECT_EQ(completed, 1);

  const TweenId move =
      tweens->MoveTo({9.0f, 9.0f, 0.0f}, 1.0, {.onComplete = [&] { ++completed; }});
  // No frame has run since MoveTo, so Stop must begin the tween itself before jumping to the end.
  tweens->Stop(move, true);
  EXPECT_EQ(Position(), (Vec3{9.0f, 9.0f, 0.0f}));
  EXPECT_EQ(completed, 2);

  tweens->MoveTo({0.0f, 0.0f, 0.0f}, 1.0, {.onComplete = [&] { ++completed; }});
  Destroy(card);
  StepSeconds(2.0);
  EXPECT_EQ(completed, 2) << "gone with its object";
}

TEST_F(TweenerTest, PausedGameStopsTweensThatFollowScaledTime) {
  // A scale of 0 makes each scaled step 0 long, so progress stays at 0 until the second move
  // replaces this one and counts unscaled time.
  engine.GetClock().SetTimeScale(0.0);
  tweens->MoveTo({10.0f, 0.0f, 0.0f}, 0.5);
  StepSeconds(1.0);
  EXPECT_EQ(Position(), (Vec3{0.0f, -50.0f, 0.0f}));
  tweens->MoveTo({10.0f, 0.0f, 0.0f}, 0.5, {.ignoreTimeScale = true});
  StepSeconds(1.0);
  EXPECT_EQ(Position(), (Vec3{10.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace dobon::engine
