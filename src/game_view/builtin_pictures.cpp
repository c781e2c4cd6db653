#include "game_view/builtin_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/builtin_resources.h"
#include "engine/color.h"
#include "ui/builtin_digits.h"

namespace dobon::game_view {
namespace {

using engine::Color;

// A picture drawn pixel by pixel: `paint` gives the colour at (x, y), y downwards, in a
// picture of w x h, or a transparent colour for nothing.
engine::WebImage Paint(int w, int h, const std::function<Color(float x, float y)>& paint) {
  engine::WebImage image{w, h, {}};
  image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Color c = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
      };
      p[0] = channel(c.r);
      p[1] = channel(c.g);
      p[2] = channel(c.b);
      p[3] = channel(c.a);
    }
  }
  return image;
}

constexpr Color kNone{0, 0, 0, 0};
constexpr Color kInk{0.09f, 0.1f, 0.14f, 1};
constexpr Color kAccent{1.0f, 0.82f, 0.25f, 1};

bool InFrame(float x, float y, float w, float h, float t) {
  return x < t || y < t || x > w - t || y > h - t;
}

// A tab of the footer: lit for the page shown, dark for the others.
engine::WebImage FooterTab(bool chosen) {
  constexpr int w = 150, h = 110;
  return Paint(w, h, [chosen](float x, float y) {
    if (InFrame(x, y, w, h, 2)) return chosen ? kAccent : Color{0.5f, 0.52f, 0.58f, 1};
    if (chosen && y < 8) return kAccent;
    return chosen ? Color{0.16f, 0.3f, 0.58f, 1} : Color{0.12f, 0.13f, 0.18f, 1};
  });
}

// The band under a page title in the header.
engine::WebImage TitleBand() {
  constexpr int w = 300, h = 40;
  return Paint(w, h, [](float x, float y) {
    if (y > h - 4) return kAccent;
    if (InFrame(x, y, w, h, 1)) return Color{0.5f, 0.52f, 0.58f, 1};
    return kInk;
  });
}

// A shape for `Stacked`: the colour at (x, y) of the shape centred on (cx, cy) at `scale`
// of its full size, or transparent outside it.
using Shape = std::function<Color(float x, float y, float cx, float cy, float scale)>;

// One to three of a shape in a square picture of `s`: a larger amount reads as a pile.
engine::WebImage Stacked(int s, int count, const Shape& shape) {
  struct Place {
    float x, y;
  };
  const float u = s / 64.0f;
  // Front first: the first shape that covers a pixel colours it.
  const std::vector<Place> places = count >= 3   ? std::vector<Place>{{20, 42}, {44, 42}, {32, 22}}
                                    : count == 2 ? std::vector<Place>{{24, 38}, {40, 26}}
                                                 : std::vector<Place>{{32, 32}};
  const float scale = count >= 3 ? 0.62f : count == 2 ? 0.75f : 1.0f;
  return Paint(s, s, [&](float x, float y) {
    for (const Place& p : places) {
      const Color c = shape(x, y, p.x * u, p.y * u, scale * u);
      if (c.a > 0) return c;
    }
    return kNone;
  });
}

