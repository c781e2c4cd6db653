/*
 * Checks rectangle layout with small UI trees built on the fixture's canvas. The tests cover the
 * arithmetic from anchors to screen pixels, the anchored positions kept when a parent changes, and
 * the scaling of a canvas to several screen sizes. Expected screen values in the first two tests
 * rest on a panel centred at (320, 568).
 */
#include "engine/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/canvas_scaler.h"
#include "testing/ui_fixture.h"

namespace dobon::engine {
namespace {

using RectTransformTest = testing::UiFixture;

TEST_F(RectTransformTest, RectFollowsAnchorsPivotAndSizeDelta) {
  GameObject* panel = MakeUi("panel", nullptr, {400.0f, 300.0f});
  RectTransform* child = RectTransform::Of(*engine.CreateObject("child", panel));

  // Stretched across the top of the panel, 50 high, pivot at its top edge.
  child->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  child->SetPivot({0.5f, 1.0f});
  child->SetSizeDelta({-20.0f, 50.0f});
  child->SetAnchoredPosition({0.0f, -10.0f});
  EXPECT_EQ(child->GetRect(), (Rect{-190.0f, -50.0f, 380.0f, 50.0f}));
  const Vec3 local = child->GetTransform().LocalPosition();
  EXPECT_FLOAT_EQ(local.x, 0.0f);
  EXPECT_FLOAT_EQ(local.y, 140.0f) << "top edge of the panel (150) less 10";
  // Left edge 320 - 190 = 130; bottom edge 568 + 140 - 50 = 658.
  EXPECT_EQ(child->ScreenRect(), (Rect{130.0f, 658.0f, 380.0f, 50.0f}));

  // Moving the transform moves the rectangle; the anchored position follows.
  child->GetTransform().SetLocalPosition({5.0f, 100.0f, 0.0f});
  // The reference point is still the middle of the panel's top edge, (0, 150), so y becomes 100 -
  // 150 = -50.
  EXPECT_EQ(child->AnchoredPosition(), (Vec2{5.0f, -50.0f}));
}

TEST_F(RectTransformTest, ResizingKeepsAnchoredPositionsBelow) {
  GameObject* panel = MakeUi("panel", nullptr, {400.0f, 300.0f});
  GameObject* bar = engine.CreateObject("bar", panel);
  RectTransform* bar_rect = RectTransform::Of(*bar);
  bar_rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  bar_rect->SetPivot({0.5f, 1.0f});
  bar_rect->SetSizeDelta({0.0f, 40.0f});
  bar_rect->SetAnchoredPosition({});
  RectTransform* icon = RectTransform::Of(*engine.CreateObject("icon", bar));
  icon->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  icon->SetSizeDelta({20.0f, 20.0f});
  icon->SetAnchoredPosition({-15.0f, 0.0f});

  RectTransform::Of(*panel)->SetSizeDelta({600.0f, 500.0f});
  EXPECT_EQ(bar_rect->AnchoredPosition(), (Vec2{}));
  EXPECT_EQ(bar_rect->GetRect().width, 600.0f);
  EXPECT_EQ(icon->AnchoredPosition(), (Vec2{-15.0f, 0.0f}));
  // The panel's right edge is now at 320 + 300 = 620 and its top at 568 + 250 = 818. The icon's
  // centre is therefore at (605, 798), the bar being 40 high, and half its size comes off each
  // coordinate.
  EXPECT_EQ(icon->ScreenRect(), (Rect{595.0f, 788.0f, 20.0f, 20.0f}))
      << "still 15 in from the right of the top bar";

  // A pivot change shifts the panel's rectangle about its origin, yet the icon two levels down
  // must keep its offset.
  RectTransform::Of(*panel)->SetPivot({0.0f, 0.0f});
  EXPECT_EQ(icon->AnchoredPosition(), (Vec2{-15.0f, 0.0f}));
}

TEST_F(RectTransformTest, RootCanvasFitsTheScreenThroughItsScaler) {
  GameObject* box = MakeUi("box", nullptr, {100.0f, 100.0f}, {0.0f, 200.0f});
  auto* scaler = canvas_object->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::kScaleWithScreenSize);
  scaler->SetReferenceResolution({640.0f, 1136.0f});

  struct Case {
    int width, height;
    float match, scale;
  } cases[] = {
      {1280, 2272, 0.0f, 2.0f},  // the reference, doubled
      {1125, 2436, 0.0f, 1125.0f / 640.0f},
      {1125, 2436, 1.0f, 2436.0f / 1136.0f},
      {1280, 4544, 0.5f, 2.8284271f},  // halfway on a log scale: sqrt(2 * 4)
  };
  for (const Case& c : cases) {
    scaler->SetMatchWidthOrHeight(c.match);
    Screen::SetSize(c.width, c.height);
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " match " << c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    const Rect r = RectTransform::Of(*box)->ScreenRect();
    EXPECT_NEAR(r.Center().x, c.width / 2.0f, 1e-2f);
    // The box's offset of 200 is in canvas units, so it grows with the scale: at 1125x2436 with
    // match 0 the scale is about 1.758, and the centre lies near 1218 + 351.6 = 1569.6.
    EXPECT_NEAR(r.Center().y, c.height / 2.0f + 200.0f * c.scale, 1e-2f);
    EXPECT_NEAR(r.width, 100.0f * c.scale, 1e-2f);
  }
}

}  // namespace
}  // namespace dobon::engine
