#pragma once

// The screen tour's camera: draws the app's frame offscreen (SDL's software renderer on a
// surface, no display needed) with the game's own drawing hooks, and checks what a person
// would see and touch on it:
//   contrast   every visible text stands out 4.5:1 against the pixels drawn under it, and is
//              not drawn over
//   overflow   no text runs out of its box
//   overlap    no two touch targets that both show overlap in part
//   offscreen  every touch target lies on the screen, or in a scroll view that brings it there
//   number     every number widget shows digits
//   name       no label shows an object's name
//   missing    no sprite, template or text was asked for that the app and its content lack

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/web_image.h"
#include "render/fonts.h"
#include "render/frame_drawer.h"
#include "render/sdl_painter.h"

namespace dobon::engine {
class Engine;
class GameObject;
}  // namespace dobon::engine

namespace dobon::testing {

struct Finding {
  std::string screen;
  std::string object;  // the path of the object from the roots, or the name asked for
  std::string check;   // one of the names above
  std::string detail;  // what was measured, for a person

  // "screen<TAB>object<TAB>check": one line of a list of known failures.
  std::string Key() const;
};

// Contrast ratio of two sRGB colours (components 0 to 255), 1 to 21.
double ContrastRatio(const int a[3], const int b[3]);

class ScreenCamera {
 public:
  // Fails (Ready() false, the reason in error()) without a usable font.
  ScreenCamera(int width, int height);
  ~ScreenCamera();
  ScreenCamera(const ScreenCamera&) = delete;
  ScreenCamera& operator=(const ScreenCamera&) = delete;

  bool Ready() const { return painter_ != nullptr; }
  const std::string& error() const { return error_; }

  // Draws the engine's frame, checks it and returns what failed, named by `screen`. `errors`
  // are the engine's reports since the previous screen (unknown templates among them). With a
  // scope (a popup over a page), only what lies in those subtrees is checked; every target
  // still counts for what a touch reaches.
  std::vector<Finding> Check(engine::Engine& engine, const std::string& screen,
                             const std::vector<std::string>& errors,
                             std::vector<const engine::GameObject*> scope = {});
  // What the last Check drew.
  engine::WebImage Pixels() const;

 private:
  class CheckingPainter;
  struct DrawnText {
    std::string text;
    engine::Rect box;
    double contrast = 21.0;
    int pixels = 0;          // drawn pixels, 0 when clipped away or fully transparent
    bool overflows = false;  // writing reached beyond the box
    // The drawn pixels (x, y from the bottom) and their colours, to find what covers them later.
    std::vector<std::pair<int, int>> spots;
    std::vector<std::uint32_t> ink;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the area measured
    // Of the drawn pixels, the share that the rest of the frame drew over, and then the
    // contrast of the writing with the rest of its area as the finished frame shows them.
    double covered = 0.0;
    double finalContrast = 21.0;
  };
  struct MissingSprite {
    std::string name;
    engine::Rect box;
  };

  void Draw(engine::Engine& engine);
  std::uint32_t PixelAt(int x, int y) const;
  double FinalContrast(const DrawnText& text) const;
  void CheckTexts(engine::Engine& engine, const std::string& screen, std::vector<Finding>& out);
  void CheckNumbers(engine::Engine& engine, const std::string& screen, std::vector<Finding>& out);
  void CheckTouchTargets(engine::Engine& engine, const std::string& screen,
                         std::vector<Finding>& out);
  void CheckMissing(engine::Engine& engine, const std::string& screen,
                    const std::vector<std::string>& errors, std::vector<Finding>& out);

  bool InScope(const engine::GameObject& object) const;

  int width_, height_;
  std::vector<const engine::GameObject*> scope_;
  std::string error_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<render::Fonts> fonts_;
  std::unique_ptr<render::SdlPainter> painter_;
  std::unique_ptr<CheckingPainter> checking_;
  render::DrawHooks gameHooks_;
  render::DrawHooks hooks_;
  std::vector<DrawnText> texts_;
  std::vector<MissingSprite> missing_;
  std::set<std::string, std::less<>> drawnByHook_;
};

}  // namespace dobon::testing
