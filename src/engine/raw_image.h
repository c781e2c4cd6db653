#pragma once

#include <string>

#include "engine/asset_bundle.h"
#include "engine/graphic.h"
#include "engine/math.h"
#include "engine/web_image.h"

namespace dobon::engine {

// A picture straight from a texture (a downloaded banner, say), named by its owner; empty
// for none. The UV rectangle is the part of the texture shown, (0, 0, 1, 1) for all of it.
class RawImage : public Graphic {
 public:
  const std::string& Texture() const { return texture_; }
  // Names a texture that lives elsewhere (a loaded sprite); lets go of a held picture.
  void SetTexture(std::string texture);
  // Shows a picture that came from outside the bundles (a download) under `name`. The image
  // holds it: it is drawn while the image shows it and let go with the image (or the next
  // texture), so that a screen's downloads go with the screen. Images showing one name share
  // one picture. An empty picture shows nothing.
  void SetPicture(std::string name, const WebImage& picture);
  // The picture held, or null.
  const AssetPtr& HeldPicture() const { return held_; }
  Rect UvRect() const { return uv_rect_; }
  void SetUvRect(Rect rect) { uv_rect_ = rect; }

 private:
  std::string texture_;
  AssetPtr held_;
  Rect uv_rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace dobon::engine
