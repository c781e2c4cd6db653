/*
 * Runs the camera fit in a small scene, with a simulated finger on a touch pad that covers the
 * canvas. The tests change the screen or the finger, step the engine so that the update runs, and
 * then read the camera and the canvas scaler.
 */
#include "ui/camera_setting.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/canvas_scaler.h"
#include "engine/image.h"
#include "testing/ui_fixture.h"
#include "ui/touch_input.h"

namespace dobon::ui {
namespace {

using engine::Vec3;

// The match table's camera with a full-screen touch pad over it.
class CameraSettingTest : public testing::UiFixture {
 protected:
  CameraSettingTest() {
    engine::Screen::SetSize(1080, 2160);
    scaler = canvas_object->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::kScaleWithScreenSize);
    engine::GameObject* pad = engine.CreateObject("pad", canvas_object);
    engine::RectTransform::Of(*pad)->SetStretched();
    pad->AddComponent<engine::Image>();

    engine::GameObject* eye = engine.CreateObject("camera");
    // Kept inactive until its references are set, so that Start finds the canvas and the touch
    // input when the object is switched on.
    eye->SetActive(false);
    eye->GetTransform().SetLocalPosition({1.0f, 2.0f, -10.0f});
    camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    setting = eye->AddComponent<CameraSetting>();
    setting->canvas = canvas;
    setting->touchInput = pad->AddComponent<TouchInput>();
    eye->SetActive(true);
    // One frame lets the component start and do its first layout before a test looks at it.
    engine.Step(kFrame);
  }

  // The distance from the resting position set in the constructor; 0 means that the view is fully
  // back.
  float DistanceFromHome() const {
    const Vec3 p = camera->GetTransform().LocalPosition() - Vec3{1.0f, 2.0f, -10.0f};
    return std::hypot(p.x, p.y, p.z);
  }

  engine::CanvasScaler* scaler = nullptr;
  engine::Camera* camera = nullptr;
  CameraSetting* setting = nullptr;
};

TEST_F(CameraSettingTest, ViewWidensOnTallScreensAndTheCanvasMatchesTheNarrowerSide) {
  struct Case {
    int width;
    int height;
    float size;
    float match;
  };
  // The tall screen widens the view, 9:16 is the border case that still matches the width, and the
  // tablet is capped and matches the height.
  const Case cases[] = {
      {1080, 2160, 0.81f, 0.0f},  // 1:2, taller than 9:16
      {1080, 1920, 0.72f, 0.0f},  // 9:16
      {1536, 2048, 0.72f, 1.0f},  // 3:4 tablet
  };
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    // The new size is only noticed in an update, so a frame must pass before the checks.
    engine.Step(kFrame);
    EXPECT_NEAR(camera->OrthographicSize(), c.size, 1e-4f) << c.width << " x " << c.height;
    EXPECT_EQ(scaler->MatchWidthOrHeight(), c.match) << c.width << " x " << c.height;
  }
}

TEST_F(CameraSettingTest, DragPullsTheViewAgainstTheFingerAndItSpringsBack) {
  finger.Press({100.0f, 1080.0f});
  engine.Step(kFrame);
  finger.MoveTo({110.0f, 1080.0f});  // the drag begins here
  engine.Step(kFrame);
  // The finger ends about 800 pixels from where it began, twice the limit, so the stored drag must
  // be cut to 400.
  finger.MoveTo({910.0f, 1080.0f});
  engine.Step(kFrame);
  EXPECT_TRUE(setting->dragging());
  EXPECT_TRUE(engine::ApproxEqual(setting->drag(), {400.0f, 0.0f}));
  StepFrames(10);  // held: no spring while the finger is down
  // The resting x of 1.0 less 400 / 2000 is 0.8; y has no drag and stays.
  EXPECT_TRUE(engine::ApproxEqual(camera->GetTransform().LocalPosition(), {0.8f, 2.0f, -10.0f}));
  // The 0.81 is the resting size on the fixture's 1:2 screen, and the full drag takes about 0.286
  // from it.
  EXPECT_NEAR(camera->OrthographicSize(), 0.81f - 400.0f / 1400.0f, 1e-4f);

  finger.Release();
  float last = DistanceFromHome();
  for (int frame = 0; frame < 60; ++frame) {
    engine.Step(kFrame);
    // Each frame must bring the view strictly closer, which rules out both a standstill and a
    // swing past the resting place.
    EXPECT_LT(DistanceFromHome(), last) << "frame " << frame;
    last = DistanceFromHome();
  }
  // The spring takes a share of what is left, so it nears the resting place without a last step
  // onto it; hence a tolerance and not equality.
  EXPECT_LT(last, 1e-3f);
  EXPECT_NEAR(camera->OrthographicSize(), 0.81f, 1e-3f);
}

}  // namespace
}  // namespace dobon::ui
