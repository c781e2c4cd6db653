// The app in a real window on a display of the test's own: what the start-up shows is drawn
// and read back as pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "presentation.h"
#include "testing/app/test_app.h"
#include "testing/virtual_display.h"

namespace dobon {
namespace {

using testing::TestApp;

TEST(AppInAWindow, TheSplashIsDrawnWithItsLogoNamedWhileItsPictureIsMissing) {
  std::string error;
  ASSERT_TRUE(testing::StartVirtualDisplay(&error)) << error;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TestApp app;
  ASSERT_TRUE(app.Start());
  render::WindowOptions options;
  options.width = engine::Screen::Width();
  options.height = engine::Screen::Height();
  options.software = true;
  auto presentation = app_main::Presentation::Open(app.engine(), options, {}, &error);
  ASSERT_NE(presentation, nullptr) << error;
  render::Window& window = presentation->GetWindow();
  app.StepSeconds(1.0);  // the curtain opens on the first logo
  ASSERT_EQ(app.ActiveScene(), "splash");

  auto* logo = app.Get<engine::Image>("Canvas/Splash/Logo");
  ASSERT_NE(logo, nullptr);
  ASSERT_FALSE(logo->Sprite().empty());
  const engine::Rect rect = logo->Owner().GetComponent<engine::RectTransform>()->ScreenRect();
  window.Draw(app.engine());
  const engine::WebImage shot = window.ReadPixels();
  window.Show();
  ASSERT_EQ(shot.width, options.width);
  ASSERT_EQ(shot.height, options.height);
  EXPECT_TRUE(render::SavePng(shot, testing::ScreenshotPath("splash")));
  auto brightness = [&](int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(shot.height - 1 - y) * shot.width + static_cast<std::size_t>(x)) *
        4;
    return shot.rgba[i] + shot.rgba[i + 1] + shot.rgba[i + 2];
  };
  const int cy = static_cast<int>(rect.Center().y);
  // A light placeholder box where the logo is, with its name written dark across it.
  EXPECT_GT(brightness(static_cast<int>(rect.x) + 4, static_cast<int>(rect.y) + 4), 380);
  int writing = 0;
  for (int y = cy - 10; y <= cy + 10; ++y) {
    for (int x = static_cast<int>(rect.x) + 4; x < static_cast<int>(rect.x + rect.width) - 4; ++x)
      writing += brightness(x, y) < 200;
  }
  EXPECT_GT(writing, 30) << "the logo's sprite name is written on its box";
}

}  // namespace
}  // namespace dobon
