#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/records/catalogue_records.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/raw_image.h"
#include "engine/routine.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "engine/web_image.h"
#include "engine/web_request.h"
#include "shell/menu_page.h"
#include "ui/abstract_popup.h"

namespace dobon::items {

inline constexpr std::int32_t kAzuriteExchange = 3;

// The currency an exchange event is paid with: Azurite for type 3, coins for every other.
struct ExchangeCurrency {
  static std::string Name(std::int32_t exchangeType);
  static std::int32_t Held(std::int32_t exchangeType);
};

// Whether the player holds the reward already (icons, titles and stamps are had once).
bool ExchangeRewardHeld(std::int32_t rewardType, std::int32_t rewardId);

// One event's banner on the exchange page.
class ExchangeItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ExchangeItem";
  engine::WeakRef<engine::Text> txtDispDt;
  engine::WeakRef<engine::RawImage> imgBanner;  // hidden until its picture came
  std::int32_t eventId = 0;
  std::string imageUrl;
  std::shared_ptr<const engine::WebImage> picture;
  std::function<void(std::int32_t)> onSelectExchange;
  void OnClickSelectChange();
  void SetPicture(std::shared_ptr<const engine::WebImage> loaded);
};

// The exchange page of the menu scene: one banner per running exchange event.
class Exchange : public shell::ExchangePage {
 public:
  static constexpr const char* kTemplate = "Exchange";
  engine::WeakRef<engine::GameObject> goParent;
  engine::WeakRef<engine::GameObject> goNoItem;
  std::vector<engine::WeakRef<ExchangeItem>> exchangeItems;
  std::shared_ptr<app::mstExchangeList> mstExchangeList;
  std::int32_t exchangeType = 0;

  void Show(bool active, std::int32_t type) override;
  using shell::ExchangePage::Show;
  // The events of an exchange answer: one banner each, then their pictures one at a time.
  void SetExchangeList(std::shared_ptr<app::mstExchangeList> list);
  void OnSelectExchange(std::int32_t eventId);

 private:
  void ClearBanners();
  engine::Routine LoadBanners();
  std::shared_ptr<engine::WebRequest> request_;
  std::size_t nextBanner_ = 0;
};

// One offer of an event's goods list.
class ExchangeSelectItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ExchangeSelectItem";
  engine::WeakRef<engine::Image> imgIcon;
  engine::WeakRef<engine::Text> txtCoin;
  engine::WeakRef<engine::GameObject> goAmount;
  engine::WeakRef<engine::Text> txtAmount;
  engine::WeakRef<engine::GameObject> goNew;
  engine::WeakRef<engine::GameObject> goExchanged;
  std::vector<engine::WeakRef<engine::Image>> imgUnit;  // currency icons
  app::ExchangeGoods exchangeData;
  bool isGet = false;
  std::function<void(std::int32_t)> onExchange;
  void OnClickChange();
};

// An event's goods list; a good opens its confirmation, and a confirmed exchange is sent.
class ExchangeSelect : public ui::AbstractPopup {
 public:
  static constexpr const char* kTemplate = "ExchangeSelect";
  static constexpr const char* folderExchange = "iconExchange";
  engine::WeakRef<engine::GameObject> goParent;
  engine::WeakRef<engine::Text> txtChangeUnitNum;
  std::vector<engine::WeakRef<ExchangeSelectItem>> exchangeItems;
  std::string spUnit;  // the currency icon's sprite, on every cell and the confirmation
  std::shared_ptr<app::mstExchange> mst;

  // "icon_exchange_0004" for Azurite, "icon_exchange_0000" for coins.
  static std::string UnitSpriteName(std::int32_t exchangeType);

  void SetData(std::shared_ptr<app::mstExchange> event);
  void UpdateList();
  void OnExchange(std::int32_t goodsId);
  void OnClose();
};

// The confirmation of one exchange, or the notice that the currency is short. Its buttons act
// once per showing, and are armed again whenever the exchange ends without closing it.
class ExchangeConfirm : public ui::AbstractPopup {
 public:
  static constexpr const char* kTemplate = "ExchangeConfirm";
  engine::WeakRef<engine::GameObject> goConfirm;
  engine::WeakRef<engine::Image> imgIcon;
  engine::WeakRef<engine::Text> txtCost;
  engine::WeakRef<engine::Text> txtCoinBefore;
  engine::WeakRef<engine::Text> txtCoinAfter;
  engine::WeakRef<engine::Text> txtComment;
  engine::WeakRef<engine::Text> txtName;
  engine::WeakRef<engine::GameObject> goAmount;
  engine::WeakRef<engine::Text> txtAmount;
  std::vector<engine::WeakRef<engine::Image>> imgUnit;  // currency icons
  engine::WeakRef<engine::GameObject> goError;
  engine::WeakRef<engine::Text> txtMsg;
  bool isFinish = false;
  std::function<void(bool)> onFinish;

  void ShowConfirm(std::int32_t held, const app::ExchangeGoods& goods, const std::string& unit,
                   std::function<void(bool)> finish);
  void ShowError(std::int32_t exchangeType);
  void Rearm() { isFinish = false; }
  void OnClickChange();
  void OnClose();
};

}  // namespace dobon::items
