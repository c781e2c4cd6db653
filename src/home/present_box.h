#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/records/card_records.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "net/api/result_type.h"
#include "ui/abstract_popup.h"

namespace dobon::api {
class Protocol;
}

namespace dobon::home {

// One present, as the box lists it.
struct PresentData {
  std::int64_t presentSeq = 0;
  std::int32_t rewardType = 0;
  std::int32_t rewardId = 0;
  std::int32_t rewardCnt = 0;
  std::string title;
  std::string body;
};

// One tab of the box: its list and its pages.
struct PresentBoxPage {
  engine::WeakRef<engine::ScrollRect> scroll;
  engine::WeakRef<engine::GameObject> listParent;  // the rows' parent
  std::vector<PresentData> presentDatas;
  int page = 0;  // 1-based; 0 when empty
  int maxPage = 0;
  int count = 0;
};

// One row: the reward's picture, its texts and its claim button.
class PresentBoxItem : public engine::Component {
 public:
  using OnReceiveDelegate = std::function<void(const PresentData&)>;

  engine::WeakRef<engine::Image> imgReward;
  engine::WeakRef<engine::Text> txtTitle;
  engine::WeakRef<engine::Text> txtCount;
  engine::WeakRef<engine::Text> txtBody;
  engine::WeakRef<engine::GameObject> cardNode;
  std::string cardTemplate;
  PresentData present;
  OnReceiveDelegate onReceive;

  void SetData(const PresentData& present, OnReceiveDelegate onReceive);
  void OnReceive();
};

// The presents the server keeps for the player, normal and from friends, on two tabs; claims
// one or the whole page shown and then shows what the claim brought.
class PresentBox : public ui::AbstractPopup {
 public:
  enum PageType { page_normal = 0, page_friend = 1 };
  static constexpr int kPageSize = 20;
  static constexpr std::int32_t kHeartCap = 104;

  std::array<PresentBoxPage, 2> pages;
  PageType pageType = page_normal;
  std::shared_ptr<app::userPresentBoxList> userPresentBoxList;
  std::shared_ptr<app::userFriendPresentBoxList> userFriendPresentBoxList;
  int cardCount = 0;
  int goodsCount = 0;

  std::string itemTemplate;
  engine::WeakRef<engine::Button> btnForward;
  engine::WeakRef<engine::Button> btnNext;
  engine::WeakRef<engine::Button> btnReceive;
  engine::WeakRef<engine::Text> txtPage;
  engine::WeakRef<engine::Text> txtMaxPage;
  engine::WeakRef<engine::GameObject> goNothing;
  engine::WeakRef<engine::Text> txtComment;
  std::array<engine::WeakRef<engine::GameObject>, 2> exclamations;
  std::array<std::string, 2> cardGetTemplates;   // up to 3 cards, more
  std::array<std::string, 2> goodsGetTemplates;  // 1 good, more

  void ShowPresentBox(std::shared_ptr<app::userPresentBoxList> present,
                      std::shared_ptr<app::userFriendPresentBoxList> friendPresent,
                      bool isChecke);
  void OnChangePageType(int type);
  void OnForward();
  void OnNext();
  void OnReceive(const PresentData& present);
  void OnAllReceive();
  void OnClose();

 private:
  void SetPageData();
  void UpdateList();
  void SendReceive(std::int64_t presentSeq, bool bulk);
  void OnReceived(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol);
  void ShowGoods();
};

// The small popup that warns the box is nearly full and opens it.
class PresentBoxAlert : public ui::AbstractPopup {
 public:
  engine::WeakRef<engine::Text> txtComment;

  void OnShowPresentBox();
  void OnClose();

 protected:
  void Start() override;

 private:
  bool fetching_ = false;  // one fetch at a time
};

// The box holds 10 presents or fewer short of its capacity (the present badge counts them).
bool PresentBoxNearlyFull();

// The alert's template name.
inline constexpr const char* kPresentBoxAlertTemplate = "PresentBoxAlert";

// The box's templates and its opener on the popup host.
void RegisterPresentBoxScreens();

}  // namespace dobon::home
