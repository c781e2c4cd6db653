/*
 * Draws card faces, member badges and the card table into pixel buffers and judges them by
 * counting the pixels that pass a colour test. The small tests paint into a SurfaceTarget between
 * BeginFrame and EndFrame and flush it before reading. The table test first steps a single match
 * until its scene is idle, then draws the table the same way and finds the cards through the
 * hand's camera. Red and Ink are shared by the face and table tests, so changing their thresholds
 * shifts the counts in both.
 */
#include "game_view/game_drawing.h"

#include <gtest/gtest.h>

#include "app/master_data.h"
#include "game_view/card_face.h"
#include "match_scene/match_scene_test_fixture.h"
#include "render/render_test_support.h"
#include "render/window.h"
#include "testing/virtual_display.h"

namespace dobon::game_view {
namespace {

using render::test::Rgba;

// Strong red with weak green and blue: (200, 30, 30) passes, while white fails on its green.
bool Red(Rgba p) {
  return p.r > 150 && p.g < 80 && p.b < 80;
}
// The sum decides, so (40, 40, 40) with 120 is ink and (60, 60, 60) with 180 is not. The black the
// frame is cleared to passes too, so the counted area should stay on a card.
bool Ink(Rgba p) {
  return p.r + p.g + p.b < 150;
}

// The hundreds give the suit and the last two digits the rank: 210 is suit 2, rank 10. A rank of 0
// or 14, a suit of 5 or a negative id yields empty strings and counts as not red.
TEST(CardFaceTest, RanksSuitsAndColoursComeFromTheCardId) {
  const struct {
    int32_t id;
    const char* rank;
    const char* suit;
    bool red;
  } cases[] = {
      {101, "A", "♠", false}, {210, "10", "♥", true}, {311, "J", "♣", false},
      {412, "Q", "♦", true},  {213, "K", "♥", true},  {100, "", "", false},
      {114, "", "", false},   {501, "", "", false},   {-201, "", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CardRank(c.id), c.rank) << c.id;
    EXPECT_EQ(CardSuitMark(c.id), c.suit) << c.id;
    EXPECT_EQ(IsRedCard(c.id), c.red) << c.id;
  }
}

TEST(CardFaceTest, FacesAreWrittenInTheSuitsColourAndEachSuitHasItsOwnMark) {
  engine::Engine engine;
  render::test::SurfaceTarget target(400, 100);
  ASSERT_TRUE(target.Ready()) << target.error;
  target.Painter().BeginFrame({400, 100}, engine::Color::Black());
  // All four are aces, and spades and clubs stand in cells 1 and 2, where the comparison of marks
  // below looks for them.
  const int ids[] = {201, 101, 301, 401};
  for (int i = 0; i < 4; ++i) {
    DrawCardFace(target.Painter(), render::QuadOf({i * 100.0f + 10, 10, 60, 80}), ids[i]);
  }
  target.Painter().EndFrame();
  target.Flush();
  for (int i = 0; i < 4; ++i) {
    // Two pixels inside the 60 by 80 card, to keep its edge out of the count: for i = 2 this spans
    // x 212 to 268.
    const engine::Rect face{i * 100.0f + 12, 12, 56, 76};
    // Comparing two booleans checks both directions: a red suit needs more than 40 red pixels, a
    // black one must have 40 or fewer.
    EXPECT_EQ(target.Count(face, Red) > 40, IsRedCard(ids[i])) << ids[i];
    EXPECT_GT(target.Count(face, [](Rgba p) { return Red(p) || Ink(p); }), 80) << ids[i];
  }
  // The marks are glyphs, not the font's box for what it lacks: spades and clubs differ.
  int differ = 0;
  for (int y = 12; y < 88; ++y) {
    for (int x = 12; x < 68; ++x)
      differ += Ink(target.At(x + 100, y)) != Ink(target.At(x + 200, y));
  }
  EXPECT_GT(differ, 20);
}

TEST(MemberBadgeTest, MemberFacesShowTheMembersName) {
  engine::Engine engine;
  render::test::SurfaceTarget target(200, 100);
  ASSERT_TRUE(target.Ready()) << target.error;
  render::Painter& painter = target.Painter();
  EXPECT_FALSE(DrawMemberBadge(painter, "bg_home", render::QuadOf({0, 0, 10, 10}), {}));
  EXPECT_FALSE(DrawMemberBadge(painter, "icon_0001000x", render::QuadOf({0, 0, 10, 10}), {}));
  target.Painter().BeginFrame({200, 100}, engine::Color::Black());
  EXPECT_TRUE(DrawMemberBadge(painter, "icon_00010001", render::QuadOf({0, 0, 100, 100}),
                              engine::Color::White()));
  EXPECT_TRUE(DrawMemberBadge(painter, "icon_00020001", render::QuadOf({100, 0, 100, 100}),
                              engine::Color::White()));
  target.Painter().EndFrame();
  target.Flush();
  // Both samples lie five pixels in from their badge's corner, away from the name in the middle
  // band.
  const Rgba a = target.At(5, 5), b = target.At(105, 5);
  EXPECT_NE(a.r * 65536 + a.g * 256 + a.b, b.r * 65536 + b.g * 256 + b.b)
      << "each member has a colour";
  auto white = [](Rgba p) { return p.r > 240 && p.g > 240 && p.b > 240; };
  EXPECT_GT(target.Count({0, 30, 100, 40}, white), 20) << "the name is written";

  // An icon of no member shows a plain face, not a badge reading "No.0".
  target.Painter().BeginFrame({200, 100}, engine::Color::Black());
  // The leading 0000 names no member, yet the image still counts as handled, so true is expected.
  EXPECT_TRUE(DrawMemberBadge(painter, "icon_00000001", render::QuadOf({0, 0, 100, 100}),
                              engine::Color::White()));
  target.Painter().EndFrame();
  target.Flush();
  EXPECT_EQ(target.Count({0, 30, 100, 40}, white), 0) << "no number is written";
  auto pink = [](Rgba p) { return p.r > p.g + 40 && p.r > p.b + 20; };
  EXPECT_EQ(target.Count({0, 0, 100, 100}, pink), 0);
  // Without this the two zero counts above would also pass on an empty black frame.
  EXPECT_GT(target.Count({0, 0, 100, 100}, [](Rgba p) { return p.r > 40; }), 1000) << "drawn";
}

class MatchTableDrawingTest : public match_scene::MatchSceneTest {};

TEST_F(MatchTableDrawingTest, TheLocalHandShowsItsFacesInTheirSlotsAndOtherHandsTheirBacks) {
  std::string error;
  ASSERT_TRUE(testing::StartVirtualDisplay(&error)) << error;
  // The same size as the window and the table target, so that projected points can be used as
  // pixel positions.
  engine::Screen::SetSize(640, 1136);
  render::WindowOptions options;
  options.width = 640;
  options.height = 1136;
  options.software = true;
  auto window = render::Window::Open(options, &error);
  ASSERT_NE(window, nullptr) << error;
  window->Hooks() = GameDrawHooks();

  match_scene::DobonScene* scene = StartSingle(Deal(3));
  ASSERT_NE(scene, nullptr);
  const double end = engine.GetClock().Time() + 10.0;
  while (!match_scene::Idle(*scene) && engine.GetClock().Time() < end) StepFrames(1, kStep);
  window->Draw(engine);
  EXPECT_TRUE(render::SavePng(window->ReadPixels(), testing::ScreenshotPath("match_table")));
  window.reset();
  // The table alone (the screen's panels lie over parts of it), drawn the same way.
  render::test::SurfaceTarget table(640, 1136);
  ASSERT_TRUE(table.Ready()) << table.error;
  table.Painter().BeginFrame({640, 1136}, engine::Color::Black());
  DrawCardTable(table.Painter(), engine);
  table.Painter().EndFrame();
  table.Flush();
  const engine::WebImage shot = table.Pixels();
  auto at = [&](engine::Vec2 p) {
    // Screen points count y from the bottom and image rows from the top: y = 0 reads row 1135. The
    // point has to lie on the screen, as the index is used unclamped.
    const int x = static_cast<int>(p.x), y = 1135 - static_cast<int>(p.y);
    const std::size_t i = (static_cast<std::size_t>(y) * 640 + x) * 4;
    return Rgba{shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2], 255};
  };
  // Tests a square of side 2 * half + 1 around c, so half = 4 looks at 81 pixels.
  auto count = [&](engine::Vec2 c, int half, auto test) {
    int n = 0;
    for (int dy = -half; dy <= half; ++dy)
      for (int dx = -half; dx <= half; ++dx) n += test(at({c.x + dx, c.y + dy}));
    return n;
  };

