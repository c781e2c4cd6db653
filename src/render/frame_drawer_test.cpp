#include "render/frame_drawer.h"

#include <gtest/gtest.h>

#include "engine/builtin_resources.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas_group.h"
#include "engine/loaded_sprites.h"
#include "engine/raw_image.h"
#include "engine/rect_mask_2d.h"
#include "engine/sprite_renderer.h"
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

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class FrameDrawerTest : public testing::EngineFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(target.Ready()) << target.error; }
  test::SurfaceTarget target{200, 100};
};

bool Near(Rgba p, int r, int g, int b) {
  return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3;
}

TEST_F(FrameDrawerTest, CanvasesDrawInSortingOrderWithGroupsMasksAndGauges) {
  // The canvas made first lies on top: its sorting order is higher.
  engine::GameObject* top = RootCanvas(engine, "top", 1);
  engine::GameObject* bottom = RootCanvas(engine, "bottom", 0);
  ColorBox(engine, top, {30, 30, 40, 40}, kGreen);
  ColorBox(engine, bottom, {10, 10, 40, 40}, kRed);
  // Within one canvas, later in the hierarchy lies over earlier.
  ColorBox(engine, bottom, {15, 15, 10, 10}, kBlue);

  engine::GameObject* faded = Box(engine, bottom, "faded", {100, 10, 30, 30});
  faded->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  ColorBox(engine, faded, {100, 10, 30, 30}, Color::White());

  engine::GameObject* mask = Box(engine, bottom, "mask", {150, 0, 20, 100});
  mask->AddComponent<engine::RectMask2D>();
  ColorBox(engine, mask, {140, 10, 50, 20}, Color::White());

  ColorBox(engine, bottom, {10, 70, 40, 20}, kRed)->SetFillAmount(0.25f);
  engine::GameObject* hidden = Box(engine, bottom, "hidden", {180, 80, 10, 10});
  hidden->AddComponent<engine::Image>();
  hidden->SetActive(false);

  target.Draw(engine);
  EXPECT_TRUE(Near(target.At(12, 12), 255, 0, 0));
  EXPECT_TRUE(Near(target.At(35, 35), 0, 255, 0)) << "the higher canvas covers the red box";
  EXPECT_TRUE(Near(target.At(20, 20), 0, 0, 255)) << "blue lies over red";
  EXPECT_TRUE(Near(target.At(110, 20), 128, 128, 128)) << "half the group's alpha";
  EXPECT_TRUE(Near(target.At(145, 20), 0, 0, 0)) << "outside the mask";
  EXPECT_TRUE(Near(target.At(160, 20), 255, 255, 255)) << "inside the mask";
  EXPECT_TRUE(Near(target.At(175, 20), 0, 0, 0)) << "outside the mask";
  EXPECT_TRUE(Near(target.At(15, 75), 255, 0, 0)) << "the gauge's filled quarter";
  EXPECT_TRUE(Near(target.At(35, 75), 0, 0, 0)) << "beyond the fill";
  EXPECT_TRUE(Near(target.At(185, 85), 0, 0, 0)) << "inactive objects are not drawn";
}

