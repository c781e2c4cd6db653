#pragma once

#include <string>
#include <string_view>

#include "engine/asset_bundle.h"

namespace dobon::engine {

// The app's built-in resources: named assets that ship with the app, found by a path of
// folder and name ("defalut/icon_dummy"), without regard to ASCII letter case. Every lookup
// answers: a path with nothing registered (or of another type) gives a placeholder of the
// asked type (a transparent one-pixel sprite, empty text, data or sound), marked as such, so
// a screen always has something to show.
//
// One registry per process. Main thread only.
class BuiltinResources {
 public:
  // Registers (or replaces) the asset at `path`. False, and nothing registered, for a path
  // that is empty, absolute, climbs with "." or "..", or holds control characters or "\",
  // and for a sprite whose bytes are not a picture.
  static bool Register(std::string_view path, AssetType type, std::string bytes);
  // Forgets every registered asset.
  static void Clear();

  // The registered asset at `path` of that type, or none.
  static AssetPtr Find(std::string_view path, AssetType type);
  // The registered asset, else a placeholder named after the path's last part.
  static AssetPtr Load(std::string_view path, AssetType type);
};

}  // namespace dobon::engine
