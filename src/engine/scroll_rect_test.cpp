/*
 * Drives a ScrollRect through engine frames and checks where its content ends up. The fixture puts
 * content 1000 units tall in a view 400 tall, so Y() runs from 0 at the top to 600 at the bottom.
 * The tests move it through the setters or through `finger`, and engine.Step lets the view act and
 * report. The listener stores the vertical part of each report in `changes`, which two tests
 * compare with the position.
 */
#include "engine/scroll_rect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/rect_mask_2d.h"
#include "testing/ui_fixture.h"

namespace dobon::engine {
namespace {

using ::testing::ElementsAre;

// A 400 x 400 vertical list view with 1000 units of content, top aligned.
class ScrollRectTest : public testing::UiFixture {
 protected:
  ScrollRectTest() {
    GameObject* view = MakeUi("View", nullptr, {400.0f, 400.0f});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    content = RectTransform::Of(*engine.CreateObject("Content", view));
    // Both anchors sit on the view's top edge and span its width, so the size delta below means
    // the view's width plus 0, and a height of exactly 1000. With the pivot at the top as well, an
    // anchored y of 0 lines up the two top edges.
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, 1000.0f});
    content->SetAnchoredPosition({});
    scroll->SetContent(content);
    scroll->onValueChanged.AddListener([this](Vec2 p) { changes.push_back(p.y); });
  }
  float Y() const { return content->AnchoredPosition().y; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<float> changes;
};

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(Y(), 600.0f);
  // A quarter of the way up from the bottom leaves three quarters of the 600 units scrolled: 0.75
  // * 600 = 450.
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(Y(), 450.0f);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.25f);
  // Both positions set so far fall into this one frame, so the listener hears just the later one,
  // 0.25.
  engine.Step(kFrame);
  // Out of range on purpose: 7 is cut to 1, the top.
  scroll->SetVerticalNormalizedPosition(7.0f);
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  engine.Step(kFrame);
  EXPECT_THAT(changes, ElementsAre(0.25f, 1.0f)) << "reported in the frames, once each";
}

TEST_F(ScrollRectTest, TheWheelOverARowScrollsTheViewWithinItsEdges) {
  GameObject* row = engine.CreateObject("Row", &content->Owner());
  RectTransform::Of(*row)->SetStretched();
  row->AddComponent<Image>();
  row->AddComponent<Button>();
  struct Turn {
    float steps;  // y, positive away from the player
    float y;      // where the content is after it
  };
  // Down shows what lies below; never past the content's ends, either way.
  for (const Turn& turn :
       {Turn{-2.0f, 120.0f}, Turn{-20.0f, 600.0f}, Turn{1.0f, 540.0f}, Turn{50.0f, 0.0f}}) {
    // One step is worth 60 units: -2 gives 120, -20 would add 1200 but stops at 600, 1 goes back
    // to 540, and 50 stops at 0.
    finger.Wheel(Screen({}), {0.0f, turn.steps});
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(Y(), turn.y) << turn.steps;
  }
  // Outside the view the wheel reaches nothing.
  finger.Wheel(Screen({0.0f, 300.0f}), {0.0f, -1.0f});
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(Y(), 0.0f);
}

TEST_F(ScrollRectTest, DragFromARowScrollsGlidesOnAndCancelsItsClick) {
  GameObject* row = engine.CreateObject("Row", &content->Owner());
  RectTransform::Of(*row)->SetStretched();
  row->AddComponent<Image>();
  int clicks = 0;
  row->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

  finger.Press(Screen({}));
  engine.Step(kFrame);
  // The first move, to 50, is where the drag begins, so the content follows the remaining 200 - 50
  // = 150 units.
  for (float y : {50.0f, 100.0f, 150.0f, 200.0f}) {
    finger.MoveTo(Screen({0.0f, y}));
    engine.Step(kFrame);
  }
  EXPECT_FLOAT_EQ(Y(), 150.0f) << "followed the finger from where the drag began";
  EXPECT_GT(scroll->Velocity().y, 100.0f);
  finger.Release();
  engine.Step(kFrame);
  EXPECT_EQ(clicks, 0);

  const float released = Y();
  StepFrames(10);
  EXPECT_GT(Y(), released) << "glides on";
  const float speed = scroll->Velocity().y;
  StepSeconds(5.0);
  EXPECT_LT(scroll->Velocity().y, speed);
  // Compared exactly: the glide has to end in a real stop, not in an ever smaller speed.
  EXPECT_EQ(scroll->Velocity().y, 0.0f) << "comes to rest";
  EXPECT_FALSE(changes.empty());
  EXPECT_FLOAT_EQ(changes.back(), scroll->VerticalNormalizedPosition());
}

TEST_F(ScrollRectTest, ContentPulledPastTheEdgeSpringsBackOrIsHeld) {
  scroll->SetInertia(false);
  finger.Drag(Screen({}), Screen({0.0f, -210.0f}), 2);
  EXPECT_LT(Y(), 0.0f);
  EXPECT_GT(Y(), -200.0f) << "an elastic view gives less than the finger moved";
  StepSeconds(1.0);
  EXPECT_NEAR(Y(), 0.0f, 0.5f);

  scroll->SetMovementType(ScrollRect::MovementType::kClamped);
  finger.Drag(Screen({}), Screen({0.0f, -210.0f}), 2);
  EXPECT_NEAR(Y(), 0.0f, 1e-3f);
  // The finger travels twice the 600 units there are to scroll, so a clamped view has to stop at
  // the bottom edge.
  finger.Drag(Screen({}), Screen({0.0f, 1200.0f}), 2);
  EXPECT_NEAR(Y(), 600.0f, 1e-3f);
}

}  // namespace
}  // namespace dobon::engine