TEST_F(FrameDrawerTest, SpritesDrawTheirPictureAndMissingOnesANamedBox) {
  engine::BuiltinResources::Clear();
  ASSERT_TRUE(engine::BuiltinResources::Register("defalut/tiny", engine::AssetType::kSprite,
                                                 testing::TinyPng()));
  engine::GameObject* canvas = RootCanvas(engine, "canvas");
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
    asked.emplace_back(name);
    if (name != "c_105") return false;
    painter.FillQuad(quad, kGreen);
    return true;
  };
  target.Draw(engine, hooks);
  EXPECT_TRUE(Near(target.At(5, 10), 255, 0, 0)) << "the picture's red pixel";
  EXPECT_TRUE(Near(target.At(35, 10), 0, 0, 128)) << "its half-transparent blue one";
  EXPECT_TRUE(Near(target.At(20, 50), 0, 0, 128)) << "the raw image shows its uv part";
  EXPECT_EQ(asked, (std::vector<std::string>{"bg_home_main", "c_105"}));
  EXPECT_TRUE(Near(target.At(75, 75), 0, 255, 0)) << "the hook drew the card";
  // The placeholder: a light box, framed, with its name written dark across the middle.
  EXPECT_GT(target.At(62, 2).r + target.At(62, 2).g + target.At(62, 2).b, 380);
  const int writing = target.Count({70, 15, 100, 20}, [](Rgba p) { return p.r + p.g + p.b < 200; });
  EXPECT_GT(writing, 30) << "the sprite's name is written on it";
  engine::BuiltinResources::Clear();
  engine::LoadedSprites::Clear();
}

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
      const bool a = Lit(target.At(x, y)), b = Lit(target.At(x + 100, y));
      lit += a;
      same += a == b;
    }
  }
  EXPECT_GT(lit, 150);
  EXPECT_LT(same, 5000 - 100) << "the two words look alike: missing glyphs?";
  EXPECT_EQ(target.Count({0, 50, 100, 15}, Lit), 0) << "upper-left: nothing low in the box";
  EXPECT_EQ(target.Count({76, 50, 24, 50}, Lit), 0) << "three glyphs of 24 px end near 72";

  auto red = [](Rgba p) { return p.r > 150 && p.g < 60 && p.b < 60; };
  EXPECT_GT(target.Count({170, 0, 30, 30}, red), 30) << "lower-right, in red";
  EXPECT_EQ(target.Count({0, 0, 150, 50}, red), 0);
}

TEST_F(FrameDrawerTest, TheWorldDrawsUnderTheCanvasesThroughTheMainCamera) {
  engine::GameObject* camera = engine.CreateObject("camera");
  camera->GetTransform().SetPosition({0, 0, -10});
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(5.0f);  // 10 units over 100 pixels
  engine::GameObject* sprite = engine.CreateObject("sprite");
  sprite->GetTransform().SetPosition({-5, 0, 0});
  sprite->AddComponent<engine::SpriteRenderer>()->SetColor(kBlue);  // no sprite: a plain quad
  engine::GameObject* canvas = RootCanvas(engine, "canvas");
  ColorBox(engine, canvas, {100, 45, 10, 10}, kRed);
  bool world = false;
  DrawHooks hooks;
  hooks.world = [&](Painter& painter, engine::Engine& e) {
    world = true;
    const Quad quad = ProjectQuad(*MainCamera(e), sprite->GetTransform(), {4.5f, -0.5f, 2, 1});
    EXPECT_NEAR(quad[0].x, 95.0f, 0.01f);
    EXPECT_NEAR(quad[0].y, 45.0f, 0.01f);
    painter.FillQuad(quad, kGreen);
  };
  target.Draw(engine, hooks);
  EXPECT_TRUE(world);
  EXPECT_TRUE(Near(target.At(50, 50), 0, 0, 255)) << "the sprite renderer at x = -5";
  EXPECT_TRUE(Near(target.At(97, 50), 0, 255, 0)) << "the world hook's quad";
  EXPECT_TRUE(Near(target.At(105, 50), 255, 0, 0)) << "the canvas over the world";
}

TEST_F(FrameDrawerTest, AButtonDrawnAsAPlainBoxShowsItsNameUnlessItHasALabel) {
  engine::GameObject* canvas = RootCanvas(engine, "canvas");
  engine::GameObject* bare = Box(engine, canvas, "ButtonTakeCard", {0, 0, 200, 50});
  bare->AddComponent<engine::Image>();
  bare->AddComponent<engine::Button>();
  engine::GameObject* labelled = Box(engine, canvas, "ButtonPass", {0, 50, 200, 50});
  labelled->AddComponent<engine::Image>();
  labelled->AddComponent<engine::Button>();
  auto* label = Box(engine, labelled, "Label", {0, 50, 200, 50})->AddComponent<engine::Text>();
  label->SetText(" ");
  target.Draw(engine);
  auto dark = [](Rgba p) { return p.r + p.g + p.b < 300; };
  EXPECT_GT(target.Count({0, 0, 200, 50}, dark), 30);
  EXPECT_EQ(target.Count({0, 50, 200, 50}, dark), 0);
}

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
