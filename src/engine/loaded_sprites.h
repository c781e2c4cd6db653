#pragma once

#include <string_view>

#include "engine/asset_bundle.h"

namespace dobon::engine {

// The sprites loaded so far, by name (without regard to ASCII letter case), for a renderer
// that an image hands only its sprite's name. Held weakly: a sprite that nothing holds any
// more is gone from here as well. Of two sprites of one name the one loaded last that is still held
// answers; with none loaded, the app's built-in sprite of that name or path answers. Placeholders
// are never kept, so that a renderer can show what is missing. Main thread only.
class LoadedSprites {
 public:
  // Notes a sprite with a picture; anything else is ignored.
  static void Add(const AssetPtr& sprite);
  static AssetPtr Find(std::string_view name);
  static void Clear();
};

}  // namespace dobon::engine
