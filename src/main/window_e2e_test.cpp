// The app in a real window on a display of the test's own: what the start-up shows is drawn
// and read back as pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/loaded_sprites.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "net/api/client.h"
#include "screen_window.h"
#include "shell/title_scene.h"
#include "testing/app/test_app.h"
#include "testing/test_game_server.h"
#include "testing/virtual_display.h"
#include "ui/menu_popup.h"

namespace dobon {
namespace {

using testing::TestApp;

// The company's logo does not ship: it stands as a dark framed panel, never showing its
// sprite's name; the game's logo is the app's own wordmark, light on a dark backdrop.
TEST(AppInAWindow, TheSplashShowsTheGamesWordmarkAndStandsInForTheCompanysLogo) {
  std::string error;
  ASSERT_TRUE(testing::StartVirtualDisplay(&error)) << error;
  // SDL reads this variable when its audio starts, so it is set before the app does. The dummy
  // driver plays to nothing, which lets the test run on a machine without a sound device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TestApp app;
  ASSERT_TRUE(app.Start());
  auto presentation = app_main::OpenScreenWindow(app.engine(), &error);
  ASSERT_NE(presentation, nullptr) << error;
  render::Window& window = presentation->GetWindow();
  app.StepSeconds(1.0);  // the curtain opens on the first logo
  ASSERT_EQ(app.ActiveScene(), "splash");

  // The same Image shows both logos in turn: only its sprite changes, so this pointer serves for
  // the whole test.
  auto* logo = app.Get<engine::Image>("Canvas/Splash/Logo");
  ASSERT_NE(logo, nullptr);
  // Light and dark pixels across the logo's middle, and the brightness just inside its frame.
  struct Look {
    int light = 0, dark = 0, inside = 0;
  };
  auto look = [&](const std::string& name) {
    const engine::Rect rect = logo->Owner().GetComponent<engine::RectTransform>()->ScreenRect();
    // The pixels are read between Draw and Show, so they belong to the frame just drawn.
    window.Draw(app.engine());
    const engine::WebImage shot = window.ReadPixels();
    window.Show();
    EXPECT_TRUE(render::SavePng(shot, testing::ScreenshotPath(name)));
    auto brightness = [&](int x, int y) {
      // Rectangles count y upwards from the bottom, while the image's rows run from the top, so y
      // is flipped. In a shot 100 wide and 50 high, the point (3, 0) lies in row 49 and starts at
      // (49 * 100 + 3) * 4 = 19612, with four values to a pixel.
      const std::size_t i = (static_cast<std::size_t>(shot.height - 1 - y) * shot.width +
                             static_cast<std::size_t>(x)) *
                            4;
      // With 8-bit channels the sum runs from 0 for black to 765 for white. Above 600 means an
      // average over 200 a channel, and below 200 an average under 67.
      return shot.rgba[i] + shot.rgba[i + 1] + shot.rgba[i + 2];
    };
    Look out;
    out.inside = brightness(static_cast<int>(rect.x) + 8, static_cast<int>(rect.y) + 8);
    const int cy = static_cast<int>(rect.Center().y);
    // A band of 25 rows about the middle, kept 8 pixels from either side so that the frame's own
    // colour is not counted.
    for (int y = cy - 12; y <= cy + 12; ++y) {
      for (int x = static_cast<int>(rect.x) + 8; x < static_cast<int>(rect.x + rect.width) - 8;
           ++x) {
        out.light += brightness(x, y) > 600;
        out.dark += brightness(x, y) < 200;
      }
    }
    return out;
  };
  ASSERT_EQ(logo->Sprite(), "splash/logo_company");
  const Look company = look("splash");
  EXPECT_LT(company.inside, 200) << "a dark panel";
  EXPECT_EQ(company.light, 0) << "no sprite name written on it";
  // The wait ends on the frame the sprite changes, and the further second keeps the shot from
  // being taken at the moment of the switch.
  ASSERT_TRUE(app.RunUntil([&] { return logo->Sprite() == "splash/logo_game"; }, 10.0));
  app.StepSeconds(1.0);
  EXPECT_NE(engine::LoadedSprites::Find(logo->Sprite()), nullptr) << "a picture of our own";
  const Look game = look("splash_game");
  EXPECT_LT(game.inside, 200);
  EXPECT_GT(game.light, 30) << "the game's name";
  // The window was obtained from the presentation, so the reference to it must not be used after
  // this.
  presentation.reset();
  unsetenv("SDL_AUDIODRIVER");
}

TEST(AppInAWindow, TheTitlePageIsDrawnAndAClickOnItsButtonReachesIt) {
  std::string error;
  ASSERT_TRUE(testing::StartVirtualDisplay(&error)) << error;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TestApp app;
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
  app.StepSeconds(2.0);  // the curtain opens on the title page
  auto presentation = app_main::OpenScreenWindow(app.engine(), &error);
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
    // The first button to pass every test is kept, since later ones fail on `!button`. The width
    // test leaves out areas as wide as the screen. The ray may strike a child of the button, such
    // as its caption, and that still counts as the button being on top; a null hit is ruled out
    // before it is dereferenced.
    if (!button && b->IsInteractable() && image && image->GetColor().a > 0.0f &&
        r.width < engine::Screen::Width() && hit &&
        (hit == &b->Owner() || hit->IsChildOf(&b->Owner()))) {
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
    // Packs the colour into one number so that two pixels compare with a single test: 255, 128, 0
    // becomes 0xFF8000. Alpha is left out.
    return (shot.rgba[i] << 16) | (shot.rgba[i + 1] << 8) | shot.rgba[i + 2];
  };
  // The button's rectangle is drawn apart from what lies around it.
  int differs = 0;
  // At a quarter, half and three quarters of the width, a pixel just inside the lower edge is
  // compared with one 3 below it. One differing pair is enough. The clamp to 0 matters for a
  // button at the screen's bottom, as a negative y would index past the last row.
  for (float dx : {rect.width * 0.25f, rect.width * 0.5f, rect.width * 0.75f}) {
    const float x = rect.x + dx;
    differs += pixel(x, rect.y + 2) != pixel(x, std::max(0.0f, rect.y - 3));
  }
  EXPECT_GT(differs, 0) << "the button at " << rect.x << "," << rect.y << " is not drawn";

  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  const engine::Vec2 c = rect.Center();
  // A click takes a press and then a release, in that order. Both are queued before the single
  // frame below, which has to handle the pair and report exactly one click.
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window.Handle());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(c.x);
    // SDL counts mouse y from the top of the window, the engine from the bottom: on a screen 720
    // high, a centre at 100 is sent as 620.
    e.button.y = engine::Screen::Height() - static_cast<int>(c.y);
    SDL_PushEvent(&e);
  }
  app.StepFrames(1);
  EXPECT_EQ(clicks, 1);
  presentation.reset();
  unsetenv("SDL_AUDIODRIVER");
}

