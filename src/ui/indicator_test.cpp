/*
 * Steps the engine through simulated time and checks which parts of the indicator are active, how
 * opaque they are and where a tap lands. The fixture places a counting button behind the
 * indicator, so blocked input shows as a tap that leaves the count unchanged. As the indicator
 * applies most changes in its update, the tests step at least one frame between a call and the
 * check of the mask.
 */
#include "ui/indicator.h"

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/image.h"
#include "ui/popup_test_fixture.h"

namespace dobon::ui {
namespace {

class IndicatorTest : public PopupTest {
 protected:
  IndicatorTest() {
    engine::GameObject* behind = MakeUi("Behind", nullptr, {200.0f, 80.0f});
    behind->AddComponent<engine::Image>();
    behind->AddComponent<engine::Button>()->onClick.AddListener([this] { ++taps; });
    // As the last sibling the indicator lies over the button just made, so its mask can take the
    // tap.
    indicator->Owner().SetAsLastSibling();
    engine.Step(kFrame);
  }
  engine::Image& Mask() const { return *indicator->mask.Get(); }
  engine::Image& Spinner() const { return *indicator->indicator.Get(); }
  engine::GameObject& CancelButton() const { return indicator->btnCancel.Get()->Owner(); }
  // Taps the button under the indicator; true when the tap reached it.
  bool TapBehind() {
    // Comparing with the count before the tap lets a test call this repeatedly without resetting
    // `taps`.
    const int before = taps;
    Tap("Canvas/Behind");
    return taps > before;
  }

  int taps = 0;
};

TEST_F(IndicatorTest, AShortWaitBlocksInputWithoutEverDimming) {
  EXPECT_FALSE(Mask().Owner().ActiveSelf()) << "idle from the start";
  EXPECT_TRUE(TapBehind());

  indicator->Show(1.0f);
  engine.Step(kFrame);
  EXPECT_TRUE(Mask().Owner().ActiveSelf());
  EXPECT_FALSE(TapBehind());
  // The loop ends well inside the 1 s delay, so no frame in it may start the fade.
  while (engine.GetClock().Time() < 0.5) {
    engine.Step(kFrame);
    ASSERT_EQ(Mask().Alpha(), 0.0f);
    ASSERT_FALSE(Spinner().Owner().ActiveSelf());
  }
  indicator->Hide();
  engine.Step(kFrame);
  EXPECT_FALSE(Mask().Owner().ActiveSelf());
  EXPECT_TRUE(TapBehind());
}

TEST_F(IndicatorTest, WithoutADelayTheTintAndSpinnerFadeInAtOnce) {
  indicator->Show(0.0f);
  engine.Step(kFrame);
  EXPECT_GT(Mask().Alpha(), 0.0f);
  EXPECT_TRUE(Spinner().Owner().ActiveSelf());
  EXPECT_GT(Spinner().Alpha(), 0.0f);
  // The fade closes the gap at a rate of 10 per second, so after 2 s the remainder is far below
  // the 1e-3 tolerance.
  StepSeconds(2.0);
  EXPECT_NEAR(Mask().Alpha(), indicator->color_mask.a, 1e-3f);
  EXPECT_NEAR(Spinner().Alpha(), 1.0f, 1e-3f);

  // Shown again while shown: transparent again, and the delay starts over.
  indicator->Show(1.0f);
  StepSeconds(0.5);
  EXPECT_EQ(Mask().Alpha(), 0.0f);
}

TEST_F(IndicatorTest, TheCancelButtonAppearsFiveSecondsOnAndCancels) {
  int cancelled = 0;
  indicator->ShowWithCancel(0.0f, [&] { ++cancelled; });
  // 4.9 s and then 0.2 s more bracket the reveal, due at 0 + 5 s.
  StepSeconds(4.9);
  EXPECT_FALSE(CancelButton().ActiveSelf());
  StepSeconds(0.2);
  ASSERT_TRUE(CancelButton().ActiveSelf());

  Tap("Canvas/Indicator/btnCancel");
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(audio->IsPlaying(cancelSound));
  EXPECT_FALSE(indicator->show);
  EXPECT_FALSE(CancelButton().ActiveSelf());
  // The cancel button went off within the tap, but the mask waits for the next update.
  engine.Step(kFrame);
  EXPECT_FALSE(Mask().Owner().ActiveSelf());
}

TEST_F(IndicatorTest, HidingOrDisablingTheCancelButtonCancelsItsReveal) {
  indicator->ShowWithCancel(0.0f, [] {});
  StepSeconds(3.0);
  indicator->Hide();
  indicator->Show(0.0f);
  // The reveal was due at 5 s and Hide came at 3 s; ten more seconds pass that moment with the
  // indicator shown again, so a surviving reveal would be seen.
  StepSeconds(10.0);
  EXPECT_FALSE(CancelButton().ActiveSelf());

  indicator->ShowWithCancel(0.0f, [] {});
  indicator->CancelButtonInteractable(false);
  StepSeconds(10.0);
  EXPECT_FALSE(CancelButton().ActiveSelf());
}

TEST_F(IndicatorTest, ASecondIndicatorDestroysItself) {
  engine::GameObject* second = app::Utility::Instantiate("Indicator", canvas_object);
  // Both outcomes count: no object returned, or one already destroyed.
  EXPECT_TRUE(second == nullptr || !second->IsAlive());
  EXPECT_EQ(Indicator::Instance(), indicator);
}

}  // namespace
}  // namespace dobon::ui
