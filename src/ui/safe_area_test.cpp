/*
 * Checks the safe-area insets and the components that lay themselves out by them, on a simulated
 * phone screen. The fixture sets the screen size, the safe area and a canvas scaler; the tests
 * then add components, step the engine and compare positions or rectangles. Expected values follow
 * from the pixel insets, which are 30 left and right, 102 at the bottom and 78 at the top.
 */
#include "ui/safe_area.h"

#include <gtest/gtest.h>

#include "engine/canvas_scaler.h"
#include "engine/image.h"
#include "testing/ui_fixture.h"
#include "ui/common_frame.h"
#include "ui/common_outside.h"
#include "ui/offseter.h"

namespace dobon::ui {
namespace {

using engine::Rect;
using engine::Vec2;

// A 1125 x 2436 phone with a notch at the top and a home bar at the bottom (the safe area
// runs from y 102 to 2358), and side insets of 30 pixels; the canvas is laid out for a
// reference of 640 x 1136 matching the width.
class SafeAreaTest : public testing::UiFixture {
 protected:
  SafeAreaTest() {
    engine::Screen::SetSize(1125, 2436);
    // The values are x, y, width and height. The top inset is therefore 2436 - (102 + 2256) = 78
    // and the right one 1125 - (30 + 1065) = 30.
    engine::Screen::SetSafeArea({30.0f, 102.0f, 1065.0f, 2256.0f});
    scaler = canvas_object->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::kScaleWithScreenSize);
    scaler->SetReferenceResolution({640.0f, 1136.0f});
  }

  // A rectangle of the given size under the canvas, centred; started in the next frame.
  template <class T>
  T* Offset(Vec2 position) {
    engine::GameObject* o = MakeUi("bar", nullptr, {640.0f, 100.0f}, position);
    return o->AddComponent<T>();
  }