// A shot of the window and its pixels, counted from the lower-left corner.
struct Shot {
  engine::WebImage image;
  // Nothing is checked against the image's bounds, so callers must pass a point that lies inside
  // the shot.
  int Brightness(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(image.height - 1 - y) * image.width +
                           static_cast<std::size_t>(x)) *
                          4;
    return image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2];
  }
  // Pixels of the object's rectangle, shrunk by `inset`, for which `test` holds.
  template <class Test>
  int Count(const engine::GameObject& object, float inset, Test test) const {
    // The rectangle is the object's present one, not that of the moment of the shot. Counts
    // therefore have to be made before the app is stepped on and the object may have moved.
    const engine::Rect r = object.GetComponent<engine::RectTransform>()->ScreenRect();
    int n = 0;
    // The upper ends are exclusive: x = 10, width 100 and inset 8 cover columns 18 to 101. A
    // rectangle no larger than twice the inset gives no pixels and a count of 0.
    for (int y = static_cast<int>(r.y + inset); y < static_cast<int>(r.y + r.height - inset); ++y) {
      for (int x = static_cast<int>(r.x + inset); x < static_cast<int>(r.x + r.width - inset);
           ++x) {
        const std::size_t i =
            (static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4;
        n += test(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
      }
    }
    return n;
  }
};

// The home page and the gacha page of a new player, drawn without any of the game's pictures:
// the buttons say what they do, the footer lights the page shown, the numbers show digits.
TEST(AppInAWindow, TheHomeAndGachaPagesReadWithoutTheGamesPictures) {
  std::string error;
  ASSERT_TRUE(testing::StartVirtualDisplay(&error)) << error;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Declared before the app, so it is destroyed after it and outlives whatever the app still holds
  // of it.
  testing::TestGameServer server(3);
  TestApp app;
  app.UseGameServer(server);
  ASSERT_TRUE(app.Start());
  auto presentation = app_main::OpenScreenWindow(app.engine(), &error);
  ASSERT_NE(presentation, nullptr) << error;
  render::Window& window = presentation->GetWindow();
  auto shoot = [&](const std::string& name) {
    window.Draw(app.engine());
    Shot shot{window.ReadPixels()};
    window.Show();
    EXPECT_TRUE(render::SavePng(shot.image, testing::ScreenshotPath(name)));
    return shot;
  };
  ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
  api::Client& client = *api::Client::Instance();
  using R = api::RESULTTYPE;
  // The new player is made in steps, a device key, then a user, then the login. Each must succeed
  // before the next is sent, and a failure ends the test here.
  ASSERT_EQ(app.RunCommand([&](auto cb) { return client.CreateDeviceKey(cb); }), R::SUCCESS);
  ASSERT_EQ(app.RunCommand([&](auto cb) { return client.CreateUser("player", cb); }), R::SUCCESS);
  int code = 0;
  ASSERT_EQ(app.RunCommand([&](auto cb) { return client.Login(code, cb); }), R::SUCCESS);
  shell::TitleScene::Instance()->ShowHome();
  app.StepSeconds(2.0);
  // Popups opened over the home page would cover what is measured below, so they are closed and
  // given a second to go.
  ui::MenuPopup::Instance()->CloseAll();
  app.StepSeconds(1.0);

  const Shot home = shoot("home_page");
  auto light = [](int r, int g, int b) { return r + g + b > 600; };
  // Strong red and green with little blue, a yellow: 255, 200, 60 passes, while white fails on its
  // blue.
  auto accent = [](int r, int g, int b) { return r > 200 && g > 150 && b < 120; };
  engine::GameObject* start = app.Find("Canvas/TitleScene/Home/btnGameStart");
  ASSERT_NE(start, nullptr);
  EXPECT_GT(home.Count(*start, 8, light), 100) << "the start button's caption";
  // The test that always holds counts the whole area, which makes the limit a share of the
  // button's size. A 200 by 60 button has 184 * 44 = 8096 pixels inside the inset, so fewer than
  // 2024 may be bright.
  EXPECT_LT(home.Count(*start, 8, [](int r, int g, int b) { return r + g + b > 450; }),
            home.Count(*start, 8, [](int, int, int) { return true; }) / 4)
      << "light writing on a dark button, not a light box";
  const std::string footer = "Canvas/TitleScene/Common_footer/";
  EXPECT_GT(home.Count(*app.Find(footer + "btnHome"), 3, accent), 200) << "the page shown";
  // Exactly none, so the accent marks one of these two buttons and not both; after the tap below
  // it has to show on the gacha button.
  EXPECT_EQ(home.Count(*app.Find(footer + "btnGacha"), 3, accent), 0);
  engine::GameObject* level = app.Find("Canvas/TitleScene/Home/btnIntimacy/imgIntimacy");
  ASSERT_NE(level, nullptr);
  // Checked first because the next line takes child 0.
  ASSERT_GT(level->ChildCount(), 0u) << "the level's digits";
  const engine::GameObject& digit = *level->Child(0);
  EXPECT_NE(engine::LoadedSprites::Find(digit.GetComponent<engine::Image>()->Sprite()), nullptr);
  EXPECT_GT(home.Count(digit, 0, light), 40) << "drawn";

  // The gacha page: a row's two draw buttons read differently.
  ASSERT_TRUE(app.Tap(footer + "btnGacha"));
  app.StepSeconds(3.0);
  const Shot gacha = shoot("gacha_page");
  EXPECT_GT(gacha.Count(*app.Find(footer + "btnGacha"), 3, accent), 200);
  engine::GameObject* row = app.Find("Canvas/TitleScene/Gacha/List/Content/GachaItem");
  ASSERT_NE(row, nullptr);
  // Both buttons are looked up under the path of the same row, so the pair compared belongs
  // together.
  engine::GameObject* single = app.Find(testing::TestApp::PathOf(*row) + "/single_Coin/btn");
  engine::GameObject* multi = app.Find(testing::TestApp::PathOf(*row) + "/multi/btn");
  ASSERT_TRUE(single && multi);
  const engine::Rect a = single->GetComponent<engine::RectTransform>()->ScreenRect();
  const engine::Rect b = multi->GetComponent<engine::RectTransform>()->ScreenRect();
  int differ = 0;
  for (int dy = 4; dy < static_cast<int>(a.height) - 4; ++dy) {
    for (int dx = 4; dx < static_cast<int>(a.width) - 4; ++dx) {
      // Compares points at the same offset from each button's lower-left corner, so the buttons'
      // different places do not matter: with corners at x = 100 and 300, dx = 10 sets column 110
      // against 310. The area walked is the first button's, less 4 pixels at each edge.
      differ += gacha.Brightness(static_cast<int>(a.x) + dx, static_cast<int>(a.y) + dy) !=
                gacha.Brightness(static_cast<int>(b.x) + dx, static_cast<int>(b.y) + dy);
    }
  }
  EXPECT_GT(differ, 200) << "the draw buttons can be told apart";
  presentation.reset();
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace dobon
