#include "engine/screen.h"

#include <algorithm>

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
  State().safe_area = area;
}

void Screen::Reset() {
  State() = ScreenState{};
  Canvas::LayOutRootCanvases();
}

}  // namespace dobon::engine
