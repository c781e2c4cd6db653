#include "engine/camera.h"

#include <gtest/gtest.h>

#include "engine/screen.h"
#include "testing/engine_fixture.h"

namespace dobon::engine {
namespace {

class CameraTest : public testing::EngineFixture {
 protected:
  CameraTest() {
    Screen::SetSize(1000, 500);
    camera = engine.CreateObject("camera")->AddComponent<Camera>();
    camera->GetTransform().SetLocalPosition({1.0f, 2.0f, -10.0f});
  }
  ~CameraTest() override { Screen::Reset(); }

  Camera* camera = nullptr;
};

TEST_F(CameraTest, OrthographicViewSpansItsSizeAndTheScreensAspect) {
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(3.0f);
  EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
  EXPECT_TRUE(ApproxEqual(camera->ScreenToWorldPoint({500.0f, 250.0f, 4.0f}), {1.0f, 2.0f, -6.0f}));
  // The upper-right corner: half the height is the size, half the width size x aspect.
  EXPECT_TRUE(
      ApproxEqual(camera->ScreenToWorldPoint({1000.0f, 500.0f, 0.0f}), {7.0f, 5.0f, -10.0f}));
  EXPECT_TRUE(ApproxEqual(camera->WorldToScreenPoint({-5.0f, -1.0f, 0.0f}), {0.0f, 0.0f, 10.0f}));

  camera->SetAspect(1.0f);
  EXPECT_TRUE(
      ApproxEqual(camera->ScreenToWorldPoint({1000.0f, 500.0f, 0.0f}), {4.0f, 5.0f, -10.0f}));
  camera->SetAspect(-3.0f);
  EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
}

TEST_F(CameraTest, PerspectiveViewWidensWithDistanceAndConversionsRoundTrip) {
  camera->SetFieldOfView(90.0f);  // half the height equals the distance
  EXPECT_TRUE(ApproxEqual(camera->ScreenToWorldPoint({500.0f, 500.0f, 5.0f}), {1.0f, 7.0f, -5.0f}));
  // Turned to look along -x: the screen's right is the world's +z.
  camera->GetTransform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
  EXPECT_TRUE(
      ApproxEqual(camera->ScreenToWorldPoint({1000.0f, 250.0f, 1.0f}), {0.0f, 2.0f, -8.0f}));
  for (const Vec3 screen : {Vec3{10.0f, 20.0f, 3.0f}, Vec3{900.0f, 480.0f, 50.0f}}) {
    EXPECT_TRUE(
        ApproxEqual(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen, 1e-2f));
  }
  // On the camera's own plane a perspective view has no size; it reads the centre.
  EXPECT_TRUE(
      ApproxEqual(camera->WorldToScreenPoint({1.0f, 3.0f, -10.0f}), {500.0f, 250.0f, 0.0f}));
}

}  // namespace
}  // namespace dobon::engine
