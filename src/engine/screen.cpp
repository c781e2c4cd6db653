/*
 * Keeps one process-wide screen size and safe area, which the static getters read and the setters
 * replace. SetSize has to come before SetSafeArea, since it overwrites the safe area; it updates
 * the state before the root canvases are laid out.
 */
#include "engine/screen.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"

namespace dobon::engine {
namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 1136;

struct ScreenState {
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  Rect safe_area{0.0f, 0.0f, static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::Width() {
  return State().width;
}

int Screen::Height() {
  return State().height;
}

Rect Screen::SafeArea() {
  return State().safe_area;
}

void Screen::SetSize(int width, int height) {
  ScreenState& s = State();
  s.width = std::max(width, 1);
  s.height = std::max(height, 1);
  s.safe_area = {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
  Canvas::LayOutRootCanvases();
}

void Screen::SetSafeArea(Rect area) {
  // What the device reports is kept inside the screen.
  const ScreenState& s = State();
  const float width = static_cast<float>(s.width);
  const float height = static_cast<float>(s.height);
  // NaN or an infinity counts as 0, so std::clamp sees only finite values.
  const auto clamp = [](float v, float hi) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, hi) : 0.0f;
  };
  const float x = clamp(area.x, width);
  const float y = clamp(area.y, height);
  // The extent is limited to what remains beyond the corner: on a 640-wide screen, x 40 with width
  // 640 gives width 600.
  State().safe_area = {x, y, clamp(area.width, width - x), clamp(area.height, height - y)};
}

void Screen::Reset() {
  State() = ScreenState{};
  Canvas::LayOutRootCanvases();
}

}  // namespace dobon::engine
