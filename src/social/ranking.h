#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/raw_image.h"
#include "engine/routine.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/weak_ref.h"
#include "engine/web_image.h"
#include "engine/web_request.h"
#include "social/ranking_list.h"
#include "ui/abstract_popup.h"

namespace dobon::social {

using BannerPicture = std::shared_ptr<const engine::WebImage>;

// The page of a ranking type on the choice view: running events (even types) on page 0, past
// ones (odd types) on page 1; a negative type has none.
std::optional<std::int32_t> EventPage(std::int32_t rankingType);

// One ranking the player can open, as a banner row.
class RankingEventItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "RankingEventItem";

  engine::WeakRef<engine::GameObject> goTallying;
  engine::WeakRef<engine::Text> txtOpenDt;
  engine::WeakRef<engine::RawImage> imgBanner;
  engine::WeakRef<engine::Button> btnSelect;
  std::int32_t rankingType = 0;
  std::function<void(std::int32_t)> onSelectEvent;

  void SetData(const std::string& eventName, const std::string& openDt, std::int32_t type,
               bool isTallying, const BannerPicture& image,
               std::function<void(std::int32_t)> onSelect);
  void SetTexture(const BannerPicture& image);
  void OnSelect();
};

// What the popup knows of one ranking it can open.
struct RequestRankingData {
  std::int32_t type = 0;
  std::string imgUrl;
  std::string eventName;
  std::string openDt;
  BannerPicture texture;
  bool isTallying = false;
};

// The choice of rankings on two pages.
class RankingEvent : public engine::Component {
 public:
  enum PAGE : std::int32_t { PAGE_NONE = -1, PAGE_EVENT_NOW = 0, PAGE_EVENT_OLD = 1, PAGE_MAX = 2 };

  std::array<engine::WeakRef<engine::GameObject>, PAGE_MAX> pageNode;
  std::array<engine::WeakRef<engine::ScrollRect>, PAGE_MAX> scroll;
  std::array<engine::WeakRef<engine::Toggle>, PAGE_MAX> toggles;
  std::string itemTemplate = RankingEventItem::kTemplate;
  engine::WeakRef<engine::GameObject> goComment;
  std::vector<engine::WeakRef<RankingEventItem>> eventItems;
  std::int32_t page = PAGE_NONE;

  void Show(const std::vector<RequestRankingData>& rows,
            std::function<void(std::int32_t)> onSelect);
  void Hide();
  void SetTexture(std::int32_t rankingType, const BannerPicture& image);
  // A page outside the two is refused.
  void OnToggle(std::int32_t index);

 private:
  void ShowPage();
};

// The rankings: first the choice of the rankings the player can open, then one of them in
// its list view. It drives every server call of the rankings; the views only show and report.
class Ranking : public ui::AbstractPopup {
 public:
  // Scene data.
  engine::WeakRef<engine::GameObject> rankingNode;
  std::string normalRankingTemplate = "RankingList";
  std::string oshimenRankingTemplate = "RankingOshimen";
  std::string eventRankingTemplate = "RankingEvent";

  // The views, each made on first use.
  engine::WeakRef<RankingList> normalRankingList;
  engine::WeakRef<RankingList> specialRankingList;
  engine::WeakRef<RankingOshimen> oshimenRankingList;
  engine::WeakRef<RankingEvent> eventRankingList;

  std::vector<RequestRankingData> requestDataList;
  std::int32_t requestType = 0;

  void OnSelectEvent(std::int32_t rankingType);
  void OnMember(std::int32_t memberId);
  void OnReturn();
  void OnOtherRanking();
  void OnClose();

 protected:
  void Start() override;

 private:
  void Request(std::int32_t type, std::int32_t memberId);
  void OnAnswer(const std::shared_ptr<api::Protocol>& protocol);
  void HideAll();
  void ShowChoice();
  std::string EventName(std::int32_t type) const;
  template <class View>
  View* ViewOf(engine::WeakRef<View>& view, const std::string& templateName);
  engine::Routine LoadBanners();

  engine::RoutineHandle banners_;
  std::shared_ptr<engine::WebRequest> request_;
};

}  // namespace dobon::social
