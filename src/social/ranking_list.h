#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/records/member_records.h"
#include "app/records/social_records.h"
#include "engine/button.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/weak_ref.h"
#include "items/title_badge.h"
#include "net/api/commands/social_protocols.h"
#include "ui/image_number.h"

namespace dobon::social {

// The rank sprite of a place: the sprite at place - 1 when the place is one of them, else
// none (the place is then written as a number).
std::optional<std::string> RankSprite(const std::vector<std::string>& sprites, std::int32_t place);

// The vertical position (1 the top, 0 the bottom) that brings row `ownRow` of `rows` into
// view; always within 0 to 1, also for a row outside the list.
float OwnRowScrollPosition(std::int32_t ownRow, std::size_t rows);

// The panel of a member row: 2 for a social-media member in the selection, 3 for one outside
// it, the selection panel of any other selected member, else none.
std::optional<std::int32_t> MemberPanel(const app::IdolRnking& row);
// "rankingPanel_0002" for panel 2.
std::string PanelSpriteName(std::int32_t panel);

// One player of a player ranking.
class RankingItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "RankingItem";

  engine::WeakRef<engine::Image> imgRank;
  engine::WeakRef<engine::Text> txtRank;
  engine::WeakRef<engine::Text> txtUserName;
  engine::WeakRef<engine::Text> txtMemberName;
  engine::WeakRef<engine::Text> txtPtTitle;
  engine::WeakRef<engine::Text> txtpoint;
  engine::WeakRef<engine::Image> imgPt;
  engine::WeakRef<engine::GameObject> goSyougouNode;
  std::string syougouTemplate = "SyougouUI";
  engine::WeakRef<items::SyougouUI> syougouUI;
  engine::WeakRef<engine::Image> imgFace;
  engine::WeakRef<engine::GameObject> goOwn;
  engine::Color nameColorUser = engine::Color::White();
  engine::Color nameColoridol{1.0f, 0.55f, 0.8f, 1.0f};
  engine::Color nameColorGeininn{1.0f, 0.7f, 0.2f, 1.0f};

  // `rankSprite` and `pointSprite` may be none.
  void SetData(const app::PlayerRankingRow& row, std::int32_t pointType,
               const std::optional<std::string>& rankSprite,
               const std::optional<std::string>& pointSprite);
};

// A player ranking on two pages: the first hundred places, and the places around the player
// with the player's own row scrolled into view.
class RankingList : public engine::Component {
 public:
  enum PAGE : std::int32_t { PAGE_NONE = -1, PAGE_TOP100 = 0, PAGE_CONTAINS_OWN = 1, PAGE_MAX = 2 };

  engine::WeakRef<engine::Text> txtEventName;
  std::vector<std::string> spr_rank_icon = {"rank_icon_01", "rank_icon_02", "rank_icon_03"};
  std::array<engine::WeakRef<engine::GameObject>, PAGE_MAX> pageNode;
  std::array<engine::WeakRef<engine::ScrollRect>, PAGE_MAX> scroll;
  std::array<engine::WeakRef<engine::Toggle>, PAGE_MAX> toggles;
  std::string itemTemplate = RankingItem::kTemplate;
  engine::WeakRef<engine::Button> btnReturn;
  std::array<std::string, 2> spPts = {"icon_pt_01", "icon_pt_02"};
  std::function<void()> onReturn;
  std::int32_t page = PAGE_NONE;
  std::int32_t myNo = 0;
  std::array<std::vector<engine::WeakRef<RankingItem>>, PAGE_MAX> items;

  void Show(const std::shared_ptr<api::getGameRanking::gameRanking>& ranking,
            const std::string& eventName, std::int32_t memberId, std::function<void()> onReturn);
  void Hide();
  // A page outside the two is refused.
  void OnToggle(std::int32_t index);
  void OnClickReturn();

 private:
  void ShowPage();
  template <class List>
  void Fill(std::int32_t index, const std::shared_ptr<List>& list, std::int32_t pointType);
};

// One member of the member ranking; a tap asks for that member's player ranking.
class RankingOshimenItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "RankingOshimenItem";
  static constexpr std::int32_t iconIdBase = 10000000;

  engine::WeakRef<engine::Image> imgRank;
  engine::WeakRef<engine::Text> txtRank;
  engine::WeakRef<engine::Image> imgTeamIcon;
  engine::WeakRef<engine::Text> txtMemberName;
  engine::WeakRef<ui::ImageNumber> point;
  engine::WeakRef<engine::Image> imgEvent;
  engine::WeakRef<engine::Image> imgQualify;
  engine::WeakRef<engine::Image> imgFace;
  std::function<void(std::int32_t)> onSelectMember;
  std::int32_t memberId = 0;

  void SetData(const app::IdolRnking& row, const app::mstIdolMember& member,
               const std::optional<std::string>& teamSprite,
               const std::optional<std::string>& rankSprite,
               std::function<void(std::int32_t)> onSelect);
  void OnSelect();
};

// The member ranking.
class RankingOshimen : public engine::Component {
 public:
  engine::WeakRef<engine::GameObject> goParent;
  engine::WeakRef<engine::Text> txtEventName;
  std::vector<std::string> spr_rank_icon = {"rank_icon_01", "rank_icon_02", "rank_icon_03"};
  std::string itemTemplate = RankingOshimenItem::kTemplate;
  std::function<void(std::int32_t)> onSelectMember;
  std::function<void()> onReturn;
  std::vector<engine::WeakRef<RankingOshimenItem>> items;

  void Show(const std::shared_ptr<app::IdolRnkingList>& list, const std::string& eventName,
            std::function<void(std::int32_t)> onSelectMember, std::function<void()> onReturn);
  void Hide();
  void OnClickReturn();
};

}  // namespace dobon::social
