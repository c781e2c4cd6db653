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
// A built-in sprite also answers LoadedSprites' lookups, by its path or its name, behind any
// loaded sprite of the same name: a picture from a bundle or the server takes its place for as
// long as it is loaded.
//
// One registry per process. Main thread only.
class BuiltinResources {
 public:
  // Registers (or replaces) the asset at `path`. False, and nothing registered, for a path
  // that is empty, absolute, climbs with "." or "..", or holds control characters or "\",
  // and for a sprite whose bytes are not a picture.
  static bool Register(std::string_view path, AssetType type, std::string bytes);
  // Registers (or replaces) a sprite drawn by the app itself; false for such a path, or for a
  // picture whose size does not match its pixels.
  static bool RegisterPicture(std::string_view path, WebImage picture);
  // Forgets every registered asset.
  static void Clear();

  // The registered asset at `path` of that type, or none.
  static AssetPtr Find(std::string_view path, AssetType type);
  // The registered asset, else a placeholder named after the path's last part.
  static AssetPtr Load(std::string_view path, AssetType type);
  // The registered sprite at `path`, else the one registered last under that name.
  static AssetPtr FindSprite(std::string_view pathOrName);
};

}  // namespace dobon::engine
