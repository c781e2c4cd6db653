// The app in a real window on a display of the test's own: what the start-up shows is drawn
// and read back as pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/button.h"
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

TEST(AppInAWindow, TheTitlePageIsDrawnAndAClickOnItsButtonReachesIt) {
  std::string error;
  ASSERT_TRUE(testing::StartVirtualDisplay(&error)) << error;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TestApp app;
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
  app.StepSeconds(2.0);  // the curtain opens on the title page
  render::WindowOptions options;
  options.width = engine::Screen::Width();
  options.height = engine::Screen::Height();
  options.software = true;
  auto presentation = app_main::Presentation::Open(app.engine(), options, {}, &error);
  ASSERT_NE(presentation, nullptr) << error;
  render::Window& window = presentation->GetWindow();

  // A button of the title page a player sees and can press now: drawn, and on top at its
  // centre (the page's tap-anywhere area is an invisible one).
  engine::Button* button = nullptr;
  for (engine::Button* b :
       app.Find("Canvas/TitleScene/Title")->GetComponentsInChildren<engine::Button>()) {
    const engine::Rect r = b->Owner().GetComponent<engine::RectTransform>()->ScreenRect();
    const auto* image = b->Owner().GetComponent<engine::Image>();
    engine::GameObject* hit = app.engine().Events().Raycast(r.Center());
    if (!button && b->IsInteractable() && image && image->GetColor().a > 0.0f &&
        r.width < options.width && hit && (hit == &b->Owner() || hit->IsChildOf(&b->Owner()))) {
      button = b;
    }
  }
  ASSERT_NE(button, nullptr);
  const engine::Rect rect = button->Owner().GetComponent<engine::RectTransform>()->ScreenRect();

  window.Draw(app.engine());
  const engine::WebImage shot = window.ReadPixels();
  window.Show();
  EXPECT_TRUE(render::SavePng(shot, testing::ScreenshotPath("title_page")));
  auto pixel = [&](float x, float y) {
    const std::size_t i = (static_cast<std::size_t>(shot.height - 1 - static_cast<int>(y)) *
                               static_cast<std::size_t>(shot.width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return (shot.rgba[i] << 16) | (shot.rgba[i + 1] << 8) | shot.rgba[i + 2];
  };
  // The button's rectangle is drawn apart from what lies around it.
  int differs = 0;
  for (float dx : {rect.width * 0.25f, rect.width * 0.5f, rect.width * 0.75f}) {
    const float x = rect.x + dx;
    differs += pixel(x, rect.y + 2) != pixel(x, std::max(0.0f, rect.y - 3));
  }
  EXPECT_GT(differs, 0) << "the button at " << rect.x << "," << rect.y << " is not drawn";

  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  const engine::Vec2 c = rect.Center();
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window.Handle());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(c.x);
    e.button.y = options.height - static_cast<int>(c.y);
    SDL_PushEvent(&e);
  }
  app.StepFrames(1);
  EXPECT_EQ(clicks, 1);
  presentation.reset();
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace dobon
