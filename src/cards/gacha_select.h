#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/records/catalogue_records.h"
#include "app/records/gacha_records.h"
#include "engine/button.h"
#include "engine/color.h"
#include "engine/image.h"
#include "engine/raw_image.h"
#include "engine/routine.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "engine/web_request.h"
#include "net/api/client.h"
#include "shell/menu_page.h"
#include "ui/abstract_popup.h"

namespace dobon::cards {

// The gacha types the page tells apart.
inline constexpr std::int32_t kGachaTypeIchioshi = 3;  // the favourite member's, with an allowance
inline constexpr std::int32_t kGachaTypeIcon = 10;

// What one row offers: a gacha group with its single draw and its ten-draw.
struct GachaSummary {
  struct GachaAttribute {
    std::int32_t id = 0;  // the gachaId to send
    std::int32_t cost = 0;
  };
  std::int32_t groupId = 0;
  std::int32_t type = 0;
  std::string imageUrl;
  std::string dispDt;
  app::gachaDetail gachaDetail;
  std::int32_t memberId = 0;   // type 3 only
  std::int32_t remainCnt = 0;  // type 3 only
  std::int32_t ticket = 0;
  bool isSec = false;
  std::optional<GachaAttribute> single;
  std::optional<GachaAttribute> multi;
};

// One row of the gacha page.
class GachaItem : public engine::Component {
 public:
  using OnGachaDelegate =
      std::function<void(std::int32_t groupId, std::int32_t gachaId, std::int32_t memberId)>;
  struct CostButton {
    engine::WeakRef<engine::Button> btn;
    engine::WeakRef<engine::GameObject> parent;
    engine::WeakRef<engine::Text> txtCost;
    engine::WeakRef<engine::Text> txtStock;
    engine::WeakRef<engine::GameObject> sec;
  };

  engine::WeakRef<engine::RawImage> imgBanner;
  engine::WeakRef<engine::Text> txtDistDt;
  CostButton single_Coin;
  CostButton single_Ticket;
  CostButton multi;
  struct {
    engine::WeakRef<engine::GameObject> parent;
    engine::WeakRef<engine::Text> name;
    engine::WeakRef<engine::Text> count;
  } ichioshi;
  std::string informationTemplate;
  engine::Color defaultDispColor = engine::Color::White();
  engine::Color otherDispColor{1.0f, 0.894f, 0.0f, 1.0f};
  std::shared_ptr<GachaSummary> gachaSummary;
  OnGachaDelegate onGacha;

  void SetData(std::shared_ptr<GachaSummary> summary, OnGachaDelegate onGacha);
  // The downloaded banner, held by the row.
  void SetImage(const std::string& texture, const engine::WebImage& picture);
  // 0 the single draw, anything else the ten-draw.
  void OnGcha(int type);
  void OnOpenWeb();
};

// The diamond-piece counter at the top of the list.
class GachaItemDia : public engine::Component {
 public:
  engine::WeakRef<engine::Text> txtNum;
  void Show(std::int32_t nowCnt, std::int32_t maxCnt);
  void OnGachaDiaInfo();
};

// Explains diamond pieces.
class GachaDiaInfo : public ui::AbstractPopup {
 public:
  void OnClose();
};

// Confirms a draw with its price, or says what is missing.
class GachaConfirm : public ui::AbstractPopup {
 public:
  using OnFinishDelegate = std::function<void(bool draw)>;
  // Unit types.
  static constexpr int kCoin = 1;
  static constexpr int kTicket = 2;
  static constexpr int kDia = 3;

  engine::WeakRef<engine::GameObject> obj_confirm;
  engine::WeakRef<engine::Image> imgIcon;
  engine::WeakRef<engine::Text> text_desc_a;
  engine::WeakRef<engine::Text> text_desc_b;
  engine::WeakRef<engine::Text> text_num_before;
  engine::WeakRef<engine::Text> text_num_after;
  engine::WeakRef<engine::GameObject> obj_error;
  engine::WeakRef<engine::Image> imgIcon_error;
  engine::WeakRef<engine::Text> text_error;
  engine::WeakRef<engine::Text> text_errorComment;
  std::array<std::string, 3> spUnit;
  OnFinishDelegate onFinish;
  bool isFinish = false;

  void ShowConfirm(int count, int cost, int lot, int unitType, OnFinishDelegate onFinish);
  void ShowError(int unitType);
  void OnOK();
  void OnCancel();
  void OnClose();
};

// A group's detail texts and key goods.
class GachaInformation : public ui::AbstractPopup {
 public:
  std::array<engine::WeakRef<engine::Text>, 12> texts;  // in the detail's field order
  engine::WeakRef<engine::GameObject> itemParent;
  std::string cardItemTemplate;
  std::string iconItemTemplate;
  app::gachaDetail gachaDetail;

  void Show(const app::gachaDetail& detail, std::int32_t type);
  void OnClose();
};

class GachaInformationCardItem : public engine::Component {
 public:
  engine::WeakRef<engine::GameObject> cardNode;
  std::string cardTemplate;
  engine::WeakRef<engine::Text> txtCardName;
  engine::WeakRef<engine::Text> txtSpecial;
  engine::WeakRef<engine::Text> txtInfo;
};

class GachaInformationIconItem : public engine::Component {
 public:
  engine::WeakRef<engine::Image> imgIcon;
  engine::WeakRef<engine::Text> txtIconName;
};

// The gacha page of the menu scene: the groups on offer, with their banners, prices and draws.
class GachaSelect : public shell::MenuPage {
 public:
  static constexpr std::int32_t gachaDiaMaxCount = 50;

  engine::WeakRef<engine::GameObject> goParent;
  std::string diaTemplate;
  std::string itemTemplate;
  std::string confirmTemplate;
  engine::WeakRef<engine::GameObject> goMessage;
  std::vector<engine::WeakRef<GachaItem>> gachaItemList;
  std::int32_t cardGachaTicketCnt = 0;
  std::shared_ptr<app::mstGachaGroupList> mstGachaGroupList;
  std::vector<std::shared_ptr<GachaSummary>> gachaSummaries;

  void Show(bool active) override;
  void ShowGacha();
  void OnGacha(std::int32_t groupId, std::int32_t id, std::int32_t memberId);
  void OnSendGacha(std::int32_t id, std::int32_t memberId);
  void OnClickTitle();

 private:
  void OnGachaInfo(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol);
  engine::Routine LoadBanners();
  std::shared_ptr<engine::WebRequest> banner_;
};

// The page's templates ("Gacha" and its rows and popups), and the diamond-piece explanation
// among the popup host's openers.
void RegisterGachaPageTemplates();

}  // namespace dobon::cards
