#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/fonts.h"
#include "render/painter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace dobon::render {

// A Painter on an SDL renderer (a window's, or a software one on a surface). Pictures become
// textures once per sprite and texts once per layout; what a frame did not use for a while is
// let go at the frame's end. Main thread only.
class SdlPainter : public Painter {
 public:
  SdlPainter(SDL_Renderer* renderer, Fonts& fonts);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  // A frame of `size` screen pixels (the renderer's logical size): clears it to `background`.
  void BeginFrame(engine::Vec2 size, engine::Color background);
  void EndFrame();

  engine::Vec2 Size() const override { return size_; }
  void SetClip(const std::optional<engine::Rect>& clip) override;
  void FillQuad(const Quad& quad, engine::Color color) override;
  void OutlineRect(engine::Rect rect, engine::Color color, float thickness) override;
  void DrawPicture(const engine::AssetPtr& sprite, const Quad& quad, engine::Rect uv,
                   engine::Color tint) override;
  void DrawText(std::string_view text, engine::Rect box, const TextStyle& style) override;

  // Cached textures, for tests of the cache.
  std::size_t CachedTextures() const;

 private:
  struct Picture {
    std::weak_ptr<const engine::Asset> asset;
    SDL_Texture* texture = nullptr;
    std::uint64_t used = 0;
  };
  struct Piece {
    SDL_Texture* texture = nullptr;
    float x = 0, y = 0, w = 0, h = 0;  // from the box's upper-left corner, y downwards
    engine::Color color;
  };
  struct Layout {
    std::vector<Piece> pieces;
    float height = 0;
    std::uint64_t used = 0;
  };

  Layout MakeLayout(std::string_view text, float width, const TextStyle& style);
  SDL_Texture* PictureTexture(const engine::AssetPtr& sprite);

  SDL_Renderer* renderer_;
  Fonts& fonts_;
  engine::Vec2 size_;
  std::uint64_t frame_ = 0;
  std::unordered_map<const engine::Asset*, Picture> pictures_;
  std::unordered_map<std::string, Layout> layouts_;
};

}  // namespace dobon::render
