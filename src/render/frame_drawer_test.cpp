/*
 * Draws small scenes into a target of 200 by 100 pixels and checks single pixels, counts of pixels
 * in a region, or contrast. Each test builds its objects under a root canvas, fills in the hooks
 * it needs and calls target.Draw, then reads the result back. Coordinates are in pixels with y
 * growing upwards, the same for the boxes and for the pixels read. The registries of built-in and
 * loaded sprites outlive a test, so tests that fill them also clear them.
 */
#include "render/frame_drawer.h"

#include <gtest/gtest.h>

#include "engine/builtin_resources.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas_group.h"
#include "engine/loaded_sprites.h"
#include "engine/raw_image.h"
#include "engine/rect_mask_2d.h"
#include "engine/slider.h"
#include "engine/sprite_renderer.h"
#include "engine/toggle.h"
#include "engine/toggle_group.h"
#include "render/render_test_support.h"
#include "testing/bundle_fixture.h"
#include "testing/engine_fixture.h"

namespace dobon::render {
namespace {

using engine::Color;
using test::Box;
using test::ColorBox;
using test::Lit;
using test::Rgba;
using test::RootCanvas;

// Dark enough to be filled plainly: white writing on them keeps its contrast.
constexpr Color kRed{0.8f, 0, 0, 1};
// With the luminance weights the red comes to about 0.13, this green to 0.15 and the blue to 0.07,
// all under the limit of 0.18. A lighter colour here would turn the plain boxes of these tests
// into framed panels.
constexpr Color kGreen{0, 0.5f, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Gives each test a fresh target next to the engine. A failed assertion in SetUp keeps the test's
// body from running, so no test reads from a target that is not ready.
class FrameDrawerTest : public testing::EngineFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(target.Ready()) << target.error; }
  test::SurfaceTarget target{200, 100};
};

// Allows 3 steps per channel for rounding: half of 255 may come out as 127 or 128. Alpha is not
// compared.
bool Near(Rgba p, int r, int g, int b) {
  return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3;
}

TEST_F(FrameDrawerTest, CanvasesDrawInSortingOrderWithGroupsMasksAndGauges) {
  // The canvas made first lies on top: its sorting order is higher.
  engine::GameObject* top = RootCanvas(engine, "top", 1);
  // Made second but with the lower sorting order, so drawing by hierarchy alone would put its red
  // box over the green one at (35, 35).
  engine::GameObject* bottom = RootCanvas(engine, "bottom", 0);
  ColorBox(engine, top, {30, 30, 40, 40}, kGreen);
  ColorBox(engine, bottom, {10, 10, 40, 40}, kRed);
  // Within one canvas, later in the hierarchy lies over earlier.
  ColorBox(engine, bottom, {15, 15, 10, 10}, kBlue);

  engine::GameObject* faded = Box(engine, bottom, "faded", {100, 10, 30, 30});
  // The alpha sits on the parent, which has no graphic of its own; the blue child inherits it and
  // ends at half of 255 over black.
  faded->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  ColorBox(engine, faded, {100, 10, 30, 30}, kBlue);

  engine::GameObject* mask = Box(engine, bottom, "mask", {150, 0, 20, 100});
  mask->AddComponent<engine::RectMask2D>();
  // Reaches past the mask on both sides: of x 140..190 only 150..170 may show, which the pixels at
  // 145, 160 and 175 check.
  ColorBox(engine, mask, {140, 10, 50, 20}, kBlue);

  // A quarter of 40 pixels is 10, so red runs from x = 10 to 20; the pixel at 15 is inside and the
  // one at 35 beyond.
  ColorBox(engine, bottom, {10, 70, 40, 20}, kRed)->SetFillAmount(0.25f);
  engine::GameObject* hidden = Box(engine, bottom, "hidden", {180, 80, 10, 10});
  hidden->AddComponent<engine::Image>();
  hidden->SetActive(false);

  target.Draw(engine);
  EXPECT_TRUE(Near(target.At(12, 12), 204, 0, 0));
  EXPECT_TRUE(Near(target.At(35, 35), 0, 128, 0)) << "the higher canvas covers the red box";
  EXPECT_TRUE(Near(target.At(20, 20), 0, 0, 255)) << "blue lies over red";
  EXPECT_TRUE(Near(target.At(110, 20), 0, 0, 128)) << "half the group's alpha";
  EXPECT_TRUE(Near(target.At(145, 20), 0, 0, 0)) << "outside the mask";
  EXPECT_TRUE(Near(target.At(160, 20), 0, 0, 255)) << "inside the mask";
  EXPECT_TRUE(Near(target.At(175, 20), 0, 0, 0)) << "outside the mask";
  EXPECT_TRUE(Near(target.At(15, 75), 204, 0, 0)) << "the gauge's filled quarter";
  EXPECT_TRUE(Near(target.At(35, 75), 0, 0, 0)) << "beyond the fill";
  EXPECT_TRUE(Near(target.At(185, 85), 0, 0, 0)) << "inactive objects are not drawn";
}

// Covers the ways through DrawSprite in one scene: a loaded picture, a part of one by its uv, a
// missing sprite the hook declines and one it draws.
TEST_F(FrameDrawerTest, SpritesDrawTheirPictureAndTheGameDrawsWhatIsMissing) {
  // The registry is static, so entries left by another test could answer the names used here.
  engine::BuiltinResources::Clear();
  ASSERT_TRUE(engine::BuiltinResources::Register("defalut/tiny", engine::AssetType::kSprite,
                                                 testing::TinyPng()));
  engine::GameObject* canvas = RootCanvas(engine, "canvas");
  // Registered as defalut/tiny but asked for as Tiny and tiny: the test relies on the lookup going
  // by the last part of the path and ignoring case.
  Box(engine, canvas, "picture", {0, 0, 40, 20})->AddComponent<engine::Image>()->SetSprite("Tiny");
  auto* raw = Box(engine, canvas, "raw", {0, 40, 40, 20})->AddComponent<engine::RawImage>();
  raw->SetTexture("tiny");
  raw->SetUvRect({0.5f, 0, 0.5f, 1});  // the right half: the blue pixel only
  Box(engine, canvas, "missing", {60, 0, 120, 50})
      ->AddComponent<engine::Image>()
      ->SetSprite("bg_home_main");
  Box(engine, canvas, "card", {60, 60, 30, 30})->AddComponent<engine::Image>()->SetSprite("c_105");

  std::vector<std::string> asked;
  DrawHooks hooks;
  hooks.missingSprite = [&](Painter& painter, std::string_view name, const Quad& quad, Color) {
    // Records each question, so that the test can also tell that the loaded picture never reached
    // the hook and that names come in hierarchy order.
    asked.emplace_back(name);
    if (name != "c_105") return false;
    painter.FillQuad(quad, kGreen);
    return true;
  };
  target.Draw(engine, hooks);
  // The picture is two pixels wide and stretched to 40, so its red half covers x 0..20 and its
  // blue half the rest.
  EXPECT_TRUE(Near(target.At(5, 10), 255, 0, 0)) << "the picture's red pixel";
  EXPECT_TRUE(Near(target.At(35, 10), 0, 0, 128)) << "its half-transparent blue one";
  EXPECT_TRUE(Near(target.At(20, 50), 0, 0, 128)) << "the raw image shows its uv part";
  EXPECT_EQ(asked, (std::vector<std::string>{"bg_home_main", "c_105"}));
  EXPECT_TRUE(Near(target.At(75, 75), 0, 128, 0)) << "the hook drew the card";
  // The region lies well inside the panel, clear of its light frame, so a lit pixel there could
  // only be writing.
  EXPECT_EQ(target.Count({70, 10, 100, 30}, Lit), 0) << "no sprite name is written on the panel";
  engine::BuiltinResources::Clear();
  engine::LoadedSprites::Clear();
}

// The contrast of the writing in a rectangle (its pixel most unlike the ground) against the
// pixel at `ground`.
float Contrast(const test::SurfaceTarget& target, engine::Rect writing, engine::Vec2 ground) {
  auto luminance = [](Rgba p) { return Luminance({p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1}); };
  const float under = luminance(target.At(static_cast<int>(ground.x), static_cast<int>(ground.y)));
  // The ratio cannot fall below 1, which is also the result when the rectangle looks just like the
  // ground.
  float best = 1.0f;
  for (int y = static_cast<int>(writing.y); y < writing.y + writing.height; ++y) {
    for (int x = static_cast<int>(writing.x); x < writing.x + writing.width; ++x) {
      const float l = luminance(target.At(x, y));
      // Lighter over darker, whichever of the two is the writing, so that dark words on a light
      // box are measured the same way. White on black gives 1.05 / 0.05 = 21.
      best = std::max(best, (std::max(l, under) + 0.05f) / (std::min(l, under) + 0.05f));
    }
  }
  return best;
}

// An image with no picture to show under white writing: a dark panel framed in its colour,
// never a light box; what is meant as a plain fill stays one.
TEST_F(FrameDrawerTest, WhiteWritingOnAnImageWithoutItsPictureKeepsItsContrast) {
  engine::GameObject* canvas = RootCanvas(engine, "canvas");
  // The text is a child of the panel, as DrawSprite looks for writing there to decide between dark
  // panel and light box. It starts 20 pixels in, which leaves the ground pixel 8 pixels in free of
  // glyphs.
  auto panel_with_text = [&](std::string sprite, engine::Rect r, Color tint, Color ink) {
    engine::GameObject* panel = Box(engine, canvas, "panel", r);
    auto* image = panel->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(tint);
    auto* text =
        Box(engine, panel, "name", {r.x + 20, r.y + 10, 60, 30})->AddComponent<engine::Text>();
    text->SetText("名前");
    text->SetFontSize(24);
    text->SetColor(ink);
  };
  panel_with_text("bg_missing", {0, 0, 100, 50}, Color::White(), Color::White());
  panel_with_text("", {100, 0, 100, 50}, {1, 0.85f, 0.4f, 1}, Color::White());
  // Black ink has luminance 0, so the box stays a plain white fill although a white image of this
  // size would otherwise become a panel.
  panel_with_text("", {0, 50, 100, 50}, Color::White(), Color::Black());
  ColorBox(engine, canvas, {100, 50, 100, 4}, Color::White());                        // a thin line
  ColorBox(engine, canvas, {100, 60, 100, 20}, Color::White())->SetFillAmount(0.5f);  // a gauge
  target.Draw(engine);

  EXPECT_GE(Contrast(target, {20, 10, 60, 30}, {8, 8}), 4.5f) << "a missing sprite";
  EXPECT_GE(Contrast(target, {120, 10, 60, 30}, {108, 8}), 4.5f) << "a light colour";
  // On a box 50 high the frame is 3 pixels wide, so y = 1 falls in it and the ground pixel at y =
  // 8 in the dark fill.
  EXPECT_TRUE(Near(target.At(50, 1), 255, 255, 255)) << "the panel is framed in its tint";
  EXPECT_TRUE(Near(target.At(150, 1), 255, 217, 102)) << "the frame in its tint";
  EXPECT_GE(Contrast(target, {20, 60, 60, 30}, {8, 58}), 4.5f) << "dark writing on its box";
  EXPECT_TRUE(Near(target.At(8, 58), 255, 255, 255)) << "dark writing keeps the light box";
  // The line is 4 pixels high, under the 12 that a panel needs.
  EXPECT_TRUE(Near(target.At(150, 52), 255, 255, 255)) << "a line is filled";
  // Half of 100 pixels is filled, x 100..150, and any fill below 1 keeps an image from becoming a
  // panel.
  EXPECT_TRUE(Near(target.At(120, 70), 255, 255, 255)) << "so is a gauge";
}

// Checks glyphs without a reference picture: by how many pixels are lit, how far two words differ
// and where in their boxes they stand.
TEST_F(FrameDrawerTest, TextsWriteJapaneseGlyphsAlignedWithTheirRichTextColours) {
  engine::GameObject* canvas = RootCanvas(engine, "canvas");
  auto text_at = [&](engine::Rect r, std::string s, engine::TextAnchor anchor) {
    auto* text = Box(engine, canvas, "text", r)->AddComponent<engine::Text>();
    text->SetText(std::move(s));
    text->SetFontSize(24);
    text->SetAlignment(anchor);
    return text;
  };
  text_at({0, 50, 100, 50}, "日本語", engine::TextAnchor::kUpperLeft);
  text_at({100, 50, 100, 50}, "あいう", engine::TextAnchor::kUpperLeft);
  text_at({0, 0, 200, 50}, "<color=#ff0000>赤</color>", engine::TextAnchor::kLowerRight);
  target.Draw(engine);

  // Glyphs, not boxes: two different words have different pictures.
  int same = 0, lit = 0;
  for (int y = 50; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      // The two boxes lie 100 pixels apart, so this compares the same place in both words.
      const bool a = Lit(target.At(x, y)), b = Lit(target.At(x + 100, y));
      lit += a;
      same += a == b;
    }
  }
  EXPECT_GT(lit, 150);
  // A box holds 100 by 50 = 5000 pixels, so at least 101 of them have to differ. Placeholder boxes
  // in place of glyphs would make the two words of three characters the same.
  EXPECT_LT(same, 5000 - 100) << "the two words look alike: missing glyphs?";
  EXPECT_EQ(target.Count({0, 50, 100, 15}, Lit), 0) << "upper-left: nothing low in the box";
  EXPECT_EQ(target.Count({76, 50, 24, 50}, Lit), 0) << "three glyphs of 24 px end near 72";

