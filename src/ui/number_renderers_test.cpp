/*
 * Steps the number renderers through frames and checks which glyphs they show, where they sit and
 * how wide the row is. Most tests take a number from MakeNumber, change its fields, step a frame
 * and read the child objects back through Shown and Text. The table has round sizes so that
 * positions can be worked out by hand: digits are 20 apart and the rectangle's edges lie at -100
 * and 100. On image and sprite numbers a field written directly waits for the next frame, while
 * set_value draws at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/builtin_resources.h"
#include "engine/image.h"
#include "engine/loaded_sprites.h"
#include "engine/sprite_renderer.h"
#include "testing/ui_fixture.h"
#include "ui/graphic_number.h"
#include "ui/image_number.h"
#include "ui/image_number_fx.h"
#include "ui/sprite_number.h"

namespace dobon::ui {
namespace {

using engine::Vec3;

// Entries past the digits, as the templates number them.
constexpr int kComma = 10;
constexpr int kNil = 11;
constexpr int kPlus = 12;
constexpr int kMinus = 13;
constexpr int kTimes = 14;
constexpr int kPercent = 15;
constexpr int kDot = 16;

// Digits of 20 x 30, the other glyphs of 10 x 30 (the nil mark 40 wide), each named by what
// it shows.
std::vector<NumberSprite> SpriteTable() {
  std::vector<NumberSprite> table;
  for (int d = 0; d < 10; ++d) table.push_back(NumberSprite::Make(std::to_string(d), 20, 30));
  // The order must match kComma to kDot: the comma lands at index 10 and the point at 16.
  for (const char* glyph : {",", "nil", "+", "-", "x", "%", "."}) {
    table.push_back(NumberSprite::Make(glyph, std::string(glyph) == "nil" ? 40 : 10, 30));
  }
  return table;
}

// A separator of pitch 10 between digits of pitch 20 shifts the digits by 2 × 10 − 20 = 0 but
// widens the row by 10. The unit, at pitch 20, takes a full place. The dot is not set here, so
// fixed-point tests set it themselves.
template <class Number>
void UseTable(Number& n) {
  n.spr_numbers = SpriteTable();
  n.pitch = 20.0f;
  n.maxDigits = 9;
  n.indexOfBreak = kComma;
  n.pitchOfBreak = 10.0f;
  n.indexOfNil = kNil;
  n.indexOfPlus = kPlus;
  n.pitchOfPlus = 10.0f;
  n.indexOfMinus = kMinus;
  n.pitchOfMinus = 10.0f;
  n.indexOfMultiple = kTimes;
  n.pitchOfMultiple = 10.0f;
  n.indexOfUnit = kPercent;
  n.pitchOfUnit = 20.0f;
}

struct Glyph {
  std::string sprite;
  Vec3 position;
  Vec3 scale;
};

// The shown glyphs of a number, left to right.
template <class Drawer>
std::vector<Glyph> Shown(const engine::GameObject& number) {
  std::vector<Glyph> out;
  // Hidden children are skipped because a number keeps glyphs it no longer needs as inactive
  // objects.
  for (engine::GameObject* child : number.Children()) {
    auto* drawer = child->GetComponent<Drawer>();
    if (!drawer || !child->ActiveSelf()) continue;
    out.push_back({drawer->Sprite(), child->GetTransform().LocalPosition(),
                   child->GetTransform().LocalScale()});
  }
  // The children come lowest digit first, so they are sorted by x to read as the eye does.
  std::sort(out.begin(), out.end(),
            [](const Glyph& a, const Glyph& b) { return a.position.x < b.position.x; });
  return out;
}

template <class Drawer>
std::string Text(const engine::GameObject& number) {
  std::string s;
  for (const Glyph& g : Shown<Drawer>(number)) s += g.sprite;
  return s;
}

class NumberRenderersTest : public testing::UiFixture {
 protected:
  // The table's digits are loaded, so the numbers draw with them.
  void SetUp() override {
    for (int d = 0; d < 10; ++d) {
      // One pixel is enough: the sizes the tests expect come from the table's 20 x 30 and not from
      // the picture.
      engine::BuiltinResources::RegisterPicture("test/" + std::to_string(d),
                                                engine::WebImage{1, 1, {255, 255, 255, 255}});
    }
  }
  // Registered pictures are shared by the whole process and would otherwise stay for the next
  // test.
  void TearDown() override { engine::BuiltinResources::Clear(); }

  // A number on a 200 x 50 rectangle centred on the canvas (its edges at x -100 and 100).
  template <class Number = ImageNumber>
  Number* MakeNumber() {
    // No frame is stepped here, so a test can still change the settings before the first draw.
    engine::GameObject* o = MakeUi("score", nullptr, {200.0f, 50.0f});
    auto* n = o->AddComponent<Number>();
    UseTable(*n);
    return n;
  }
};

struct FormatCase {
  const char* name;
  std::function<void(ImageNumber&)> setup;
  std::int64_t value;
  std::string drawn;
  float width;
  // The centres of the outer glyphs, when checked.
  float leftmost_x = NAN;
  // NAN marks a position that is not checked; it needs isnan, since NAN compares unequal even to
  // itself.
  float rightmost_x = NAN;
};

TEST_F(NumberRenderersTest, FormatsTable) {
  using A = ImageNumber;
  const std::vector<FormatCase> cases = {
      {"separators, right-aligned",
       [](A& n) {
         // Seven digits of 20 and two commas of 10 make 160. The last digit is centred at 100 − 10
         // = 90 and the first six pitches further left, at -30.
         n.digitBreak = true;
         n.alignment = A::RIGHT;
       },
       1234567, "1,234,567", 160.0f, -30.0f, 90.0f},
      {"lowest digits only", [](A& n) { n.maxDigits = 4; }, 123456, "3456", 80.0f, -30.0f, 30.0f},
      {"zero padding",
       [](A& n) {
         // Three places of 20 centred on 0 reach from -30 to 30, so the outer digits sit at -20
         // and 20.
         n.zeropad = true;
         n.maxDigits = 3;
       },
       5, "005", 60.0f, -20.0f, 20.0f},
      {"zero as nil", [](A& n) { n.zeroIsNil = true; }, 0, "nil", 40.0f, 0.0f, 0.0f},
      {"zero without nil", [](A&) {}, 0, "0", 20.0f, 0.0f, 0.0f},
      {"minus", [](A& n) { n.minus = true; }, -42, "-42", 50.0f, -20.0f},
      {"no minus glyph", [](A&) {}, -42, "42", 40.0f},
      {"plus", [](A& n) { n.plus = n.minus = true; }, 7, "+7", 30.0f, -10.0f},
      {"multiplication before any sign", [](A& n) { n.multiple = n.plus = n.minus = true; }, -3,
       "x3", 30.0f},
      {"unit", [](A& n) { n.unit = true; }, 50, "50%", 60.0f, -20.0f, 20.0f},
      {"left-aligned against the left edge", [](A& n) { n.alignment = A::LEFT; }, 12, "12", 40.0f,
       -90.0f, -70.0f},
      {"lowest 64-bit value",
       [](A& n) {
         // The value has 19 digits, more than the table's limit of 9, so maxDigits is raised; 19 ×
         // 20 plus 10 for the minus is 390.
         n.minus = true;
         n.maxDigits = 20;
       },
       std::numeric_limits<std::int64_t>::min(), "-9223372036854775808", 390.0f},
      {"glyph indices outside the table",
       [](A& n) {
         // The missing unit and separator still take their pitch, while the missing minus adds
         // nothing: 20 + 4 × 20 + 10 = 110.
         n.digitBreak = n.minus = n.unit = true;
         n.indexOfBreak = n.indexOfMinus = 99;
         n.indexOfUnit = -1;
       },
       -1234, "1234", 110.0f},
      {"fixed point",
       [](A& n) {
         // The row is 20 for the decimal, 10 for the point and 40 for the whole part, 70 in all.
         // The point sits at 10, between the 3 at 20 and the 2 at 0.
         n.isFloat = true;
         n.indexOfDot = kDot;
         n.pitchOfDot = 10.0f;
       },
       123, "12.3", 70.0f, -20.0f, 20.0f},
      {"fixed point below one, with its point outside the table",
       [](A& n) {
         // 5 divided by 100 leaves whole 0 and fraction 05, so three digits of 20 are drawn. The
         // minus setting is off, so the sign is dropped.
         n.isFloat = true;
         n.numberOfDecimalPlaces = 2;
         n.indexOfDot = 40;
       },
       -5, "005", 60.0f},
      {"decimal places beyond a 64-bit value",
       [](A& n) {
         // The 40 places are held to 18, which gives 19 digits with the leading 0: 19 × 20 + 10
         // for the point is 390.
         n.isFloat = true;
         n.numberOfDecimalPlaces = 40;
         n.indexOfDot = kDot;
         n.pitchOfDot = 10.0f;
       },
       5, "0." + std::string(17, '0') + "5", 390.0f},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    ImageNumber* n = MakeNumber();
    c.setup(*n);
    // Written past set_value on purpose: the first frame has to draw the number without being told
    // of a change.
    n->_value = c.value;
    StepFrames(1);
    EXPECT_EQ(Text<engine::Image>(n->Owner()), c.drawn);
    EXPECT_FLOAT_EQ(n->width, c.width);
    const std::vector<Glyph> shown = Shown<engine::Image>(n->Owner());
    if (!std::isnan(c.leftmost_x)) {
      // front() on an empty vector is undefined, so the test stops here if nothing was drawn.
      ASSERT_FALSE(shown.empty());
      EXPECT_FLOAT_EQ(shown.front().position.x, c.leftmost_x);
    }
    if (!std::isnan(c.rightmost_x)) {
      ASSERT_FALSE(shown.empty());
      EXPECT_FLOAT_EQ(shown.back().position.x, c.rightmost_x);
    }
    // Each case starts from a new object, so no pooled glyph or setting carries over.
    engine::DestroyImmediate(&n->Owner());
  }
}

TEST_F(NumberRenderersTest, GlyphsTakeTheirSpriteSizePivotAndColour) {
  ImageNumber* n = MakeNumber();
  n->color = {1.0f, 0.5f, 0.0f, 0.8f};
  // The sprite's pivot is in pixels and the rectangle's is a fraction: 5 of 20 wide gives the 0.25
  // checked below.
  n->spr_numbers[7].pivot = {5.0f, 0.0f};
  n->_value = 7;
  StepFrames(1);
  engine::GameObject* glyph = n->Owner().Child(0);
  ASSERT_NE(glyph, nullptr);
  auto* rect = glyph->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->SizeDelta(), (engine::Vec2{20.0f, 30.0f}));
  EXPECT_EQ(rect->Pivot(), (engine::Vec2{0.25f, 0.0f}));
  auto* image = glyph->GetComponent<engine::Image>();
  EXPECT_FALSE(image->RaycastTarget());
  EXPECT_EQ(image->GetColor(), n->color);
  EXPECT_FLOAT_EQ(n->height, 30.0f);

  // The animation's alpha multiplies the colour's own, 0.8 × 0.5 = 0.4, with no change of value to
  // start a redraw.
  n->anime_alpha = 0.5f;
  StepFrames(1);
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.4f) << "each frame the alpha follows the animation";
}

TEST_F(NumberRenderersTest, DecimalDigitsAreScaledOnTheBottomLine) {
  ImageNumber* n = MakeNumber();
  n->isFloat = true;
  n->scaleOfDecimalPlaces = 0.5f;
  n->indexOfDot = kDot;
  n->pitchOfDot = 10.0f;
  n->_value = 0;
  StepFrames(1);
  // 12.34 × 10 is 123.4, cut to 123, so the second decimal is lost and reading back gives 12.3.
  n->set_fvalue(12.34f);
  EXPECT_EQ(n->_value, 123);
  EXPECT_FLOAT_EQ(n->fvalue(), 12.3f);
  const std::vector<Glyph> shown = Shown<engine::Image>(n->Owner());
  ASSERT_EQ(Text<engine::Image>(n->Owner()), "12.3");
  // At scale 0.5 a digit 30 high shrinks to 15; centred it would float 7.5 above the line, so it
  // moves down by that much.
  EXPECT_FLOAT_EQ(shown[3].position.y, -7.5f);
  EXPECT_FLOAT_EQ(shown[3].scale.x, 0.5f);
  EXPECT_FLOAT_EQ(shown[0].position.y, 0.0f);
  EXPECT_FLOAT_EQ(shown[0].scale.x, 1.0f);
  // Two whole digits of 20, the point's 10 and one decimal at half of 20.
  EXPECT_FLOAT_EQ(n->width, 2 * 20.0f + 10.0f + 10.0f);

  n->set_fvalue(0.7f);
  EXPECT_EQ(n->_value, 7) << "0.7 in single precision, times ten";
  n->set_fvalue(NAN);
  EXPECT_EQ(n->_value, 7);
  n->set_fvalue(1e30f);
  EXPECT_EQ(n->_value, std::numeric_limits<std::int32_t>::max());
}

TEST_F(NumberRenderersTest, RedrawsOnlyOnChangeAndReusesThePool) {
  ImageNumber* n = MakeNumber();
  n->_value = 1234;
  StepFrames(1);
  ASSERT_EQ(n->objects.size(), 4u);

  // Hide a glyph by hand: writing the same value must not redraw it.
  n->Owner().Child(0)->SetActive(false);
  // A redraw would show the hidden 4 again, so "123" proves that this call did nothing.
  n->set_value(1234);
  EXPECT_EQ(Text<engine::Image>(n->Owner()), "123");
  n->set_value(5);
  EXPECT_EQ(Text<engine::Image>(n->Owner()), "5");
  EXPECT_EQ(n->objects.size(), 4u) << "a shorter number reuses the pool";
  // Five digits need one glyph more than the pool holds, so it grows by one.
  n->set_value(12345);
  EXPECT_EQ(n->objects.size(), 5u);

  n->set_visible(false);
  EXPECT_EQ(Text<engine::Image>(n->Owner()), "");
  EXPECT_FLOAT_EQ(n->width, 100.0f) << "a hidden number keeps its measures";
  n->set_visible(true);
  EXPECT_EQ(Text<engine::Image>(n->Owner()), "12345");

  // A glyph destroyed from outside is replaced.
  engine::DestroyImmediate(n->Owner().Child(0));
  // The pool still has a place for the destroyed glyph, so drawing has to notice that its object
  // is gone.
  n->set_value(54321);
  EXPECT_EQ(Text<engine::Image>(n->Owner()), "54321");

  n->forceClear = true;
  // Clearing empties the pool without drawing again, so the number stays blank until forceUpdate.
  StepFrames(1);
  EXPECT_EQ(n->Owner().ChildCount(), 0u);
  EXPECT_TRUE(n->objects.empty());
  n->forceUpdate = true;
  // Two frames, because a forceClear that stayed set would empty the pool again on the second.
  StepFrames(2);
  EXPECT_EQ(Text<engine::Image>(n->Owner()), "54321") << "the pool is cleared once";
}

TEST_F(NumberRenderersTest, WithoutARectangleNothingIsDrawn) {
  // CreateObject is used in place of MakeUi, so the number has no rectangle to be aligned in.
  engine::GameObject* o = engine.CreateObject("bare", canvas_object);
  auto* n = o->AddComponent<ImageNumber>();
  UseTable(*n);
  n->_value = 12;
  StepFrames(1);
  EXPECT_EQ(o->ChildCount(), 0u);
  EXPECT_FLOAT_EQ(n->width, 0.0f);
}

// A template that gives no digits, or digits that are not loaded, shows every digit with the
// app's own set, sized to its rectangle; a loaded set keeps its own.
TEST_F(NumberRenderersTest, WithoutItsDigitSpritesANumberDrawsTheBuiltInOnes) {
  struct Case {
    const char* name;
    std::function<void(ImageNumber&)> setup;
    std::string drawn;
  };
  const Case cases[] = {
      {"no table", [](ImageNumber&) {}, "1234567"},
      {"sign and groups",
       [](ImageNumber& n) {
         // The built-in set brings its own minus and comma, so no index field has to be set.
         n._value = -1234567;
         n.minus = true;
         n.digitBreak = true;
       },
       "minus1comma234comma567"},
      {"a table short of digits", [](ImageNumber& n) { n.spr_numbers.resize(9); }, "1234567"},
      {"unloaded names",
       [](ImageNumber& n) {
         // The count stays at ten, so this case tests whether the names are loaded and not the
         // size of the table.
         for (int d = 0; d < 10; ++d) n.spr_numbers[d].name = "gone_" + std::to_string(d);
       },
       "1234567"},
      {"zero padded",
       [](ImageNumber& n) {
         n._value = 7;
         n.zeropad = true;
         n.maxDigits = 3;
       },
       "007"},
  };
  for (const Case& c : cases) {
    engine::GameObject* o = MakeUi(c.name, nullptr, {300.0f, 50.0f});
    auto* n = o->AddComponent<ImageNumber>();
    // Set before setup so that a case can replace it. UseTable is not called, which leaves the
    // default table of entries without pictures.
    n->_value = 1234567;
    c.setup(*n);
    StepFrames(1);
    std::string drawn;
    for (const Glyph& g : Shown<engine::Image>(*o)) {
      // rfind with position 0 is a starts-with test; the prefix is 12 characters long, so
      // substr(12) leaves the glyph's own name.
      ASSERT_EQ(g.sprite.rfind("num_builtin_", 0), 0u) << c.name << ": " << g.sprite;
      ASSERT_NE(engine::LoadedSprites::Find(g.sprite), nullptr) << g.sprite;
      drawn += g.sprite.substr(12);
    }
    EXPECT_EQ(drawn, c.drawn) << c.name;
    // The rectangle is 50 high, and 50 × 4 / 5 = 40.
    EXPECT_NEAR(n->height, 40.0f, 0.01f) << c.name << ": four fifths of its rectangle";
    EXPECT_LE(n->width, 300.0f) << c.name;
  }
  auto* own = MakeNumber();
  own->_value = 42;
  StepFrames(1);
  EXPECT_EQ(Text<engine::Image>(own->Owner()), "42") << "a loaded set keeps its own";
}

TEST_F(NumberRenderersTest, PopGrowsAndFadesThenHides) {
  auto* n = MakeNumber<ImageNumber_fx>();
  // Starts both hidden and inactive, so Play alone has to bring the number back.
  n->_visible = false;
  n->_value = 8;
  n->SetActive(false);
  StepFrames(1);
  n->Play();
  // At 60 frames a second nine frames take 0.15 s, the point where the alpha has fallen to half.
  StepFrames(9);  // 0.15 s
  EXPECT_NEAR(n->anime_scale, 1.45f, 1e-4f);
  EXPECT_NEAR(n->anime_alpha, 0.5f, 1e-4f);
  const std::vector<Glyph> shown = Shown<engine::Image>(n->Owner());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown[0].scale.x, 1.45f, 1e-4f);
  EXPECT_NEAR(n->Owner().Child(0)->GetComponent<engine::Image>()->GetColor().a, 0.5f, 1e-4f);

  // Together with the first 0.15 s this makes 0.31 s, which is past the end of the pop.
  StepSeconds(0.16);
  EXPECT_FALSE(n->visible());
  EXPECT_EQ(Text<engine::Image>(n->Owner()), "");

  // The first pop left the number invisible, so a second Play must show it again.
  n->Play();
  StepFrames(1);
  EXPECT_EQ(Text<engine::Image>(n->Owner()), "8") << "it pops again";
}

TEST_F(NumberRenderersTest, GraphicNumberBuildsOneQuadPerGlyph) {
  auto* n = MakeNumber<GraphicNumber>();
  // Digits cut from one 256 x 64 sheet, each trimmed by 2 pixels on the left.
  for (int d = 0; d < 10; ++d) {
    NumberSprite& s = n->spr_numbers[d];
    s.texture = "digits";
    s.textureSize = {256.0f, 64.0f};
    // Digit d has a cell 20 wide at 20 × d; the picture fills 18 of it after the 2 trimmed on the
    // left.
    s.textureRect = {d * 20.0f + 2.0f, 0.0f, 18.0f, 30.0f};
    s.textureRectOffset = {2.0f, 0.0f};
  }
  n->color = {0.0f, 1.0f, 0.0f, 1.0f};
  n->alignment = GraphicNumber::RIGHT;
  n->_value = 21;
  // No frame has been stepped, so Mesh() itself has to build the quads. The reference is kept to
  // see later rebuilds.
  const std::vector<NumberQuad>& mesh = n->Mesh();
  ASSERT_EQ(mesh.size(), 2u);
  // Rightmost first: "1" centred at 90, its picture starting 2 right of its left edge.
  EXPECT_EQ(mesh[0].position, (engine::Rect{90.0f - 10.0f + 2.0f, -15.0f, 18.0f, 30.0f}));
  // Digit 1 starts at 20 + 2 = 22 pixels; dividing by the sheet's 256 x 64 turns pixels into
  // texture coordinates.
  EXPECT_EQ(mesh[0].uv, (engine::Rect{22.0f / 256, 0.0f, 18.0f / 256, 30.0f / 64}));
  EXPECT_EQ(mesh[0].color, n->color);
  EXPECT_FLOAT_EQ(mesh[1].position.x, 70.0f - 10.0f + 2.0f);
  EXPECT_EQ(n->MainTexture(), "digits");
  EXPECT_FLOAT_EQ(n->width, 40.0f);

  // The same value again must leave the mesh clean; the changed value below marks it dirty.
  n->set_value(21);
  EXPECT_FALSE(n->IsVerticesDirty());
  n->isFloat = true;
  n->scaleOfDecimalPlaces = 0.5f;
  n->indexOfDot = -1;
  // With one decimal place 5 reads as 0 and 5, and the index of -1 leaves out the point between
  // them.
  n->set_value(5);
  EXPECT_TRUE(n->IsVerticesDirty());
  StepFrames(1);
  EXPECT_FALSE(n->IsVerticesDirty()) << "rebuilt by the end of the frame";
  ASSERT_EQ(mesh.size(), 2u);  // 0 and 5, the point left out
  EXPECT_FLOAT_EQ(mesh[0].position.height, 30.0f) << "never scaled";
  // The quad keeps its full height of 30, from -15, but still takes the layout's shift of 7.5 for
  // a half-size decimal.
  EXPECT_FLOAT_EQ(mesh[0].position.y, -15.0f - 7.5f) << "but on the bottom line";

  n->set_visible(false);
  EXPECT_TRUE(n->Mesh().empty());
}

TEST_F(NumberRenderersTest, SpriteNumberLaysOutFromItsOrigin) {
  engine::GameObject* o = engine.CreateObject("table_score");
  // The layer and the sorting order belong to the number's object and must be passed on to the
  // glyphs it creates.
  o->SetLayer(8);
  auto* n = o->AddComponent<SpriteNumber>();
  UseTable(*n);
  n->SetSortingOrder(5);
  n->alignment = SpriteNumber::LEFT;
  n->minus = n->unit = true;
  n->_value = -42;
  StepFrames(1);
  std::vector<Glyph> shown = Shown<engine::SpriteRenderer>(*o);
  ASSERT_EQ(Text<engine::SpriteRenderer>(*o), "-42%");
  // T = 2 × 20 + (2 × 20 − 20) = 60 from the origin; the sign one pitch left of the 4.
  EXPECT_FLOAT_EQ(shown[3].position.x, 50.0f);
  EXPECT_FLOAT_EQ(shown[2].position.x, 30.0f);
  EXPECT_FLOAT_EQ(shown[0].position.x, -10.0f);
  engine::GameObject* glyph = o->Child(0);
  EXPECT_EQ(glyph->Layer(), 8);
  EXPECT_EQ(glyph->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 5);

  // A unit outside the table moves nothing.
  n->indexOfUnit = 50;
  n->alignment = SpriteNumber::RIGHT;
  // Right alignment ends the row at the origin, so the last digit is centred half a pitch left of
  // it, at -10.
  n->set_value(42);
  shown = Shown<engine::SpriteRenderer>(*o);
  ASSERT_EQ(Text<engine::SpriteRenderer>(*o), "42");
  EXPECT_FLOAT_EQ(shown[1].position.x, -10.0f);

  // Only the colour changes, with no set_value, so the next frame has to carry it to the glyph
  // object already in use.
  n->color = engine::Color::Black();
  StepFrames(1);
  EXPECT_EQ(glyph->GetComponent<engine::SpriteRenderer>()->GetColor(), engine::Color::Black());
}

}  // namespace
}  // namespace dobon::ui