  engine::CanvasScaler* scaler = nullptr;
  // Canvas units per pixel while the scaler matches the width, about 0.569.
  static constexpr float c = 640.0f / 1125.0f;
};

TEST_F(SafeAreaTest, InsetsInCanvasUnitsByTheScalersReference) {
  const Rect insets = SafeArea::GetSafeRect(canvas);
  EXPECT_NEAR(insets.Min().x, 30.0f * c, 1e-3f);
  // 102 x 640 / 1125 = 58.03 for the bottom; the top inset below is 78 x 640 / 1125 = 44.37.
  EXPECT_NEAR(insets.Min().y, 58.03f, 0.01f);
  EXPECT_NEAR(insets.Max().x, 30.0f * c, 1e-3f);
  EXPECT_NEAR(insets.Max().y, 44.37f, 0.01f);

  // Matching the height changes the factor to 1136 / 2436, so the same 78 pixels become about
  // 36.37 units.
  scaler->SetMatchWidthOrHeight(1.0f);
  EXPECT_NEAR(SafeArea::GetSafeRect(canvas).Max().y, 78.0f * 1136.0f / 2436.0f, 1e-3f);

  // A canvas below finds the scaler above it; without a canvas or a scaler, pixels.
  engine::GameObject* inner = MakeUi("inner", nullptr, {100.0f, 100.0f});
  EXPECT_NEAR(SafeArea::GetSafeRect(inner->AddComponent<engine::Canvas>()).Max().y,
              78.0f * 1136.0f / 2436.0f, 1e-3f);
  EXPECT_EQ(SafeArea::GetSafeRect(nullptr).Max().y, 78.0f);
  // Created outside the fixture's canvas, so the search upwards finds no scaler and the inset
  // stays at 102 pixels.
  auto* bare = engine.CreateObject("bare")->AddComponent<engine::Canvas>();
  EXPECT_EQ(SafeArea::GetSafeRect(bare).Min().y, 102.0f);
}

TEST_F(SafeAreaTest, HeaderAndFooterMoveOnceByTheirInset) {
  auto* header = Offset<HeaderOffseter>({0.0f, 500.0f});
  auto* footer = Offset<FooterOffseter>({0.0f, -500.0f});
  // This object has no canvas above it, so its offseter must leave the position alone.
  engine::GameObject* loose = engine.CreateObject("loose");
  loose->GetTransform().SetLocalPosition({0.0f, 500.0f, 0.0f});
  loose->AddComponent<HeaderOffseter>();
  engine.Step(kFrame);
  // The header moves down to about 455.6 and the footer up to about -442.0, each by its own scaled
  // inset.
  EXPECT_NEAR(header->GetTransform().LocalPosition().y, 500.0f - 78.0f * c, 1e-3f);
  EXPECT_NEAR(footer->GetTransform().LocalPosition().y, -500.0f + 102.0f * c, 1e-3f);
  EXPECT_EQ(loose->GetTransform().LocalPosition().y, 500.0f) << "no canvas, no move";
  // The top inset grows to 2436 - (300 + 1800) = 336 pixels after the first step. The header must
  // stay put, which shows that the offset is applied once and not every frame.
  engine::Screen::SetSafeArea({0.0f, 300.0f, 1125.0f, 1800.0f});
  engine.Step(kFrame);
  EXPECT_NEAR(header->GetTransform().LocalPosition().y, 500.0f - 78.0f * c, 1e-3f);
}

TEST_F(SafeAreaTest, RectOffseterShrinksTheChosenSidesOntoTheSafeArea) {
  engine::GameObject* full = MakeUi("full", nullptr, {});
  engine::RectTransform::Of(*full)->SetStretched();
  auto* all = full->AddComponent<RectOffseter>();
  // The sides are chosen before the first step, because the offseter does its work during that
  // step.
  all->top = all->bottom = all->left = all->right = true;

  engine::GameObject* top = MakeUi("top", nullptr, {});
  auto* top_rect = engine::RectTransform::Of(*top);
  top_rect->SetStretched();
  // A pivot on the bottom edge instead of the centre checks that the result does not depend on a
  // centred pivot.
  top_rect->SetPivot({0.5f, 0.0f});
  top->AddComponent<RectOffseter>()->top = true;

  engine.Step(kFrame);
  // ScreenRect is in pixels, so a fully fitted rectangle must give back exactly the safe area set
  // in the fixture.
  const Rect fitted = engine::RectTransform::Of(*full)->ScreenRect();
  EXPECT_NEAR(fitted.x, 30.0f, 0.01f);
  EXPECT_NEAR(fitted.y, 102.0f, 0.01f);
  EXPECT_NEAR(fitted.width, 1065.0f, 0.01f);
  EXPECT_NEAR(fitted.height, 2256.0f, 0.01f);
  const Rect top_only = top_rect->ScreenRect();
  EXPECT_NEAR(top_only.y, 0.0f, 0.01f);
  // Only the top side is cut: 2436 - 78 = 2358. The bottom edge stays at 0 and the width at the
  // full 1125.
  EXPECT_NEAR(top_only.height, 2358.0f, 0.01f);
  EXPECT_NEAR(top_only.width, 1125.0f, 0.01f);
}

TEST_F(SafeAreaTest, FrameFollowsItsParentWithinItsLimitsAndTheEditingPictureGoes) {
  engine::GameObject* parent = MakeUi("parent", nullptr, {640.0f, 1000.0f});
  engine::GameObject* frame = MakeUi("frame", parent, {640.0f, 500.0f});
  frame->AddComponent<common_frame>();
  // The three heights cover the lower limit (1000 gives 1136), the free range (1200 stays 1200)
  // and the upper limit (1500 gives 1386).
  for (const auto& [parent_height, expected] :
       {std::pair{1000.0f, 1136.0f}, {1200.0f, 1200.0f}, {1500.0f, 1386.0f}}) {
    engine::RectTransform::Of(*parent)->SetSizeDelta({640.0f, parent_height});
    engine.Step(kFrame);
    EXPECT_EQ(engine::RectTransform::Of(*frame)->GetRect().height, expected) << parent_height;
  }

  engine::GameObject* outside = engine.CreateObject("outside", canvas_object);
  // The object is off while it is put together, so templateImage is already set when the component
  // becomes active.
  outside->SetActive(false);
  auto* picture = MakeUi("template", outside, {640.0f, 1136.0f})->AddComponent<engine::Image>();
  outside->AddComponent<common_outside>()->templateImage = picture;
  outside->SetActive(true);
  // Checked without stepping a frame: the picture must be gone from the scene, and the weak
  // reference empty, as soon as the object is activated.
  EXPECT_EQ(engine.Find("Canvas/outside/template"), nullptr);
  EXPECT_FALSE(outside->GetComponent<common_outside>()->templateImage);
}

}  // namespace
}  // namespace dobon::ui
