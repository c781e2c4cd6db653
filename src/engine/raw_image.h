#pragma once

#include <string>

#include "engine/graphic.h"
#include "engine/math.h"

namespace dobon::engine {

// A picture straight from a texture (a downloaded banner, say), named by its owner; empty
// for none. The UV rectangle is the part of the texture shown, (0, 0, 1, 1) for all of it.
class RawImage : public Graphic {
 public:
  const std::string& Texture() const { return texture_; }
  void SetTexture(std::string texture) { texture_ = std::move(texture); }
  Rect UvRect() const { return uv_rect_; }
  void SetUvRect(Rect rect) { uv_rect_ = rect; }

 private:
  std::string texture_;
  Rect uv_rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace dobon::engine