  auto red = [](Rgba p) { return p.r > 150 && p.g < 60 && p.b < 60; };
  // The tag has to colour the glyph and must not be written itself: tags shown as text would
  // spread to the left, where the next check wants no red.
  EXPECT_GT(target.Count({170, 0, 30, 30}, red), 30) << "lower-right, in red";
  EXPECT_EQ(target.Count({0, 0, 150, 50}, red), 0);
}

// An orthographic view of 10 units over 100 pixels makes a unit 10 pixels, with the origin at the
// target's centre, (100, 50).
TEST_F(FrameDrawerTest, TheWorldDrawsUnderTheCanvasesThroughTheMainCamera) {
  engine::GameObject* camera = engine.CreateObject("camera");
  camera->GetTransform().SetPosition({0, 0, -10});
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(5.0f);  // 10 units over 100 pixels
  engine::GameObject* sprite = engine.CreateObject("sprite");
  // Five units left of the centre is x = 50. With no picture the renderer covers one unit, so its
  // quad spans 45..55 both ways.
  sprite->GetTransform().SetPosition({-5, 0, 0});
  sprite->AddComponent<engine::SpriteRenderer>()->SetColor(kBlue);  // no sprite: a plain quad
  engine::GameObject* canvas = RootCanvas(engine, "canvas");
  ColorBox(engine, canvas, {100, 45, 10, 10}, kRed);
  bool world = false;
  DrawHooks hooks;
  hooks.world = [&](Painter& painter, engine::Engine& e) {
    world = true;
    // The rectangle is local to the sprite: -5 + 4.5 = -0.5 units, or x = 95, and 2 units of width
    // reach to 115. It passes under the red box at 100..110, so one hook checks both the
    // projection and the order of drawing.
    const Quad quad = ProjectQuad(*MainCamera(e), sprite->GetTransform(), {4.5f, -0.5f, 2, 1});
    EXPECT_NEAR(quad[0].x, 95.0f, 0.01f);
    EXPECT_NEAR(quad[0].y, 45.0f, 0.01f);
    painter.FillQuad(quad, kGreen);
  };
  target.Draw(engine, hooks);
  // The other checks inside the hook would pass unnoticed if it were never called.
  EXPECT_TRUE(world);
  EXPECT_TRUE(Near(target.At(50, 50), 0, 0, 255)) << "the sprite renderer at x = -5";
  EXPECT_TRUE(Near(target.At(97, 50), 0, 128, 0)) << "the world hook's quad";
  EXPECT_TRUE(Near(target.At(105, 50), 204, 0, 0)) << "the canvas over the world";
}

