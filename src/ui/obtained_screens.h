#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/records/gacha_records.h"
#include "app/records/goods_records.h"
#include "engine/game_object.h"
#include "ui/abstract_popup.h"
#include "ui/popup_openers.h"

namespace dobon::ui {

// The popups that show what a draw or a present claim gave: the obtained cards with their
// growth, and the obtained support goods (which open their evolution popup themselves). The
// screens that open them (the draw scene, the present box) hold the templates; the parts that
// own the popups fill these entries in at start-up. Main thread only.
struct ObtainedScreens {
  // CardGet.Show (growth list, onFinish)
  PopupOpener<std::shared_ptr<app::cardLevelUpInfoList>, OnOkDelegate> CardGet;
  // SupportGoodsGet.Show (obtained list, Azurite gained, onFinish): the draw scene's form with
  // the Azurite gained, the present box's form (no Azurite) with none.
  PopupOpener<std::shared_ptr<app::supportGoodsInfoList>, std::optional<std::int32_t>,
              OnOkDelegate>
      SupportGoodsGet;

  // The templates of a few and of many obtained things.
  std::string cardGetOne = "CardGet";
  std::string cardGetSeveral = "CardGetList";
  std::string supportGoodsGetOne = "SupportGoodsGet";
  std::string supportGoodsGetSeveral = "SupportGoodsGetList";

  static ObtainedScreens& Get();

  // Copies the template under `parent` (null: the popup host) and shows it. False when no popup
  // could be made (no host, no opener or no template): the caller goes on without it.
  static bool ShowCardGet(engine::GameObject* parent, const std::string& templateName,
                          std::shared_ptr<app::cardLevelUpInfoList> list, OnOkDelegate onFinish);
  static bool ShowSupportGoodsGet(engine::GameObject* parent, const std::string& templateName,
                                  std::shared_ptr<app::supportGoodsInfoList> list,
                                  std::optional<std::int32_t> getKiramekiPt,
                                  OnOkDelegate onFinish);
};

}  // namespace dobon::ui
