/*
 * Lays out small scenes on a 200 by 100 canvas, runs the camera over them and compares its
 * findings, written as "object check", with what the layout should give. The fixture keeps the
 * screen, the camera and the root canvas at one size, and its helpers add pictures, labels and
 * buttons under a chosen parent. A test builds its objects, calls Found, which steps a frame and
 * runs the check, and then looks at the strings. Tests with several cases destroy each case's
 * subtree and step once more before building the next.
 */
#include "testing/tour/screen_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/builtin_resources.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/rect_mask_2d.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "render/render_test_support.h"
#include "testing/engine_fixture.h"

namespace dobon::testing {
namespace {

using engine::Color;
using engine::GameObject;
using render::test::Box;
using render::test::RootCanvas;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// The camera member is built before the constructor body sets the screen size, so its own 200 by
// 100 has to be kept equal to the sizes below by hand.
class ScreenCameraTest : public EngineFixture {
 protected:
  ScreenCameraTest() { engine::Screen::SetSize(200, 100); }
  ~ScreenCameraTest() override { engine::Screen::Reset(); }
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test meets a null root.
    ASSERT_TRUE(camera.Ready()) << camera.error();
    root = RootCanvas(engine, "Canvas");
    engine::RectTransform::Of(*root)->SetSizeDelta({200, 100});
  }

  // An image showing a picture of one colour (a picture, so that it is drawn as it is).
  engine::Image* Panel(GameObject* parent, engine::Rect at, Color color) {
    // The same colour gives the same name again: white is tour_test_255_255, and a grey of 0.8 is
    // tour_test_204_204.
    const std::string name = "tour_test_" + std::to_string(static_cast<int>(color.r * 255)) + "_" +
                             std::to_string(static_cast<int>(color.g * 255));
    engine::WebImage picture{4, 4, {}};
    // 4 by 4 pixels of four bytes each, always opaque: the alpha of the colour is not used.
    for (int i = 0; i < 16; ++i)
      picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(color.r * 255),
                                               static_cast<std::uint8_t>(color.g * 255),
                                               static_cast<std::uint8_t>(color.b * 255), 255});
    EXPECT_TRUE(engine::BuiltinResources::RegisterPicture(name, std::move(picture)));
    auto* image = Box(engine, parent, "Panel", at)->AddComponent<engine::Image>();
    image->SetSprite(name);
    return image;
  }
  engine::Text* Label(GameObject* parent, engine::Rect at, std::string text, Color color) {
    auto* label = Box(engine, parent, "Label", at)->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(16);
    label->SetColor(color);
    return label;
  }
  // The label gets the control's own rectangle because rectangles here are places on the canvas,
  // not offsets from the parent. White on black keeps the label from adding a contrast finding to
  // tests about touch.
  GameObject* Control(GameObject* parent, std::string name, engine::Rect at) {
    GameObject* object = Box(engine, parent, std::move(name), at);
    object->AddComponent<engine::Image>()->SetColor(kBlack);
    object->AddComponent<engine::Button>();
    Label(object, at, "押す", kWhite)->SetFontSize(10);
    return object;
  }
  // "object check" of every finding.
  std::vector<std::string> Found(const std::vector<std::string>& reports = {}) {
    StepFrames(1);
    std::vector<std::string> out;
    for (const Finding& f : camera.Check(engine, "screen", reports))
      out.push_back(f.object + " " + f.check);
    return out;
  }

  ScreenCamera camera{200, 100};
  GameObject* root = nullptr;
};

TEST_F(ScreenCameraTest, TextsNeedContrastWithWhatLiesUnderThemAndMustNotBeDrawnOver) {
  struct Case {
    const char* name;
    Color box, text;
    bool coveredLater;
    bool fails;
  } cases[] = {
      {"black on white", kWhite, kBlack, false, false},
      {"white on white", kWhite, kWhite, false, true},
      {"light grey on white", kWhite, {0.8f, 0.8f, 0.8f, 1}, false, true},
      {"white on black, then covered", kBlack, kWhite, true, true},
  };
  // Light grey fails by a wide margin: 0.8 has a luminance of about 0.60, so against white it
  // gives (1 + 0.05) / (0.60 + 0.05), about 1.6, where 4.5 is needed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* panel = Box(engine, root, "Panel", {0, 0, 200, 100});
    Panel(panel, {10, 10, 180, 80}, c.box);
    Label(panel, {20, 30, 160, 40}, "テキスト", c.text);
    // A later sibling is drawn on top, so this second panel hides writing that had full contrast
    // when it was drawn.
    if (c.coveredLater) Panel(panel, {10, 10, 180, 80}, c.box);
    const std::vector<std::string> found = Found();
    const std::vector<std::string> expected =
        c.fails ? std::vector<std::string>{"Canvas/Panel/Label contrast"}
                : std::vector<std::string>{};
    EXPECT_EQ(found, expected);
    engine.Destroy(panel);
    StepFrames(1);
  }
}

