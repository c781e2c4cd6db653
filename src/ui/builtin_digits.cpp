/*
 * Draws a small set of number pictures from character tables and fits a number's settings to use
 * them. The table's order ties the parts together: sprites are listed in that order, and the
 * settings refer to separators and signs by their position in it. WithBuiltinDigits registers the
 * pictures itself, so a caller needs no earlier setup call.
 */
#include "ui/builtin_digits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/builtin_resources.h"
#include "engine/loaded_sprites.h"

namespace dobon::ui {
namespace {

// Glyphs of 5 x 7 cells, top row first, '#' lit.
struct GlyphBits {
  // The last part of both the picture's path and its sprite name, so it must be unique in the
  // table.
  const char* name;
  std::array<const char*, 7> rows;
};

// The ten digits must come first, each at the index of its value; the signs follow at the
// positions named below.
constexpr GlyphBits kGlyphs[] = {
    {"0", {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {"1", {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {"2", {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {"3", {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {"4", {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {"5", {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {"6", {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {"7", {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {"8", {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {"9", {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {"comma", {"     ", "     ", "     ", "     ", "  ## ", "   # ", "  #  "}},
    {"plus", {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {"minus", {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {"times", {"     ", "#   #", " # # ", "  #  ", " # # ", "#   #", "     "}},
    {"dot", {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
};
// Positions in the table above. Moving or inserting a glyph means changing these too, or a number
// would show the wrong sign.
constexpr int kComma = 10, kPlus = 11, kMinus = 12, kTimes = 13, kDot = 14;

constexpr int kCell = 4;                       // pixels per cell
constexpr int kEdge = 2;                       // the dark edge around the lit cells
constexpr int kWidth = 5 * kCell + 2 * kEdge;  // 24
constexpr int kHeight = 7 * kCell + 2 * kEdge;
// Keeps the height told in the header equal to the drawn one, 7 * 4 + 2 * 2 = 32.
static_assert(kHeight == static_cast<int>(kBuiltinDigitPixels));

std::string PathOf(const GlyphBits& g) {
  return std::string("number/num_builtin_") + g.name;
}

std::string NameOf(const GlyphBits& g) {
  return std::string("num_builtin_") + g.name;
}

// Takes pixels counted from the glyph's corner inside the edge, so callers may ask for places
// outside. The range check must come before the division: -1 / 4 is 0 in C++, and a pixel left of
// the glyph would count as its first column.
bool Lit(const GlyphBits& g, int x, int y) {
  if (x < 0 || y < 0 || x >= 5 * kCell || y >= 7 * kCell) return false;
  return g.rows[static_cast<std::size_t>(y / kCell)][x / kCell] == '#';
}

engine::WebImage Draw(const GlyphBits& g) {
  engine::WebImage image{kWidth, kHeight, {}};
  // Starts fully transparent; pixels that are neither lit nor edge are skipped below and stay so.
  image.rgba.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int cx = x - kEdge, cy = y - kEdge;
      bool lit = Lit(g, cx, cy), edge = false;
      // An unlit pixel belongs to the edge when a lit one lies within two pixels of it, diagonals
      // included. In the top lit row of "1", columns 10 to 13 are white, and 8, 9, 14 and 15
      // become edge.
      for (int dy = -kEdge; dy <= kEdge && !lit && !edge; ++dy) {
        for (int dx = -kEdge; dx <= kEdge && !edge; ++dx) edge = Lit(g, cx + dx, cy + dy);
      }
      if (!lit && !edge) continue;
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
      // White takes the number's colour; the edge stays dark so that it reads on light pictures.
      const std::uint8_t v = lit ? 255 : 30;
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  }
  return image;
}

}  // namespace

void RegisterBuiltinDigits() {
  // The dot is the last glyph registered, so finding it means that the loop below has already run.
  if (engine::BuiltinResources::FindSprite(PathOf(kGlyphs[kDot]))) return;
  for (const GlyphBits& g : kGlyphs) engine::BuiltinResources::RegisterPicture(PathOf(g), Draw(g));
}

// Looks at the first ten sprites only. One without a name fails the whole set at once, while a
// single loaded one is enough for the rest.
bool HasDigitSprites(const NumberGlyphSettings& settings) {
  if (settings.spr_numbers.size() < 10) return false;
  bool loaded = false;
  for (std::size_t d = 0; d < 10; ++d) {
    const NumberSprite& s = settings.spr_numbers[d];
    if (!s.IsSet()) return false;
    loaded = loaded || engine::LoadedSprites::Find(s.name) != nullptr;
  }
  return loaded;
}

BuiltinNumber WithBuiltinDigits(const NumberGlyphSettings& settings,
                                const DecimalGlyphSettings* decimals, float digitHeight) {
  RegisterBuiltinDigits();
  // Works on copies, so the caller's settings stay as they are; without decimal settings the
  // defaults are used.
  BuiltinNumber out{settings, decimals ? *decimals : DecimalGlyphSettings{}};
  NumberGlyphSettings& s = out.glyphs;
  // A height that is zero, negative or not finite falls back to the drawn 32, a scale of 1. A
  // height of 48 gives a scale of 1.5, sprites of 36 x 48 and a pitch of 33.
  const float h = std::isfinite(digitHeight) && digitHeight > 0.0f ? digitHeight : kHeight;
  const float k = h / static_cast<float>(kHeight);
  // The template's sprites must go first, or the new ones would land behind them and the indexes
  // set below would point at the wrong pictures.
  s.spr_numbers.clear();
  for (const GlyphBits& g : kGlyphs) {
    s.spr_numbers.push_back(NumberSprite::Make(NameOf(g), kWidth * k, kHeight * k));
  }
  // One edge less than the full width, so that the dark edges of neighbouring digits overlap and
  // don't add up to a double gap.
  const float pitch = (kWidth - kEdge) * k;
  s.pitch = pitch;
  // The template gives no digit count for our digits: every digit of the value shows.
  if (!s.zeropad) s.maxDigits = std::max(s.maxDigits, 19);
  s.indexOfBreak = kComma;
  // The separator's lit cells fill two of the five columns, so it gets a narrower step than a
  // digit.
  s.pitchOfBreak = pitch * 0.6f;
  s.zeroIsNil = false;
  s.indexOfPlus = kPlus;
  s.pitchOfPlus = pitch;
  s.indexOfMinus = kMinus;
  s.pitchOfMinus = pitch;
  s.indexOfMultiple = kTimes;
  s.pitchOfMultiple = pitch;
  s.unit = false;
  out.decimals.indexOfDot = kDot;
  out.decimals.pitchOfDot = pitch * 0.6f;
  return out;
}

}  // namespace dobon::ui
