/*
 * Runs a real SDL window against a live engine and checks what comes out at either end. The
 * fixture opens a 320 by 480 window on a virtual display and attaches it to the engine; a test
 * then builds a small canvas, puts SDL events into SDL's queue and steps the engine, whose input
 * phase hands them on. Results are read from the drawn pixels, from the engine's event system and
 * from the window's counts of drawn and kept frames. A pushed event has no effect until the next
 * step.
 */
#include "render/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/button.h"
#include "engine/input_field.h"
#include "render/render_test_support.h"
#include "testing/engine_fixture.h"
#include "testing/virtual_display.h"

namespace dobon::render {
namespace {

using test::Box;
using test::RootCanvas;

// A real window on an Xvfb display of the test's own.
class WindowTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(testing::StartVirtualDisplay(&error)) << error;
    // The screen gets the same size as the window, so one canvas unit is one window pixel and the
    // tests can use the same numbers for boxes, clicks and pixels.
    engine::Screen::SetSize(320, 480);
    WindowOptions options;
    options.width = 320;
    options.height = 480;
    options.software = true;
    window = Window::Open(options, &error);
    ASSERT_NE(window, nullptr) << error;
    window->Attach(engine);
  }
  void TearDown() override {
    window.reset();
    engine::Screen::Reset();
  }
  // SDL's window coordinates run from the upper-left corner.
  void Push(Uint32 type, float x, float y) {
    // Positions are given in the engine's way, from the lower-left corner, and turned over here: y
    // = 130 becomes 480 - 130 = 350 in the window. Any type other than a motion is filled in as a
    // left button event.
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window->Handle());
      e.motion.x = static_cast<int>(x);
      e.motion.y = static_cast<int>(480 - y);
    } else {
      e.button.windowID = SDL_GetWindowID(window->Handle());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<int>(x);
      e.button.y = static_cast<int>(480 - y);
    }
    // SDL copies the event into its queue, so the local may go out of scope before the engine's
    // next step reads it.
    SDL_PushEvent(&e);
  }
  void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->Handle());
    e.window.event = what;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<Window> window;
};

TEST_F(WindowTest, AScreenDrawnInTheWindowReadsBackAndAClickReachesItsButton) {
  engine::GameObject* canvas = RootCanvas(engine, "canvas");
  test::ColorBox(engine, canvas, {0, 0, 320, 480}, {0.1f, 0.2f, 0.4f, 1});
  engine::GameObject* button = Box(engine, canvas, "start", {60, 100, 200, 60});
  button->AddComponent<engine::Image>()->SetColor({1.0f, 0.8f, 0.2f, 1});
  int clicks = 0;
  button->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  auto* label = Box(engine, button, "label", {60, 100, 200, 60})->AddComponent<engine::Text>();
  label->SetText("ゲームスタート");
  label->SetFontSize(28);
  label->SetColor(engine::Color::Black());
  label->SetAlignment(engine::TextAnchor::kMiddleCenter);

  engine.SetPresentHook({});  // drawn by hand below, to read it before it is shown
  engine.Step(kFrame);
  window->Draw(engine);
  const engine::WebImage shot = window->ReadPixels();
  ASSERT_EQ(shot.width, 320);
  ASSERT_EQ(shot.height, 480);
  EXPECT_TRUE(SavePng(shot, testing::ScreenshotPath("window_button")));
  auto at = [&](int x, int y) {  // from the lower-left corner
    // Picture rows run from the top, four bytes to a pixel: at(10, 10) is row 469, so its red byte
    // is at (469 * 320 + 10) * 4 = 600360.
    const std::size_t i = (static_cast<std::size_t>(479 - y) * 320 + x) * 4;
    return std::array<int, 3>{shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]};
  };
  // The colour parts scale to 0..255: 0.1 gives 25.5, rounded to 26, and 0.2 and 0.4 give 51 and
  // 102.
  EXPECT_EQ(at(10, 10), (std::array<int, 3>{26, 51, 102})) << "the background";
  // Five pixels in from the button's lower-left corner, well away from the centred label.
  EXPECT_EQ(at(65, 105), (std::array<int, 3>{255, 204, 51})) << "the button is not background";
  int writing = 0;
  for (int y = 100; y < 160; ++y) {
    // The button's red is 255 and the text is black, so a red below 100 marks a pixel mostly
    // covered by a glyph.
    for (int x = 60; x < 260; ++x) writing += at(x, y)[0] < 100;
  }
  EXPECT_GT(writing, 200) << "the label's glyphs";
  window->Show();

  // Frames are presented again from here on, in place of the empty hook set above.
  engine.SetPresentHook([&] { window->Present(engine); });
  Push(SDL_MOUSEBUTTONDOWN, 100, 130);
  // The release is one pixel off the press, which still has to count as a click.
  Push(SDL_MOUSEBUTTONUP, 101, 131);
  engine.Step(kFrame);
  EXPECT_EQ(clicks, 1);
  Push(SDL_MOUSEBUTTONDOWN, 10, 10);  // on the background
  Push(SDL_MOUSEBUTTONUP, 10, 10);
  engine.Step(kFrame);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, ADragMovesThePointerAndTypedTextGoesToTheSelectedField) {
  engine::GameObject* canvas = RootCanvas(engine, "canvas");
  engine::GameObject* field = Box(engine, canvas, "name", {20, 300, 280, 50});
  field->AddComponent<engine::Image>();
  auto* input = field->AddComponent<engine::InputField>();
  engine.Step(kFrame);

  // Inside the field, which spans x 20 to 300 and y 300 to 350.
  Push(SDL_MOUSEBUTTONDOWN, 100, 320);
  Push(SDL_MOUSEBUTTONUP, 100, 320);
  engine.Step(kFrame);
  ASSERT_EQ(engine.Events().Selected(), field);
  EXPECT_TRUE(SDL_IsTextInputActive()) << "typing is on while a field is selected";
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = SDL_GetWindowID(window->Handle());
  // The event holds its text in a fixed array, so the copy is bounded; the three kana take nine
  // bytes of UTF-8 and a closing zero.
  std::snprintf(text.text.text, sizeof(text.text.text), "%s", "ドボン");
  SDL_PushEvent(&text);
  engine.Step(kFrame);
  EXPECT_EQ(input->GetText(), "ドボン");

  // This press is below the field, so it also takes the selection away, which the last check
  // relies on. Press and move are read in one step, and the pointer must end at the later
  // position.
  Push(SDL_MOUSEBUTTONDOWN, 100, 100);
  Push(SDL_MOUSEMOTION, 150, 60);
  engine.Step(kFrame);
  EXPECT_TRUE(engine.Events().PrimaryPointerHeld());
  // The tolerance of one accepts either the edge or the centre of the window pixel.
  EXPECT_NEAR(engine.Events().PrimaryPointerPosition().x, 150.5f, 1.0f);
  EXPECT_NEAR(engine.Events().PrimaryPointerPosition().y, 60.0f, 1.0f);
  Push(SDL_MOUSEBUTTONUP, 150, 60);
  engine.Step(kFrame);
  EXPECT_FALSE(engine.Events().PrimaryPointerHeld());
  EXPECT_FALSE(SDL_IsTextInputActive()) << "off again once the field lost the selection";
}

