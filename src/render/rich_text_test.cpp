/*
 * Checks ParseRichText through a table of texts and the exact spans expected of them, including
 * markup that must stay visible. Spans are compared whole, so the number of spans, their text,
 * colour, size and flags must all match.
 */
#include "render/rich_text.h"

#include <gtest/gtest.h>

namespace dobon::render {
namespace {

using engine::Color;

constexpr Color kWhite = Color::White();
constexpr Color kRed{1, 0, 0, 1};

TEST(RichTextTest, TagsBecomeSpansAndWhatIsNotATagStays) {
  // Written as the same division the parser does (0xd7 is 215), because colours are compared
  // without tolerance.
  const Color gold{1.0f, 215.0f / 255.0f, 0.0f, 1.0f};
  const struct {
    const char* text;
    std::vector<TextSpan> spans;
  } cases[] = {
      {"plain", {{"plain", kWhite, 20}}},
      {"あと<color=#ff0000>3</color>回",
       {{"あと", kWhite, 20}, {"3", kRed, 20}, {"回", kWhite, 20}}},
      {"<color=#ffd700>1</color>", {{"1", gold, 20}}},
      {"<color=#FF000080>x</color>", {{"x", {1, 0, 0, 128.0f / 255.0f}, 20}}},
      {"<color=red>r</color>", {{"r", kRed, 20}}},
      // Sizes are in the text's own units, scaled as the text is (2 here).
      {"<size=21>big</size>s", {{"big", kWhite, 42}, {"s", kWhite, 20}}},
      {"<size=18><color=#f00>both</color></size>", {{"both", kRed, 36}}},
      {"<b>bold</b> <i>it</i>",
       {{"bold", kWhite, 20, true}, {" ", kWhite, 20}, {"it", kWhite, 20, false, true}}},
      // Not tags: kept as they stand.
      {"a < b > c", {{"a < b > c", kWhite, 20}}},
      {"<color=nope>x", {{"<color=nope>x", kWhite, 20}}},
      {"x</color>", {{"x</color>", kWhite, 20}}},
      {"<size=0>x", {{"<size=0>x", kWhite, 20}}},
      {"<unknown>x", {{"<unknown>x", kWhite, 20}}},
      {"<color=#00ff00>open", {{"open", {0, 1, 0, 1}, 20}}},
  };
  // The base size of 20 is already in pixels and is not scaled by the 2; only sizes from tags are,
  // so 21 becomes 42. The text is printed to name the failing case.
  for (const auto& c : cases) {
    EXPECT_EQ(ParseRichText(c.text, kWhite, 20.0f, 2.0f, true), c.spans) << c.text;
  }
  EXPECT_EQ(ParseRichText("<b>x</b>", kWhite, 20.0f, 1.0f, false),
            (std::vector<TextSpan>{{"<b>x</b>", kWhite, 20}}))
      << "without rich text the tags show";
}

}  // namespace
}  // namespace dobon::render
