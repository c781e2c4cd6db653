#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/records/goods_records.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"

namespace dobon::items {

// One obtained or evolved good: its icon and its new mark.
class SupportGoodsGetItem : public engine::Component {
 public:
  engine::WeakRef<engine::Image> imgGoods;
  engine::WeakRef<engine::GameObject> goNew;

  void SetGoods(std::int32_t goodsId, bool isNew);
  // An Azurite reward in place of a good (goods beyond the top rarity turn into it).
  void SetAzurite();
};

// The goods that evolved by the last draw or claim, and the Azurite that goods beyond the top
// rarity were turned into. Opened only by SupportGoodsGet.
class SupportGoodsEvolution : public ui::AbstractPopup {
 public:
  static constexpr std::int32_t kAzuritePerCell = 300;

  engine::WeakRef<engine::GameObject> goParent;
  engine::WeakRef<engine::Text> txtInfo;
  std::string itemTemplate;
  ui::OnOkDelegate onFinish;

  void Show(std::int32_t getKiramekiPt, ui::OnOkDelegate onFinish);
  void OnClose();
};

// The goods the last draw or claim brought, with an Azurite message; its close opens the
// evolution popup first when goods evolved.
class SupportGoodsGet : public ui::AbstractPopup {
 public:
  engine::WeakRef<engine::GameObject> goParent;
  engine::WeakRef<engine::Text> txtInfo;
  std::string itemTemplate;
  std::string evolutionTemplate;
  std::int32_t getKiramekiPt = 0;
  ui::OnOkDelegate onFinish;

  // The draw scene's form.
  void Show(std::shared_ptr<app::supportGoodsInfoList> list, std::int32_t getKiramekiPt,
            ui::OnOkDelegate onFinish);
  // The present box's form: no Azurite gained.
  void Show(std::shared_ptr<app::supportGoodsInfoList> list, ui::OnOkDelegate onFinish);
  void OnClose();
  // To the Azurite exchange: at once on the menu scene, once the popups are done; from another
  // scene, when the menu opens again.
  void OnExchange();

 private:
  bool isClosing_ = false;
};

// The templates of both popups ("SupportGoodsGet", "SupportGoodsGetList",
// "SupportGoodsEvolution"), and their entry among the obtained screens.
void RegisterSupportGoodsObtainedScreens();

}  // namespace dobon::items