// An idle screen is drawn once and then left as it is; any change to what it paints, and an
// uncovered window, are drawn again.
TEST_F(WindowTest, UnchangedFramesAreNotDrawnAgain) {
  engine::GameObject* canvas = RootCanvas(engine, "canvas");
  test::ColorBox(engine, canvas, {0, 0, 320, 480}, {0.1f, 0.2f, 0.4f, 1});
  engine::Image* box = test::ColorBox(engine, canvas, {60, 100, 100, 100}, {1, 0, 0, 1});
  auto* label = Box(engine, canvas, "label", {60, 300, 200, 60})->AddComponent<engine::Text>();
  label->SetText("待機中");
  // Steps n frames and returns how many of them were really drawn; a frame left as it was does not
  // count.
  auto frames = [&](int n) {
    const std::uint64_t drawn = window->FramesDrawn();
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
    return window->FramesDrawn() - drawn;
  };
  engine.Step(kFrame);  // the display's own events for the new window, as in the test below
  // Gives the display time to send its events, so that the next step takes them in and a late one
  // does not force a redraw during the count.
  SDL_Delay(50);
  engine.Step(kFrame);
  EXPECT_EQ(frames(10), 0u) << "nothing changed";

  box->SetColor({0, 1, 0, 1});
  EXPECT_EQ(frames(1), 1u) << "a colour";
  box->GetRectTransform()->SetAnchoredPosition({61, 100});
  EXPECT_EQ(frames(1), 1u) << "a move";
  label->SetText("対戦中");
  EXPECT_EQ(frames(1), 1u) << "a text";
  box->Owner().SetActive(false);
  EXPECT_EQ(frames(1), 1u) << "a hidden box";
  EXPECT_EQ(frames(5), 0u);

  // Nothing on the canvas has changed, so only the event itself can cause this redraw.
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  EXPECT_EQ(frames(1), 1u) << "an uncovered window";
  // The two idle runs kept 10 and 5 frames; the check asks for more than those 15.
  EXPECT_GT(window->FramesKept(), 15u);
}

TEST_F(WindowTest, FocusGoesToItsHandlerAndClosingQuits) {
  std::vector<bool> focus;
  window->SetFocusHandler([&](bool focused) { focus.push_back(focused); });
  engine.Step(kFrame);  // the display's own focus events for the new window
  SDL_Delay(50);
  engine.Step(kFrame);
  // Drops what the real display reported, leaving only the two events pushed below.
  focus.clear();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  engine.Step(kFrame);
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));

  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  engine::RunOptions run;
  // A bound in case the close were ignored: the run would then stop at 1000 frames and fail the
  // check instead of hanging.
  run.max_frames = 1000;
  EXPECT_LT(engine.Run(run), 10u) << "the close ends the run";
}

}  // namespace
}  // namespace dobon::render