Color Shaded(Color c, float shade) {
  return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

// A coin: a disc with a darker rim and a raised middle.
Shape CoinShape(Color metal) {
  return [metal](float x, float y, float cx, float cy, float scale) {
    const float d = std::hypot(x - cx, y - cy) / scale;
    if (d > 30) return kNone;
    return Shaded(metal, d > 26 ? 0.6f : d > 16 ? 1.0f : 0.85f);
  };
}

// A cut gem: a lighter left face and a darker rim.
Shape GemShape(Color light, Color dark) {
  return [light, dark](float x, float y, float cx, float cy, float scale) {
    const float dx = std::fabs(x - cx) / scale, dy = std::fabs(y - cy) / scale;
    const float r = dx / 22.0f + dy / 30.0f;
    if (r > 1.0f) return kNone;
    if (r > 0.85f) return dark;
    return x < cx ? light : Color::Lerp(light, dark, 0.35f);
  };
}

// A ticket with a notch in each short side and a torn-off stub marked by a dotted line.
Shape TicketShape(Color paper) {
  return [paper](float x, float y, float cx, float cy, float scale) {
    const float dx = (x - cx) / scale, dy = (y - cy) / scale;
    if (std::fabs(dx) > 30 || std::fabs(dy) > 18) return kNone;
    if (std::hypot(std::fabs(dx) - 30, dy) < 6) return kNone;
    const Color ink = Shaded(paper, 0.6f);
    if (std::fabs(dx) > 27 || std::fabs(dy) > 15) return ink;
    if (std::fabs(dx - 11) < 1.0f && static_cast<int>(dy + 18) % 6 < 3) return ink;
    return paper;
  };
}

// A heart of the implicit curve (u² + v² − 1)³ = u² v³, filled with a rim of `rim`.
engine::WebImage Heart(Color fill, Color rim) {
  constexpr int s = 64;
  auto inside = [](float x, float y, float size) {
    const float u = (x - 32) / size, v = (30 - y) / size;
    const float a = u * u + v * v - 1;
    return a * a * a - u * u * v * v * v <= 0;
  };
  return Paint(s, s, [&](float x, float y) {
    if (!inside(x, y, 24)) return kNone;
    if (!inside(x, y, 19)) return rim;
    // A light gleam on the upper left lobe.
    if (std::hypot(x - 22, y - 22) < 4) return Color::Lerp(fill, Color::White(), 0.7f);
    return fill;
  });
}

bool InPolygon(float x, float y, const std::vector<std::pair<float, float>>& points) {
  bool in = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const auto [xi, yi] = points[i];
    const auto [xj, yj] = points[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// The corners of a star of `points` points round (cx, cy), the inner ones at 0.45 of `outer`.
std::vector<std::pair<float, float>> StarPoints(float cx, float cy, float outer, int points = 5) {
  std::vector<std::pair<float, float>> corners;
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 == 0 ? outer : outer * 0.45f;
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
    corners.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return corners;
}

// A five-pointed star with a darker rim.
engine::WebImage Star(Color fill) {
  constexpr int s = 64;
  const auto outer = StarPoints(32, 34, 30);
  const auto inner = StarPoints(32, 34, 24);
  return Paint(s, s, [&](float x, float y) {
    if (!InPolygon(x, y, outer)) return kNone;
    return InPolygon(x, y, inner) ? fill : Shaded(fill, 0.6f);
  });
}

// A medal for the first places: a ring of its metal round a dark middle that takes the
// place's number, on two ribbon tails.
engine::WebImage Medal(Color metal) {
  constexpr int s = 72;
  return Paint(s, s, [metal](float x, float y) {
    const float d = std::hypot(x - 36, y - 32);
    if (d < 22) return kInk;
    if (d < 30) return d > 27 ? Shaded(metal, 0.65f) : metal;
    const bool tail =
        y > 40 && y < 71 &&
        (std::fabs(x - 24 - (y - 40) * 0.1f) < 7 || std::fabs(x - 48 + (y - 40) * 0.1f) < 7);
    return tail ? Color{0.7f, 0.15f, 0.2f, 1} : kNone;
  });
}

// An intimacy reward: a pink rosette with a white heart, or a note for a voice.
engine::WebImage Rosette(bool voice) {
  constexpr int s = 64;
  return Paint(s, s, [voice](float x, float y) {
    const float dx = x - 32, dy = y - 32, d = std::hypot(dx, dy);
    if (d > 27.0f + 3.0f * std::cos(12.0f * std::atan2(dy, dx))) return kNone;
    const Color pink{0.85f, 0.3f, 0.5f, 1};
    if (d > 20) return Shaded(pink, 0.8f);
    bool mark = false;
    if (voice) {
      mark = std::hypot((x - 28) / 6.0f, (y - 40) / 5.0f) < 1.0f ||
             (x > 32 && x < 35 && y > 20 && y < 40) || (x > 32 && x < 41 && y > 20 && y < 24);
    } else {
      const float u = (x - 32) / 11.0f, v = (31 - y) / 11.0f;
      const float a = u * u + v * v - 1;
      mark = a * a * a - u * u * v * v * v <= 0;
    }
    return mark ? Color::White() : pink;
  });
}

// A name plate on a ribbon with forked ends: a title won.
engine::WebImage TitlePlate() {
  constexpr int s = 64;
  return Paint(s, s, [](float x, float y) {
    const float dy = std::fabs(y - 32);
    const float dx = std::fabs(x - 32);
    if (dy > 12 || dx > 31) return kNone;
    if (dx > 24 && dx - 24 > 7 - dy * 0.6f && dx > 27) return kNone;  // the forks
    if (dx > 22) return Color{0.35f, 0.15f, 0.5f, 1};
    if (dy > 9 || dx > 19) return kAccent;
    return Color{0.5f, 0.25f, 0.7f, 1};
  });
}

// A plate for a player's finish in the results, in the colour of that finish.
engine::WebImage FinishBadge(Color fill) {
  constexpr int w = 80, h = 40;
  return Paint(w, h, [fill](float x, float y) {
    // Cut corners.
    if (std::min(x, w - x) + std::min(y, h - y) < 6) return kNone;
    if (InFrame(x, y, w, h, 2)) return kAccent;
    return y < 8 ? Color::Lerp(fill, Color::White(), 0.2f) : fill;
  });
}

// A raised button face, its words written over it by the caption.
engine::WebImage ButtonFace(Color fill, Color frame) {
  constexpr int w = 260, h = 100;
  return Paint(w, h, [fill, frame](float x, float y) {
    if (std::min(x, w - x) + std::min(y, h - y) < 8) return kNone;
    if (InFrame(x, y, w, h, 4)) return frame;
    if (y < 12) return Color::Lerp(fill, Color::White(), 0.25f);
    if (y > h - 12) return Shaded(fill, 0.7f);
    return fill;
  });
}

enum class Suit { kSpade, kHeart, kDia, kClub };

bool IsRed(Suit suit) {
  return suit == Suit::kHeart || suit == Suit::kDia;
}

// Whether (u, v) lies in the suit's mark, in units of half its height, v upwards from its
// middle.
bool InSuit(Suit suit, float u, float v) {
  switch (suit) {
    case Suit::kSpade: {  // a heart upside down on a stem
      const float a = u * u + v * v - 1;
      return (a * a * a + u * u * v * v * v <= 0) ||
             (std::fabs(u) < 0.1f + (-v - 1.0f) * 0.5f && v < -0.6f && v > -1.9f);
    }
    case Suit::kHeart: {
      const float a = u * u + v * v - 1;
      return a * a * a - u * u * v * v * v <= 0;
    }
    case Suit::kDia:
      return std::fabs(u) / 0.75f + std::fabs(v) <= 1.1f;
    case Suit::kClub:
      break;
  }
  return std::hypot(u, v - 0.5f) < 0.45f || std::hypot(u - 0.48f, v + 0.25f) < 0.45f ||
         std::hypot(u + 0.48f, v + 0.25f) < 0.45f ||
         (std::fabs(u) < 0.12f + (-v - 0.2f) * 0.4f && v < 0 && v > -1.3f);
}

constexpr Suit kLogoSuits[] = {Suit::kSpade, Suit::kHeart, Suit::kDia, Suit::kClub};

// The suit an eight named, on a light card-like plate so that black suits read too.
engine::WebImage SuitMark(Suit suit) {
  constexpr int s = 64;
  const Color ink = IsRed(suit) ? Color{0.85f, 0.2f, 0.25f, 1} : kInk;
  return Paint(s, s, [suit, ink](float x, float y) {
    if (std::min(x, s - x) + std::min(y, s - y) < 10) return kNone;
    if (InFrame(x, y, s, s, 2)) return kAccent;
    if (InSuit(suit, (x - 32) / 16.0f, (33 - y) / 16.0f)) return ink;
    return Color{0.96f, 0.96f, 0.93f, 1};
  });
}

// A grand-prix class: a shield in the class's colour with a gold rim, the class's letter
// (its own picture, worded by the caption) set over its middle.
engine::WebImage ClassShield(Color fill) {
  constexpr int s = 128;
  return Paint(s, s, [fill](float x, float y) {
    const float dx = std::fabs(x - 64);
    // Straight sides down to the middle, then a point at the bottom.
    const float side = y < 64 ? 52.0f : 52.0f * (1.0f - (y - 64) / 60.0f);
    if (y < 8 || y > 124 || dx > side) return kNone;
    if (y < 14 || dx > side - 6 || y > 118) return kAccent;
    return y < 40 ? Color::Lerp(fill, Color::White(), 0.2f) : fill;
  });
}

// The shine round a class shield: rays of its metal, clear in the middle.
engine::WebImage ClassShine(Color metal) {
  constexpr int s = 128;
  return Paint(s, s, [metal](float x, float y) {
    const float dx = x - 64, dy = y - 64, d = std::hypot(dx, dy);
    if (d < 50 || d > 63) return kNone;
    const float ray = std::cos(16.0f * std::atan2(dy, dx));
    return ray > 0.3f ? metal.WithAlpha(0.85f) : kNone;
  });
}

// A dark disc that takes a class's letter from the caption.
engine::WebImage ClassLetterPlate() {
  constexpr int s = 64;
  return Paint(s, s, [](float x, float y) {
    const float d = std::hypot(x - 32, y - 32);
    if (d > 30) return kNone;
    return d > 27 ? kAccent : kInk.WithAlpha(0.9f);
  });
}

// A team's plate at a cast member's entrance: a band in the team's colour with a gold rim.
engine::WebImage TeamPlate(Color fill) {
  constexpr int w = 300, h = 80;
  return Paint(w, h, [fill](float x, float y) {
    // Slanted ends.
    if (x < (h - y) * 0.3f || w - x < y * 0.3f) return kNone;
    if (y < 4 || y > h - 4 || x < (h - y) * 0.3f + 5 || w - x < y * 0.3f + 5) return kAccent;
    return y < 24 ? Color::Lerp(fill, Color::White(), 0.2f) : fill;
  });
}

// A team's emblem: a disc in the team's colour with a white star of `points` points, a number
// of its own for each team, so the teams differ in shape as well as colour.
engine::WebImage TeamEmblem(Color fill, int points) {
  constexpr int s = 100;
  const auto star = StarPoints(50, 52, 30, points);
  return Paint(s, s, [fill, star](float x, float y) {
    const float d = std::hypot(x - 50, y - 50);
    if (d > 48) return kNone;
    if (d > 43) return kAccent;
    return InPolygon(x, y, star) ? Color::White() : fill;
  });
}

// The game's name as a wordmark: ドボン in rounded strokes over the four suits, on the
// dark backdrop of the start-up screen. The picture fills the screen.
engine::WebImage GameLogo() {
  constexpr int w = 320, h = 568;
  struct Stroke {
    float x0, y0, x1, y1;
  };
  // Each letter in a box of 1 x 1, y downwards.
  static const std::vector<Stroke> kLetters[] = {
      {{0.3f, 0.08f, 0.3f, 0.95f},
       {0.3f, 0.42f, 0.72f, 0.62f},
       {0.64f, 0.06f, 0.72f, 0.2f},
       {0.82f, 0.03f, 0.9f, 0.17f}},
      {{0.08f, 0.34f, 0.86f, 0.34f},
       {0.47f, 0.1f, 0.47f, 0.92f},
       {0.47f, 0.92f, 0.36f, 0.84f},
       {0.27f, 0.54f, 0.1f, 0.8f},
       {0.67f, 0.54f, 0.84f, 0.8f},
       {0.74f, 0.04f, 0.8f, 0.17f},
       {0.88f, 0.02f, 0.94f, 0.15f}},
      {{0.16f, 0.2f, 0.36f, 0.34f}, {0.18f, 0.9f, 0.55f, 0.7f}, {0.55f, 0.7f, 0.86f, 0.3f}},
  };
  constexpr float kSize = 76, kTop = 246, kLeft = 46, kAdvance = 80, kThick = 0.075f;
  auto distance = [](float px, float py, const Stroke& s) {
    const float vx = s.x1 - s.x0, vy = s.y1 - s.y0;
    const float t =
        std::clamp(((px - s.x0) * vx + (py - s.y0) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(px - s.x0 - t * vx, py - s.y0 - t * vy);
  };
  const Color cream{1, 0.96f, 0.8f, 1};
  const Color red{0.85f, 0.2f, 0.25f, 1};
  const Color pale{0.85f, 0.88f, 0.95f, 1};
  return Paint(w, h, [&](float x, float y) {
    // The letters, with a dark edge.
    const int letter = static_cast<int>((x - kLeft) / kAdvance);
    if (x >= kLeft && letter >= 0 && letter < 3 && y >= kTop - 8 && y <= kTop + kSize + 8) {
      const float px = (x - kLeft - letter * kAdvance) / kSize, py = (y - kTop) / kSize;
      float nearest = 1.0f;
      for (const Stroke& s : kLetters[letter]) nearest = std::min(nearest, distance(px, py, s));
      if (nearest < kThick) return cream;
      if (nearest < kThick + 0.04f) return Color{0.02f, 0.03f, 0.06f, 1};
    }
    // A gold rule under the name.
    if (y > 346 && y < 350 && x > 50 && x < 270) return kAccent;
    // The four suits above it.
    const float sy = 200, half = 13;
    for (int i = 0; i < 4; ++i) {
      const float cx = 100 + static_cast<float>(i) * 40;
      const Suit suit = kLogoSuits[i];
      if (InSuit(suit, (x - cx) / half, (sy - y) / half)) return IsRed(suit) ? red : pale;
    }
    const float glow = std::max(0.0f, 1.0f - std::hypot(x - w / 2.0f, y - 284) / 300.0f);
    return Color{0.05f + 0.06f * glow, 0.07f + 0.07f * glow, 0.13f + 0.12f * glow, 1};
  });
}

// A box with a question mark's dot and hook: a prize not yet known.
engine::WebImage Mystery() {
  constexpr int s = 64;
  return Paint(s, s, [](float x, float y) {
    if (InFrame(x, y, s, s, 3)) return kAccent;
    const float d = std::hypot(x - 32, y - 24);
    const bool hook =
        (d > 8 && d < 14 && (y < 24 || x > 32)) || (std::fabs(x - 32) < 3 && y > 30 && y < 40);
    const bool dot = std::hypot(x - 32, y - 48) < 4;
    return hook || dot ? Color::White() : Color{0.45f, 0.25f, 0.6f, 1};
  });
}

// Someone whose face is not loaded: head and shoulders on a grey disc.
engine::WebImage Face() {
  constexpr int s = 128;
  return Paint(s, s, [](float x, float y) {
    if (std::hypot(x - 64, y - 64) > 62) return kNone;
    const bool head = std::hypot(x - 64, y - 50) < 22;
    const bool body = std::hypot((x - 64) / 40.0f, (y - 118) / 36.0f) < 1.0f;
    return head || body ? Color{0.78f, 0.8f, 0.85f, 1} : Color{0.3f, 0.32f, 0.38f, 1};
  });
}

// A stamp not loaded: a speech bubble.
engine::WebImage Stamp() {
  constexpr int s = 128;
  return Paint(s, s, [](float x, float y) {
    const bool bubble = std::hypot((x - 64) / 56.0f, (y - 56) / 42.0f) < 1.0f;
    const bool tail = y > 88 && y < 118 && x > 34 && x < 60 && (x - 34) > (y - 88) * 0.6f;
    if (!bubble && !tail) return kNone;
    const bool dot = std::fabs(y - 56) < 6 &&
                     (std::fabs(x - 40) < 6 || std::fabs(x - 64) < 6 || std::fabs(x - 88) < 6);
    return dot ? kInk : Color{0.95f, 0.95f, 0.97f, 1};
  });
}

// The back of a card: our own pattern of diagonal stripes in a framed panel.
engine::WebImage CardBack(int w, int h) {
  return Paint(w, h, [w, h](float x, float y) {
    const float t = std::max(2.0f, w / 25.0f);
    if (InFrame(x, y, w, h, t)) return Color{0.95f, 0.95f, 0.97f, 1};
    if (InFrame(x - t * 2, y - t * 2, w - t * 4, h - t * 4, 1.0f)) {
      return Color{0.75f, 0.8f, 0.95f, 1};
    }
    const bool stripe = static_cast<int>((x + y) / (w / 10.0f)) % 2 == 0;
    return stripe ? Color{0.14f, 0.24f, 0.55f, 1} : Color{0.2f, 0.34f, 0.7f, 1};
  });
}

// A glow stick of a hue of its own, upright in the middle of a picture `w` wide.
engine::WebImage GlowStick(int n, int w) {
  constexpr int h = 96;
  const float hue = static_cast<float>((n * 47) % 360) / 60.0f;
  const float f = hue - std::floor(hue);
  Color c{1, 1, 1, 1};
  switch (static_cast<int>(hue) % 6) {
    case 0:
      c = {1, f, 0.2f, 1};
      break;
    case 1:
      c = {1 - f, 1, 0.2f, 1};
      break;
    case 2:
      c = {0.2f, 1, f, 1};
      break;
    case 3:
      c = {0.2f, 1 - f, 1, 1};
      break;
    case 4:
      c = {f, 0.2f, 1, 1};
      break;
    default:
      c = {1, 0.2f, 1 - f, 1};
      break;
  }
  const float mid = w / 2.0f;
  return Paint(w, h, [c, mid](float x, float y) {
    if (y > 70) return std::fabs(x - mid) < 7 ? Color{0.25f, 0.25f, 0.3f, 1} : kNone;
    if (std::fabs(x - mid) > 9 || y < 4) return kNone;
    const float glow = std::fabs(x - mid) < 4 ? 0.35f : 0.0f;  // a lighter core
    return Color{c.r + (1 - c.r) * glow, c.g + (1 - c.g) * glow, c.b + (1 - c.b) * glow, 1};
  });
}

// Two digits at least, as item pictures number their kinds and amounts.
std::string TwoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// The pictures of rewards, currencies and tickets, by the names the screens build for them.
void RegisterItemIcons() {
  using engine::BuiltinResources;
  const Color gold{1, 0.8f, 0.2f, 1};
  const Color azurite{0.2f, 0.45f, 0.95f, 1}, azuriteRim{0.08f, 0.18f, 0.5f, 1};
  const Color orange{1, 0.62f, 0.25f, 1}, green{0.45f, 0.8f, 0.35f, 1};
  const Color grey{0.55f, 0.56f, 0.6f, 1};
  const std::string folder = "iconItem/";
  auto add = [&](const std::string& name, engine::WebImage picture) {
    BuiltinResources::RegisterPicture(folder + name, std::move(picture));
  };
  add("icon_coin", Stacked(64, 1, CoinShape(gold)));
  add("icon_dia_piece", Stacked(64, 1, GemShape({0.45f, 0.85f, 1, 1}, {0.1f, 0.45f, 0.65f, 1})));
  add("icon_diamond_01", Stacked(64, 1, GemShape({0.45f, 0.85f, 1, 1}, {0.1f, 0.45f, 0.65f, 1})));
  add("icon_gacha_ticket", Paint(64, 40, [shape = TicketShape(orange)](float x, float y) {
        return shape(x, y, 32, 20, 1);
      }));
  add("icon_gacha_01", Stacked(64, 1, TicketShape({0.85f, 0.5f, 0.95f, 1})));
  add("icon_tokubetuKen", Stacked(64, 1, TicketShape(kAccent)));
  add("icon_heart_01", Heart({0.95f, 0.3f, 0.45f, 1}, {0.6f, 0.1f, 0.2f, 1}));
  add("icon_heart_full", Heart({1, 0.35f, 0.5f, 1}, kAccent));
  add("icon_syougou_01", TitlePlate());
  add("icon_oshimenPt", Star({1, 0.45f, 0.7f, 1}));
  add("icon_pt_01", Star(gold));
  add("icon_pt_02", Star({1, 0.45f, 0.7f, 1}));
  for (int size = 1; size <= 3; ++size) {
    const std::string n = TwoDigits(size);
    add("icon_coin_" + n, Stacked(64, size, CoinShape(gold)));
    add("icon_azurite_" + n, Stacked(64, size, GemShape(azurite, azuriteRim)));
  }
  // Ticket kinds by id, in three amounts; the choice before a match shows a ticket not held
  // greyed ("_off").
  for (int id = 1; id <= 9; ++id) {
    for (int size = 1; size <= 3; ++size) {
      const std::string n = std::to_string(id) + "_" + TwoDigits(size);
      add("icon_cticket_" + n, Stacked(64, size, TicketShape(orange)));
      add("icon_gticket_" + n, Stacked(64, size, TicketShape(green)));
    }
    add("icon_cticket_" + std::to_string(id) + "_01_off", Stacked(64, 1, TicketShape(grey)));
    add("icon_gticket_" + std::to_string(id) + "_01_off", Stacked(64, 1, TicketShape(grey)));
  }
  for (int kind = 1; kind <= 9; ++kind) {
    add("icon_shinmitudo_" + TwoDigits(kind), Rosette(kind == 2));  // 2: a voice
  }
  for (int n = 1; n <= 12; ++n) add("icon_cyalume_" + TwoDigits(n), GlowStick(n, 96));
  add("icon_mystery_01", Mystery());
  // What an exchange is paid in: its own tokens, or Azurite.
  BuiltinResources::RegisterPicture("iconExchange/icon_exchange_0000",
                                    Stacked(64, 1, CoinShape({0.75f, 0.5f, 1, 1})));
  BuiltinResources::RegisterPicture("iconExchange/icon_exchange_0004",
                                    Stacked(64, 1, GemShape(azurite, azuriteRim)));
}

}  // namespace

void RegisterBuiltinPictures() {
  using engine::BuiltinResources;
  ui::RegisterBuiltinDigits();
  // Registered last: when it is there, so is the rest (every start-up of a test asks again).
  if (BuiltinResources::FindSprite("cyalume/cyalume_12")) return;
  for (const char* page : {"home", "collection", "gacha", "exchange"}) {
    const std::string base = std::string("footer/footer_") + page;
    BuiltinResources::RegisterPicture(base + "_active", FooterTab(true));
    BuiltinResources::RegisterPicture(base + "_other", FooterTab(false));
    BuiltinResources::RegisterPicture(base + "_home", FooterTab(false));
  }
  for (const char* page : {"home", "collection", "gacha", "exchange", "mission", "ranking",
                           "friend", "profile", "present", "menu"}) {
    BuiltinResources::RegisterPicture(std::string("header/header_title_") + page, TitleBand());
  }
  RegisterItemIcons();
  const Color metals[] = {{1, 0.8f, 0.2f, 1}, {0.8f, 0.82f, 0.88f, 1}, {0.8f, 0.5f, 0.25f, 1}};
  for (int place = 1; place <= 3; ++place) {
    BuiltinResources::RegisterPicture("ranking/rank_icon_" + TwoDigits(place),
                                      Medal(metals[place - 1]));
  }
  const std::pair<const char*, Color> finishes[] = {{"agari", {0.1f, 0.45f, 0.25f, 1}},
                                                    {"dobon", {0.6f, 0.1f, 0.12f, 1}},
                                                    {"dobon_return", {0.4f, 0.15f, 0.55f, 1}},
                                                    {"burst", {0.5f, 0.28f, 0.05f, 1}}};
  for (const auto& [finish, color] : finishes) {
    BuiltinResources::RegisterPicture(std::string("result/icon_") + finish, FinishBadge(color));
  }
  // The grand-prix classes, by badge: A to F, then S.
  const Color classes[] = {{0.7f, 0.15f, 0.2f, 1},  {0.75f, 0.4f, 0.1f, 1},
                           {0.2f, 0.5f, 0.25f, 1},  {0.15f, 0.4f, 0.6f, 1},
                           {0.3f, 0.25f, 0.6f, 1},  {0.35f, 0.37f, 0.42f, 1},
                           {0.55f, 0.42f, 0.05f, 1}};
  for (std::size_t badge = 0; badge < std::size(classes); ++badge) {
    const std::string n = std::to_string(badge);
    BuiltinResources::RegisterPicture("result_gp/class_" + n, ClassShield(classes[badge]));
    BuiltinResources::RegisterPicture("result_gp/class_tx_" + n, ClassLetterPlate());
  }
  // Shines: S in gold, A to C in silver, D to F in bronze.
  for (int shine = 0; shine < 3; ++shine) {
    BuiltinResources::RegisterPicture("result_gp/class_ef_" + std::to_string(shine),
                                      ClassShine(metals[shine]));
  }
  const std::pair<const char*, Suit> suits[] = {
      {"spade", Suit::kSpade}, {"heart", Suit::kHeart}, {"club", Suit::kClub}, {"dia", Suit::kDia}};
  for (const auto& [name, suit] : suits) {
    BuiltinResources::RegisterPicture(std::string("ingame/suit_") + name, SuitMark(suit));
  }
  const Color teams[] = {{0.75f, 0.2f, 0.3f, 1},
                         {0.15f, 0.4f, 0.75f, 1},
                         {0.2f, 0.55f, 0.3f, 1},
                         {0.55f, 0.3f, 0.7f, 1},
                         {0.8f, 0.5f, 0.1f, 1}};
  for (int team = 1; team <= 5; ++team) {
    const Color fill = teams[team - 1];
    BuiltinResources::RegisterPicture("ingame/team_" + std::to_string(team), TeamPlate(fill));
    BuiltinResources::RegisterPicture("ingame/emblem_team_" + std::to_string(team),
                                      TeamEmblem(fill, team + 2));
  }
  BuiltinResources::RegisterPicture("result/btn_next",
                                    ButtonFace({0.16f, 0.3f, 0.58f, 1}, Color::White()));
  const Color playGreen{0.12f, 0.45f, 0.25f, 1}, playFrame{0.55f, 0.9f, 0.6f, 1};
  BuiltinResources::RegisterPicture("ItemSelect/btn_play_single", ButtonFace(playGreen, playFrame));
  BuiltinResources::RegisterPicture("ItemSelect/btn_play_multi", ButtonFace(playGreen, playFrame));
  BuiltinResources::RegisterPicture("ItemSelect/btn_play_gbt",
                                    ButtonFace({0.5f, 0.36f, 0.04f, 1}, kAccent));
  BuiltinResources::RegisterPicture("splash/logo_game", GameLogo());
  BuiltinResources::RegisterPicture("defalut/icon_dummy", Face());
  BuiltinResources::RegisterPicture("defalut/icon_shutamp_dummy", Stamp());
  BuiltinResources::RegisterPicture("defalut/000000000_l", CardBack(200, 280));
  BuiltinResources::RegisterPicture("defalut/000000000_s", CardBack(100, 140));
  for (int n = 1; n <= 12; ++n) {
    BuiltinResources::RegisterPicture("cyalume/cyalume_" + TwoDigits(n), GlowStick(n, 32));
  }
}

}  // namespace dobon::game_view