TEST_F(ScreenCameraTest, TextsMustStayInTheirBoxes) {
  Panel(root, {0, 0, 200, 100}, kWhite);
  Box(engine, root, "Fits", {10, 60, 180, 30})->AddComponent<engine::Text>();
  Label(root, {10, 60, 180, 30}, "短い", kBlack);
  // Wrapped into lines that run down past the box.
  Label(root, {10, 30, 60, 20}, "長い文章は箱に収まらずに下へはみ出してしまう", kBlack);

  // Both labels have the path Canvas/Label, so a count of exactly one shows that the long text was
  // flagged and the short one was not.
  const std::vector<std::string> found = Found();
  EXPECT_EQ(std::count(found.begin(), found.end(), "Canvas/Label overflow"), 1)
      << ::testing::PrintToString(found);
}

TEST_F(ScreenCameraTest, TouchTargetsMustNotOverlapInPartNorLieOffTheScreen) {
  // A button inside a larger one is a deliberate layer; two that overlap in part are not.
  Control(root, "Row", {0, 0, 120, 40});
  // Inner spans x 80 to 110 and y 10 to 30, wholly inside Row, so it counts as a layer.
  Control(root, "Inner", {80, 10, 30, 20});
  // Left ends at x 170 and Right starts at 160, which leaves a strip 10 wide in both. The pair is
  // reported once, under Left.
  Control(root, "Left", {130, 0, 40, 40});
  Control(root, "Right", {160, 0, 40, 40});
  // Half off the screen, and the same kind of row in a list that can scroll it into view.
  Control(root, "Outside", {150, 60, 100, 30});
  GameObject* list = Box(engine, root, "List", {0, 50, 100, 50});
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  GameObject* content = Box(engine, list, "Content", {0, -150, 100, 200});
  scroll->SetContent(engine::RectTransform::Of(*content));
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);
  // Far lies at y -140 to -110, below the screen, and still passes because the list scrolls
  // vertically. Outside runs from x 150 to 250 on a screen 200 wide and has no scroll view.
  Control(content, "Far", {0, -140, 100, 30});

  EXPECT_EQ(Found(), (std::vector<std::string>{"Canvas/Left overlap", "Canvas/Outside offscreen"}));
}

TEST_F(ScreenCameraTest, ARowClippedByItsListsMaskDoesNotContendForTouchesBeyondTheMask) {
  // The list's mask ends at y 40; its row reaches down under the bar's button, which alone
  // takes the touches there. Without the mask both would show there and contend.
  for (const bool masked : {true, false}) {
    SCOPED_TRACE(masked ? "masked" : "not masked");
    GameObject* screen = Box(engine, root, "Screen", {0, 0, 200, 100});
    Control(screen, "Bar", {0, 0, 200, 30});
    GameObject* list = Box(engine, screen, "List", {0, 40, 200, 60});
    if (masked) list->AddComponent<engine::RectMask2D>();
    // Row covers y 20 to 60 and Bar y 0 to 30, so they share y 20 to 30. The mask cuts Row off at
    // 40, above that strip.
    Control(list, "Row", {140, 20, 60, 40});
    const std::vector<std::string> expected =
        masked ? std::vector<std::string>{} : std::vector<std::string>{"Canvas/Screen/Bar overlap"};
    EXPECT_EQ(Found(), expected);
    engine.Destroy(screen);
    StepFrames(1);
  }
}

TEST_F(ScreenCameraTest, LabelsShowingObjectNamesMissingSpritesAndUnknownTemplatesAreNamed) {
  GameObject* button = Box(engine, root, "btnBare", {0, 0, 100, 50});
  button->AddComponent<engine::Button>();
  Label(button, {0, 0, 100, 50}, "btnBare", kWhite);
  // A word in capitals is meant to be read.
  GameObject* ok = Box(engine, root, "OK", {0, 50, 100, 50});
  ok->AddComponent<engine::Button>();
  Label(ok, {0, 50, 100, 50}, "OK", kWhite);
  Box(engine, root, "Picture", {100, 0, 100, 50})
      ->AddComponent<engine::Image>()
      ->SetSprite("no_such_sprite");

  // Only the report of an unknown template becomes a finding; "something else" must add nothing.
  // The comparison also fixes the order of the findings.
  EXPECT_EQ(Found({"Unknown template: Nowhere", "something else"}),
            (std::vector<std::string>{"Canvas/Picture missing", "Canvas/btnBare/Label name",
                                      "template Nowhere missing"}));
}

}  // namespace
}  // namespace dobon::testing
