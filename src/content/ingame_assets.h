#pragma once

#include <cstdint>
#include <map>

#include "engine/asset_bundle.h"
#include "engine/component.h"

namespace dobon::match {
class Game;
}

namespace dobon::content {

// The face icons of the match's four seats, loaded when the match scene starts and answered
// at once during the match. A face is kept under the key icon id + icon level; the sprite
// depends on the icon id alone, so two seats whose ids and levels add up alike share the
// first one's face.
//
// An object of the match scene: the newest copy becomes Instance() when it wakes. Main
// thread only.
class IngameAssets : public engine::Component {
 public:
  // The built-in sprite shown while a face is missing when the scene sets none.
  static constexpr const char* kDefaultFacePath = "defalut/icon_dummy";

  static IngameAssets* Instance();

  // Scene data: the face shown while an icon is missing.
  engine::AssetPtr spriteIconFaceDefault;
  // Loaded faces by key; none for one that is loading or was not found.
  std::map<std::int64_t, engine::AssetPtr> spriteIconFaces;
  // Icon loads not answered yet.
  std::int32_t loading = 0;

  // Asks for the face of every seat of the match (Game::Instance()) with an icon, once per key.
  void Init();
  void Init(const match::Game& game);
  // Every face asked for has been answered (found or not).
  bool isReady() const { return loading <= 0; }
  // The face of that icon and level, else the default face.
  engine::AssetPtr GetIconFace(std::int32_t iconId, std::int32_t iconLv) const;

 protected:
  void Awake() override;

 private:
  static std::int64_t FaceKey(std::int32_t iconId, std::int32_t iconLv) {
    return std::int64_t{iconId} + iconLv;  // wide, so that no pair of values overflows
  }
  void OnIconFace(std::int64_t key, engine::AssetPtr sprite);
};

}  // namespace dobon::content
