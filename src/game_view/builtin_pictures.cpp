#include "game_view/builtin_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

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

// A coin: a gold disc with a darker ring and a raised middle.
engine::WebImage Coin(Color gold) {
  constexpr int s = 64;
  return Paint(s, s, [gold](float x, float y) {
    const float d = std::hypot(x - s / 2.0f, y - s / 2.0f);
    if (d > 30) return kNone;
    const float shade = d > 26 ? 0.6f : d > 16 ? 1.0f : 0.85f;
    return Color{gold.r * shade, gold.g * shade, gold.b * shade, 1};
  });
}

engine::WebImage Diamond() {
  constexpr int s = 64;
  return Paint(s, s, [](float x, float y) {
    const float dx = std::fabs(x - s / 2.0f), dy = std::fabs(y - s / 2.0f);
    const float r = dx / 22.0f + dy / 30.0f;
    if (r > 1.0f) return kNone;
    if (r > 0.85f) return Color{0.1f, 0.45f, 0.65f, 1};
    return x < s / 2.0f ? Color{0.45f, 0.85f, 1, 1} : Color{0.3f, 0.7f, 0.95f, 1};
  });
}

engine::WebImage Ticket() {
  constexpr int w = 64, h = 40;
  return Paint(w, h, [](float x, float y) {
    // Notches on both short sides.
    if (std::hypot(x, y - h / 2.0f) < 7 || std::hypot(x - w, y - h / 2.0f) < 7) return kNone;
    if (InFrame(x, y, w, h, 3)) return Color{0.7f, 0.35f, 0.1f, 1};
    if (std::fabs(x - w * 0.68f) < 1.0f && static_cast<int>(y) % 6 < 3) {
      return Color{0.7f, 0.35f, 0.1f, 1};
    }
    return Color{1, 0.62f, 0.25f, 1};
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

// A glow stick of a hue of its own.
engine::WebImage GlowStick(int n) {
  constexpr int w = 32, h = 96;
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
  return Paint(w, h, [c](float x, float y) {
    if (y > 70) return std::fabs(x - 16) < 7 ? Color{0.25f, 0.25f, 0.3f, 1} : kNone;
    if (std::fabs(x - 16) > 9 || y < 4) return kNone;
    const float glow = std::fabs(x - 16) < 4 ? 0.35f : 0.0f;  // a lighter core
    return Color{c.r + (1 - c.r) * glow, c.g + (1 - c.g) * glow, c.b + (1 - c.b) * glow, 1};
  });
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
  BuiltinResources::RegisterPicture("iconItem/icon_coin", Coin({1, 0.8f, 0.2f, 1}));
  BuiltinResources::RegisterPicture("iconItem/icon_coin_02", Coin({0.85f, 0.87f, 0.92f, 1}));
  BuiltinResources::RegisterPicture("iconItem/icon_dia_piece", Diamond());
  BuiltinResources::RegisterPicture("iconItem/icon_gacha_ticket", Ticket());
  BuiltinResources::RegisterPicture("iconItem/icon_mystery_01", Mystery());
  BuiltinResources::RegisterPicture("defalut/icon_dummy", Face());
  BuiltinResources::RegisterPicture("defalut/icon_shutamp_dummy", Stamp());
  BuiltinResources::RegisterPicture("defalut/000000000_l", CardBack(200, 280));
  BuiltinResources::RegisterPicture("defalut/000000000_s", CardBack(100, 140));
  for (int n = 1; n <= 12; ++n) {
    const std::string id = (n < 10 ? "0" : "") + std::to_string(n);
    BuiltinResources::RegisterPicture("cyalume/cyalume_" + id, GlowStick(n));
  }
}

}  // namespace dobon::game_view