  match_scene::PlayerDeckView* hand = MyHand(*scene);
  auto centre = [&](const match_scene::TrumpCard& card) {
    const engine::Vec3 p = hand->camera->WorldToScreenPoint(card.GetTransform().Position());
    return engine::Vec2{p.x, p.y};
  };
  ASSERT_EQ(hand->deck.size(), 5u);
  auto back = [](Rgba p) { return p.b > 100 && p.r < 100; };
  for (match_scene::TrumpCard* card : hand->deck) {
    const engine::Vec2 slot = centre(*card);
    EXPECT_EQ(count(slot, 4, back), 0) << "card " << card->cardId << " lies face up";
  }
  // The nearest card (drawn last) shows its rank and suit whole, in its colour.
  match_scene::TrumpCard* top =
      *std::min_element(hand->deck.begin(), hand->deck.end(), [](auto* a, auto* b) {
        // Smaller z means nearer to the camera.
        return a->GetTransform().Position().z < b->GetTransform().Position().z;
      });
  const engine::Vec2 c = centre(*top);
  EXPECT_GT(count(c, 30, [](Rgba p) { return Red(p) || Ink(p); }), 40) << top->cardId;
  EXPECT_EQ(count(c, 30, Red) > 20, IsRedCard(top->cardId)) << top->cardId;

  // The other seats' cards are projected through the local hand's camera too. Of the 49 pixels
  // sampled, more than 20 must look like a back.
  for (int seat = 1; seat < 4; ++seat) {
    auto* other = scene->deckView->views[static_cast<std::size_t>(seat)];
    ASSERT_FALSE(other->deck.empty());
    EXPECT_GT(count(centre(*other->deck.back()), 3, back), 20) << "seat " << seat << " shows backs";
  }
  engine::Screen::Reset();
}

}  // namespace
}  // namespace dobon::game_view