// A button with nothing written on it shows the game's caption for it, never its name; one
// that cannot be used now is greyed.
TEST_F(FrameDrawerTest, AButtonWithoutALabelShowsItsCaptionAndItsState) {
  engine::GameObject* canvas = RootCanvas(engine, "canvas");
  auto button = [&](std::string name, engine::Rect r) {
    engine::GameObject* b = Box(engine, canvas, std::move(name), r);
    b->AddComponent<engine::Image>();
    return b->AddComponent<engine::Button>();
  };
  button("ButtonTakeCard", {0, 0, 100, 50});
  button("ButtonUnknown", {100, 0, 100, 50});
  button("ButtonTakeCard", {0, 50, 100, 50})->SetInteractable(false);
  // The label holds a single space: it leaves no pixels of its own, so white in this button could
  // only come from a caption that should have been held back.
  engine::Button* labelled = button("ButtonTakeCard", {100, 50, 100, 50});
  Box(engine, &labelled->Owner(), "Label", {100, 50, 100, 50})
      ->AddComponent<engine::Text>()
      ->SetText(" ");
  DrawHooks hooks;
  // Keyed by the object's name; an empty answer stands for no caption, which ButtonUnknown checks.
  hooks.caption = [](const engine::GameObject& object, std::string_view) {
    return object.Name() == "ButtonTakeCard" ? std::string("引く") : std::string();
  };
  target.Draw(engine, hooks);
  auto white = [](Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  // The region keeps clear of the white frame, 3 pixels wide, and of the lighter line under the
  // top edge at y 45..47, either of which might be counted as writing.
  EXPECT_GT(target.Count({10, 8, 80, 34}, white), 30) << "the caption";
  EXPECT_EQ(target.Count({110, 8, 80, 34}, white), 0) << "no name for a control without one";
  EXPECT_EQ(target.Count({110, 58, 80, 34}, white), 0) << "its own label stands instead";
  // Both pixels lie in the fill, past the frame and left of the centred words. The usable one
  // comes to about 64 red and 142 blue, the greyed one to about 41 and 46.
  const Rgba usable = target.At(5, 5), greyed = target.At(5, 55);
  EXPECT_GT(usable.b, usable.r + 40) << "a control stands out in blue";
  EXPECT_LT(std::abs(greyed.b - greyed.r), 10) << "greyed while it cannot be used";
}

// Toggles show on and off (a switch, or a marked tab in a group), a slider its value, and a
// popup dims the page under it.
TEST_F(FrameDrawerTest, ControlsShowTheirStateAndAPopupDimsThePage) {
  engine::GameObject* canvas = RootCanvas(engine, "canvas");
  // The group decides the look: null gives a switch, a group gives a tab. The state is set without
  // a notification, as only the drawing is tested.
  auto toggle_at = [&](engine::Rect r, bool on, engine::ToggleGroup* group) {
    engine::GameObject* object = Box(engine, canvas, "toggle", r);
    object->AddComponent<engine::Image>();
    auto* t = object->AddComponent<engine::Toggle>();
    t->SetGroup(group);
    t->SetIsOnWithoutNotify(on);
    return t;
  };
  toggle_at({0, 0, 100, 40}, false, nullptr);
  toggle_at({100, 0, 100, 40}, true, nullptr);
  auto* tabs = canvas->AddComponent<engine::ToggleGroup>();
  toggle_at({0, 40, 100, 30}, false, tabs);
  toggle_at({100, 40, 100, 30}, true, tabs);
  auto slider_at = [&](engine::Rect r, float value) {
    auto* s = Box(engine, canvas, "slider", r)->AddComponent<engine::Slider>();
    s->SetValueWithoutNotify(value);
  };
  // At 20 pixels high the slider keeps no room for a caption, so track and knob are centred on y =
  // 85, the row that knob_x reads.
  slider_at({0, 75, 100, 20}, 0.2f);
  slider_at({100, 75, 100, 20}, 0.8f);
  target.Draw(engine);

  auto green = [](Rgba p) { return p.g > 120 && p.r < 100 && p.b < 120; };
  EXPECT_EQ(target.Count({0, 0, 100, 40}, green), 0) << "off";
  EXPECT_GT(target.Count({100, 0, 100, 40}, green), 40) << "on";
  auto accent = [](Rgba p) { return p.r > 200 && p.g > 150 && p.b < 120; };
  EXPECT_EQ(target.Count({0, 40, 100, 30}, accent), 0) << "a tab not chosen";
  EXPECT_GT(target.Count({100, 40, 100, 30}, accent), 100) << "the chosen tab";
  // The knob: white, at a fifth and at four fifths of the track.
  auto knob_x = [&](int x0) {
    int sum = 0, n = 0;
    for (int x = x0; x < x0 + 100; ++x) {
      const Rgba p = target.At(x, 85);
      // Averages the offsets of the white pixels, which gives the knob's centre. With no white at
      // all the result is -1, which fails the checks below.
      if (p.r > 240 && p.g > 240 && p.b > 240) sum += x - x0, ++n;
    }
    return n ? sum / n : -1;
  };
  // For a box of 100 by 20 the knob is 16 wide and travels over 84 pixels: 8 + 84 * 0.2 = 24.8,
  // and 8 + 84 * 0.8 = 75.2 for the other slider.
  EXPECT_NEAR(knob_x(0), 25, 6);
  EXPECT_NEAR(knob_x(100), 75, 6);

  // A popup over the page: the page under it is dimmed, the popup is not.
  const Rgba before = target.At(150, 55);
  // The last child of the canvas, so it is numbered after the page's controls and its backdrop
  // covers them. The pixel compared, (150, 55), lies in the chosen tab and outside the popup.
  engine::GameObject* popup = Box(engine, canvas, "popup", {150, 0, 50, 20});
  ColorBox(engine, popup, {150, 0, 50, 20}, kBlue);
  DrawHooks hooks;
  hooks.dimsBelow = [popup](const engine::GameObject& o) { return &o == popup; };
  target.Draw(engine, hooks);
  const Rgba after = target.At(150, 55);
  // The backdrop leaves 0.4 of each channel, so the sum has to fall below half.
  EXPECT_LT(after.r + after.g + after.b, (before.r + before.g + before.b) / 2) << "dimmed";
  // Full blue shows that the backdrop went in under the popup's own graphics.
  EXPECT_TRUE(Near(target.At(170, 10), 0, 0, 255)) << "the popup itself";
}

// A picture of the app's own stands behind a bundle's of the same name.
TEST_F(FrameDrawerTest, ABundleSpriteTakesThePlaceOfTheBuiltInOne) {
  // Both registries must start empty: a sprite of this name left loaded would take the place of
  // the green pixel in the first drawing.
  engine::BuiltinResources::Clear();
  engine::LoadedSprites::Clear();
  ASSERT_TRUE(engine::BuiltinResources::RegisterPicture("face/icon_00010001",
                                                        engine::WebImage{1, 1, {0, 255, 0, 255}}));
  engine::GameObject* canvas = RootCanvas(engine, "canvas");
  Box(engine, canvas, "face", {0, 0, 40, 20})
      ->AddComponent<engine::Image>()
      ->SetSprite("icon_00010001");
  target.Draw(engine);
  EXPECT_TRUE(Near(target.At(5, 10), 0, 255, 0)) << "ours";
  auto bundle = engine::AssetBundle::LoadFromMemory(testing::MakeBundle(
      {{"icon_00010001", "sprite", testing::TinyPng(), "face/icon_00010001.png"}}));
  ASSERT_NE(bundle, nullptr);
  // `face` stays in scope while the bundle is unloaded below, so the return to the built-in
  // picture does not wait for this reference to go.
  engine::AssetPtr face = bundle->LoadAsset("icon_00010001", engine::AssetType::kSprite);
  target.Draw(engine);
  EXPECT_TRUE(Near(target.At(5, 10), 255, 0, 0)) << "the bundle's red pixel";
  bundle->Unload(true);
  target.Draw(engine);
  EXPECT_TRUE(Near(target.At(5, 10), 0, 255, 0)) << "ours again once it is unloaded";
  engine::BuiltinResources::Clear();
  engine::LoadedSprites::Clear();
}

// Each pass writes words not drawn before, so a cache that kept a texture for each text would hold
// 400 at the end, above the bound checked.
TEST_F(FrameDrawerTest, TexturesOfWhatIsNoLongerDrawnAreLetGo) {
  engine::GameObject* canvas = RootCanvas(engine, "canvas");
  auto* text = Box(engine, canvas, "t", {0, 0, 200, 100})->AddComponent<engine::Text>();
  for (int i = 0; i < 400; ++i) {
    text->SetText("count " + std::to_string(i));
    target.Draw(engine);
  }
  EXPECT_LE(target.Painter().CachedTextures(), 301u);
}

}  // namespace
}  // namespace dobon::render
