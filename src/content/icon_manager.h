#pragma once

#include <cstdint>
#include <string>

#include "content/image_loder.h"
#include "engine/asset_bundle.h"
#include "engine/singleton.h"

namespace dobon::content {

// Knows where the player, stamp, glow-stick and support-goods icons are and what stands in
// for them when the player declined the asset download:
//
//   player icon        bundle "iconFace" + 4-digit (id / 10000), sprite "icon_" + 8-digit id
//   stamp icon         bundle "iconShutamp", sprite "icon_shutamp_" + 8-digit id
//   glow-stick icon    built in: "cyalume/cyalume_" + 2-digit id, cached
//   support-goods icon bundle "iconGoods" + 4-digit (id / 10), sprite 5-digit id
//
// (bundle names lower-cased on the way, so player icon 10001 is icon_00010001 of
// iconface0001). Declined downloads: the built-in "defalut/icon_dummy" for player and
// support-goods icons, "defalut/icon_shutamp_dummy" for stamp and glow-stick icons, cached.
// Bundle icons are not cached: there are many, and a list of them from one bundle shares one
// opening while its requests overlap.
//
// Every answer comes through the callback: at once for built-in and cached sprites, later for
// bundle sprites, none for a sprite that cannot be had.
//
// A long-lived scene object: the first copy becomes Instance() when it wakes and is kept
// across scene loads; a later copy destroys itself. Main thread only.
class IconManager : public engine::Singleton<IconManager> {
 public:
  using OnLoadSprite = ImageLoder::OnLoadSprite;

  static constexpr const char* kDummyFolder = "defalut";
  static constexpr const char* kIconDummy = "icon_dummy";
  static constexpr const char* kShutampDummy = "icon_shutamp_dummy";
  static constexpr const char* kCyalumeFolder = "cyalume";
  static constexpr const char* kItemIconFolder = "iconItem";
  // The item type of the mystery item, which has an icon of its own.
  static constexpr std::int32_t mystery = 11;

  void GetPlayerIcon(std::int32_t iconId, const OnLoadSprite& onLoadSprite) const;
  void GetShutampIcon(std::int32_t shutampId, const OnLoadSprite& onLoadSprite) const;
  void GetCyalumeIcon(std::int32_t cyalumeId, const OnLoadSprite& onLoadSprite) const;
  void GetSupportGoodsIcon(std::int32_t goodsId, const OnLoadSprite& onLoadSprite) const;
  // At once, built in: "iconItem/icon_mystery_01" for the mystery item, else "iconItem/" with
  // "_off" when `off` is set. The id and the size are not used.
  engine::AssetPtr GetItemIcon(std::int32_t itemType, std::int32_t id, std::int32_t size,
                               bool off) const;

 protected:
  void Awake() override;

 private:
  // A bundle sprite, or the built-in dummy when downloads were declined.
  static void LoadBundleIcon(const std::string& bundleName, const std::string& assetName,
                             const char* dummy, const OnLoadSprite& onLoadSprite);
};

}  // namespace dobon::content
