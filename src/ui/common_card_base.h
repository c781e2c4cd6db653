#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/records/member_records.h"
#include "engine/asset_bundle.h"
#include "engine/component.h"

namespace dobon::ui {

// The picture of an idol card in one of three sizes: loads the picture of a card record and
// reports taps, long taps and the end of loading. Subclasses draw it on a canvas or in the
// scene.
class Common_Card_Base : public engine::Component {
 public:
  enum class CARDSIZE { card_small = 0, card_middle = 1, card_large = 2 };
  using OnClickDelegate = std::function<void(std::shared_ptr<app::mstIdolCard>)>;
  using OnLongTapDelegate = std::function<void(std::shared_ptr<app::mstIdolCard>)>;
  using OnLoadImageDelegate = std::function<void()>;

  // The built-in folder of the placeholder pictures (spelled so) and the id they are named by.
  static constexpr const char* kDefaultFolder = "defalut";
  static constexpr const char* kDefaultCardId = "000000000";

  // The picture name formats by size: the card id, then the size's suffix.
  const std::array<std::string, 3> cardFile = {"{0}_s", "{0}_m", "{0}_l"};
  CARDSIZE cardSize = CARDSIZE::card_middle;
  OnClickDelegate onTap;
  OnLongTapDelegate onLongTap;
  OnLoadImageDelegate onLoad;

  // Stores the record and the callbacks; with a record, loads its picture (the picture name
  // is both the bundle and the asset).
  void SetCardData(std::shared_ptr<app::mstIdolCard> card, OnClickDelegate tap,
                   OnLoadImageDelegate load, OnLongTapDelegate longTap);
  const std::shared_ptr<app::mstIdolCard>& mst() const { return mst_; }

  // The picture name of `id` in this widget's size, e.g. 100101_m. A size outside the three
  // is taken as the middle one.
  std::string CardImageName(std::string_view id) const;
  std::string CardImageName(std::int32_t cardId) const;

  virtual void LoadCardImage(const std::string& folder, const std::string& file) = 0;

 protected:
  // A widget going away forgets its callbacks, so a picture that arrives later calls nothing
  // of the screen that made it.
  void OnDestroy() override;
  void SetMst(std::shared_ptr<app::mstIdolCard> card) { mst_ = std::move(card); }

  // Starts a new load and returns its number; an answer carrying an older number belongs to a
  // picture the widget no longer shows and is dropped.
  std::uint64_t NextLoad() { return ++loadSerial_; }
  bool IsCurrentLoad(std::uint64_t serial) const { return serial == loadSerial_; }
  // The sprite of the current load: `arrive` puts it on the picture when there is one, then
  // the end of loading is reported. Stale or late answers for a dead widget do nothing.
  void LoadFromBundle(const std::string& folder, const std::string& file,
                      std::function<void(const engine::AssetPtr&)> arrive);
  void LoadPlaceholder(std::function<void(const engine::AssetPtr&)> arrive);
  // Bundle picture when asset downloads are on, else the built-in placeholder.
  void LoadBundleOrPlaceholder(const std::string& folder, const std::string& file,
                               std::function<void(const engine::AssetPtr&)> arrive);

 private:
  std::function<void(engine::AssetPtr)> Answer(std::function<void(const engine::AssetPtr&)> arrive);

  std::shared_ptr<app::mstIdolCard> mst_;
  std::uint64_t loadSerial_ = 0;
};

}  // namespace dobon::ui
