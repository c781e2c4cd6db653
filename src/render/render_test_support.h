/*
 * Builds small scenes for tests, draws them into an in-memory surface and reads pixels back. Box,
 * ColorBox and RootCanvas make objects placed by screen rectangle; SurfaceTarget owns the surface,
 * renderer, fonts and painter. Draw runs one frame and flushes it, after which At, Count and
 * Pixels see the result. The target also sets the engine's shared screen size and resets it when
 * destroyed, so targets with overlapping lifetimes would disturb each other.
 */
#pragma once

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "render/fonts.h"
#include "render/frame_drawer.h"
#include "render/sdl_painter.h"

namespace dobon::render::test {

// An object whose rectangle is `screen` (pixels, from the lower-left corner) under a root
// canvas that fills the screen.
inline engine::GameObject* Box(engine::Engine& engine, engine::GameObject* parent, std::string name,
                               engine::Rect screen) {
  engine::GameObject* object = engine.CreateObject(std::move(name), parent);
  engine::RectTransform* rect = engine::RectTransform::Of(*object);
  const engine::Rect base =
      parent ? engine::RectTransform::Of(*parent)->ScreenRect() : engine::Rect{};
  // With anchors and pivot at the lower-left corner, the size delta is the size itself and the
  // position is an offset from the parent's corner: a box at (130, 70) under a parent at (100, 50)
  // gets (30, 20). The parent must already be placed.
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetPivot({0, 0});
  rect->SetSizeDelta({screen.width, screen.height});
  rect->SetAnchoredPosition({screen.x - base.x, screen.y - base.y});
  return object;
}

inline engine::GameObject* RootCanvas(engine::Engine& engine, std::string name, int order = 0) {
  engine::GameObject* object = engine.CreateObject(std::move(name));
  engine::RectTransform::Of(*object);
  object->AddComponent<engine::Canvas>()->SetSortingOrder(order);
  return object;
}

inline engine::Image* ColorBox(engine::Engine& engine, engine::GameObject* parent,
                               engine::Rect screen, engine::Color color) {
  auto* image = Box(engine, parent, "box", screen)->AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

// Draws frames of the engine into a surface with SDL's software renderer: no display needed.
class SurfaceTarget {
 public:
  SurfaceTarget(int width, int height) : width_(width), height_(height) {
    engine::Screen::SetSize(width, height);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    fonts_ = Fonts::Open(&error);
    if (fonts_) painter_ = std::make_unique<SdlPainter>(renderer_, *fonts_);
  }
  // The painter frees its textures and refers to the fonts, so it goes first; the renderer draws
  // into the surface, so the surface outlives it.
  ~SurfaceTarget() {
    painter_.reset();
    fonts_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    engine::Screen::Reset();
  }
  // False when the fonts did not open. Draw and Painter use the painter without a null test.
  bool Ready() const { return painter_ != nullptr; }
  void Draw(engine::Engine& engine, const DrawHooks& hooks = {}) {
    painter_->BeginFrame({static_cast<float>(width_), static_cast<float>(height_)},
                         engine::Color::Black());
    DrawFrame(engine, *painter_, hooks);
    painter_->EndFrame();
    SDL_RenderFlush(renderer_);
  }
  // The pixel at (x, y) counted from the lower-left corner, as the engine counts.
  Rgba At(int x, int y) const {
    // Surface rows run top down: at height 100, y = 0 reads row 99. Coordinates are not checked
    // and must lie inside the surface.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(height_ - 1 - y) * surface_->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixels in the rectangle for which `test` holds.
  template <class Test>
  int Count(engine::Rect r, Test test) const {
    int n = 0;
    // Edges are cut to whole numbers and the far ones left out: 5 by 5 at (10, 10) tests 10 to 14
    // each way, 25 pixels.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        if (test(At(x, y))) ++n;
      }
    }
    return n;
  }
  engine::WebImage Pixels() const {
    engine::WebImage image{width_, height_, {}};
    image.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
      // The pitch may exceed width * 4, so rows are copied one by one into a tightly packed image,
      // top row first.
      const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
      std::copy(row, row + width_ * 4, image.rgba.begin() + y * width_ * 4);
    }
    return image;
  }
  // Drawing by hand through Painter(): what was drawn reaches the surface.
  void Flush() { SDL_RenderFlush(renderer_); }
  SdlPainter& Painter() { return *painter_; }
  SDL_Surface* Surface() const { return surface_; }
  std::string error;

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<SdlPainter> painter_;
};

inline bool Lit(const Rgba& p) {
  return p.r + p.g + p.b > 200;
}

}  // namespace dobon::render::test
