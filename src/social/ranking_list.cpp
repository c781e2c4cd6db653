/*
 * Builds the rows of the player and member ranking views and turns the player view's pages. Show
 * makes a row from a template for each entry that is not null, and the row's SetData fills its
 * widgets. Rows are appended, so Hide must run before the next Show to remove the old ones. Icons
 * and panels may arrive after the row is shown, and their callbacks hold weak references because
 * the row may be gone by then. A press on a member row passes through the view to the callback
 * given to Show; the views make no ranking request themselves.
 */
#include "social/ranking_list.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/utility.h"
#include "content/icon_manager.h"
#include "content/image_loder.h"
#include "engine/engine.h"
#include "social/friend_applications.h"
#include "social/friend_item_base.h"
#include "ui/button_sound.h"

namespace dobon::social {

namespace {

constexpr const char* kPanelBundle = "rankingPanel";
constexpr const char* kBuiltInFolder = "defalut";
constexpr const char* kBuiltInPanel = "rankingPanel_0000";

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// For components, whose object is reached through Owner(). A reference to a game object is passed
// as Get() instead, which picks the overload above.
template <class T>
void SetShown(const engine::WeakRef<T>& widget, bool shown) {
  if (T* w = widget.Get()) w->Owner().SetActive(shown);
}

// The rank as a sprite when there is one, else as a number.
void ShowRank(const engine::WeakRef<engine::Image>& image,
              const engine::WeakRef<engine::Text>& text, std::int32_t place,
              const std::optional<std::string>& sprite) {
  // With three sprites, place 2 shows a sprite and place 4 shows the text "4". Both widgets are
  // switched below, so never more than one of them is visible.
  if (sprite) {
    if (engine::Image* i = image.Get()) i->SetSprite(*sprite);
  } else if (engine::Text* t = text.Get()) {
    t->SetText(std::to_string(place));
  }
  SetShown(image, sprite.has_value());
  SetShown(text, !sprite.has_value());
}

// The player icon `iconId` on `image`, shown when its sprite arrives.
template <class Owner>
void LoadFace(Owner* owner, std::int32_t iconId, engine::WeakRef<engine::Image> Owner::*image) {
  content::IconManager* icons = content::IconManager::Instance();
  if (icons == nullptr) return;
  icons->GetPlayerIcon(iconId, [self = engine::WeakRef<Owner>(owner), image](engine::AssetPtr s) {
    Owner* o = self.Get();
    // If the row is gone or no sprite came, the image stays as it was.
    if (!o || !s) return;
    if (engine::Image* i = (o->*image).Get()) {
      i->SetSprite(s);
      i->Owner().SetActive(true);
    }
  });
}

std::string MemberName(std::int32_t memberId) {
  const auto& members = app::MasterData::Instance().mstIdolMemberList;
  // Without master data, or with an id it does not hold, the name is empty.
  const auto member = members ? members->FindById(memberId) : nullptr;
  return member ? member->memberName : std::string();
}

}  // namespace

std::optional<std::string> RankSprite(const std::vector<std::string>& sprites, std::int32_t place) {
  // Places count from 1 and sprites from 0: with three sprites, place 3 takes index 2 and place 4
  // has none. Place 0 must be refused because subtracting 1 from the unsigned value would wrap
  // round.
  if (place < 1 || static_cast<std::size_t>(place) > sprites.size()) return std::nullopt;
  return sprites[static_cast<std::size_t>(place) - 1];
}

float OwnRowScrollPosition(std::int32_t ownRow, std::size_t rows) {
  // Avoids dividing by zero when the page has no rows.
  if (rows == 0) return 1.0f;
  // 1 is the top of the list and falls as the row lies deeper: row 0 gives 1.0 and row 25 of 100
  // gives 0.75. The clamp covers an index beyond the rows, such as 12 of 10, which would give
  // -0.2.
  const double position = 1.0 - static_cast<double>(ownRow) / static_cast<double>(rows);
  return static_cast<float>(std::clamp(position, 0.0, 1.0));
}

std::optional<std::int32_t> MemberPanel(const app::IdolRnking& row) {
  // Tested first because it overrides the plain type: senbatsuType 1 gives panel 1, but panel 2
  // for an isSnsMember row. With senbatsuType 0 the results are no panel and panel 3.
  if (row.isSnsMember) return row.senbatsuType >= 1 ? 2 : 3;
  if (row.senbatsuType >= 1) return row.senbatsuType;
  return std::nullopt;
}

std::string PanelSpriteName(std::int32_t panel) {
  // The prefix has 13 characters and a 32-bit number at most 11, so the name fits with its
  // terminator. Panel 2 becomes "rankingPanel_0002".
  char name[32];
  std::snprintf(name, sizeof name, "rankingPanel_%04d", panel);
  return name;
}

// ---- RankingItem

void RankingItem::SetData(const app::PlayerRankingRow& row, std::int32_t pointType,
                          const std::optional<std::string>& rankSprite,
                          const std::optional<std::string>& pointSprite) {
  ShowRank(imgRank, txtRank, row.ranking, rankSprite);
  if (engine::Text* t = txtpoint.Get()) t->SetText(std::to_string(row.point));
  // Hidden first, so that the point picture shows only when this row has a sprite for it.
  SetShown(imgPt, false);
  if (pointSprite && pointType != 2 && pointType != 3) {
    if (engine::Image* i = imgPt.Get()) {
      i->SetSprite(*pointSprite);
      i->Owner().SetActive(true);
    }
  }
  SetShown(txtPtTitle, false);
  // Only point type 2 carries a title beside the points.
  if (pointType == 2) {
    if (engine::Text* t = txtPtTitle.Get()) {
      t->SetText(std::string(app::ConstLanguage::rankingItemNo1CumulativeCount));
      t->Owner().SetActive(true);
    }
  }
  LoadFace(this, row.iconId, &RankingItem::imgFace);
  if (row.syogoId > 0 && goSyougouNode) {
    // The badge is made once and reused if the row is given data again. A row with no positive
    // syogoId never makes one.
    if (!syougouUI) {
      syougouUI = app::Utility::Instantiate<items::SyougouUI>(syougouTemplate, goSyougouNode.Get());
    }
    if (items::SyougouUI* badge = syougouUI.Get()) badge->SetData(row.syogoId, row.syogoCnt);
  }
  if (engine::Text* t = txtUserName.Get()) {
    t->SetText(row.playerName);
    t->SetColor(NameColor(row.userType, nameColorUser, nameColoridol, nameColorGeininn));
  }
  if (engine::Text* t = txtMemberName.Get()) t->SetText(MemberName(row.memberId));
  SetShown(goOwn.Get(), row.isSelf);
  Owner().SetActive(true);
}

// ---- RankingList

void RankingList::Show(const std::shared_ptr<api::getGameRanking::gameRanking>& ranking,
                       const std::string& eventName, std::int32_t, std::function<void()> callback) {
  myNo = 0;
  onReturn = std::move(callback);
  // The return button appears only when there is a callback to run.
  SetShown(btnReturn, static_cast<bool>(onReturn));
  if (engine::Text* t = txtEventName.Get()) t->SetText(eventName);
  for (const auto& toggle : toggles) {
    // Set without notifying, so that preparing the toggles does not count as a page choice.
    if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(false);
  }
  page = PAGE_NONE;
  // A list that is present but empty still takes its page; only a missing list leaves the page
  // unset.
  if (ranking && ranking->top100List) {
    Fill(PAGE_TOP100, ranking->top100List, ranking->pointType);
    page = PAGE_TOP100;
  }
  if (ranking && ranking->containsOwnList) {
    // Counts only the entries that are not null, as Fill does, so myNo matches the row's place on
    // the page. For an entry, a null and the player's own entry, myNo is 1. If several are marked
    // isSelf, the last one counts.
    std::int32_t index = 0;
    for (const auto& row : *ranking->containsOwnList) {
      if (!row) continue;
      if (row->isSelf) myNo = index;
      ++index;
    }
    Fill(PAGE_CONTAINS_OWN, ranking->containsOwnList, ranking->pointType);
    // The top 100 page keeps priority when both lists are there.
    if (page == PAGE_NONE) page = PAGE_CONTAINS_OWN;
  }
  if (page != PAGE_NONE) {
    if (engine::Toggle* t = toggles[page].Get()) t->SetIsOnWithoutNotify(true);
  }
  ShowPage();
  Owner().SetActive(true);
}

template <class List>
void RankingList::Fill(std::int32_t index, const std::shared_ptr<List>& list,
                       std::int32_t pointType) {
  engine::ScrollRect* view = scroll[index].Get();
  engine::GameObject* parent = view && view->Content() ? &view->Content()->Owner() : nullptr;
  if (parent == nullptr) return;
  std::optional<std::string> pointSprite;
  // Types 4 and 1 have a point sprite; other types leave it unset and the rows show none.
  if (pointType == 4) pointSprite = spPts[1];
  if (pointType == 1) pointSprite = spPts[0];
  for (const auto& row : *list) {
    if (!row) continue;
    auto* item = app::Utility::Instantiate<RankingItem>(itemTemplate, parent);
    if (item == nullptr) continue;
    // The sprite follows the entry's own ranking, not its position, because the list around the
    // player need not start at place 1.
    item->SetData(*row, pointType, RankSprite(spr_rank_icon, row->ranking), pointSprite);
    items[index].emplace_back(item);
  }
}

void RankingList::ShowPage() {
  for (std::int32_t i = 0; i < PAGE_MAX; ++i) SetShown(pageNode[i].Get(), i == page);
  // The scroll is set after the page is made visible and on each turn to it, so coming back
  // returns to the player's own row even after scrolling away.
  if (page != PAGE_CONTAINS_OWN || items[PAGE_CONTAINS_OWN].empty()) return;
  if (engine::ScrollRect* view = scroll[PAGE_CONTAINS_OWN].Get()) {
    view->SetVerticalNormalizedPosition(
        OwnRowScrollPosition(myNo, items[PAGE_CONTAINS_OWN].size()));
  }
}

void RankingList::OnToggle(std::int32_t index) {
  // Choosing the page already shown is ignored, so it neither plays the sound nor moves the
  // scroll.
  if (index < 0 || index >= PAGE_MAX || index == page) return;
  page = index;
  ui::PlayButtonSE();
  ShowPage();
}

void RankingList::OnClickReturn() {
  ui::PlayButtonSE();
  if (onReturn) onReturn();
}

void RankingList::Hide() {
  for (std::int32_t i = 0; i < PAGE_MAX; ++i) {
    engine::ScrollRect* view = scroll[i].Get();
    DestroyRows(view && view->Content() ? &view->Content()->Owner() : nullptr);
    // Must be emptied with the rows, since ShowPage uses the count for the scroll position and
    // Fill appends to it.
    items[i].clear();
  }
  Owner().SetActive(false);
}

// ---- member ranking

void RankingOshimenItem::SetData(const app::IdolRnking& row, const app::mstIdolMember& member,
                                 const std::optional<std::string>& teamSprite,
                                 const std::optional<std::string>& rankSprite,
                                 std::function<void(std::int32_t)> onSelect) {
  onSelectMember = std::move(onSelect);
  memberId = row.memberId;
  ShowRank(imgRank, txtRank, row.ranking, rankSprite);
  SetShown(imgQualify, row.isPreSenbatsuMember);
  // Stays hidden until a panel sprite arrives, and for good when MemberPanel gives none.
  SetShown(imgEvent, false);
  if (const std::optional<std::int32_t> panel = MemberPanel(row)) {
    content::ImageLoder* loader = content::ImageLoder::Instance();
    auto onSprite = [self = engine::WeakRef<RankingOshimenItem>(this)](engine::AssetPtr s) {
      RankingOshimenItem* item = self.Get();
      if (!item || !s) return;
      if (engine::Image* i = item->imgEvent.Get()) {
        i->SetSprite(s);
        i->Owner().SetActive(true);
      }
    };
    // With downloaded bundles, panel 3 loads "rankingPanel_0003". Without them, one built-in
    // picture stands in for whichever panel was chosen.
    if (loader && app::GameData::Instance().enableDownloadBundle) {
      loader->LoadSprite(kPanelBundle, PanelSpriteName(*panel), onSprite, true);
    } else if (loader) {
      loader->LoadLocalSprite(kBuiltInFolder, kBuiltInPanel, onSprite, true);
    }
  }
  if (engine::Text* t = txtMemberName.Get()) t->SetText(member.memberName);
  // Member faces come from the same icon loader as player faces, with iconIdBase moving the
  // member's id to its icon id.
  LoadFace(this, iconIdBase + row.memberId, &RankingOshimenItem::imgFace);
  if (teamSprite) {
    if (engine::Image* i = imgTeamIcon.Get()) i->SetSprite(*teamSprite);
  }
  if (ui::ImageNumber* digits = point.Get()) digits->set_value(row.point);
  Owner().SetActive(true);
}

void RankingOshimenItem::OnSelect() {
  if (onSelectMember) onSelectMember(memberId);
}

void RankingOshimen::Show(const std::shared_ptr<app::IdolRnkingList>& list,
                          const std::string& eventName, std::function<void(std::int32_t)> onSelect,
                          std::function<void()> callback) {
  onSelectMember = std::move(onSelect);
  onReturn = std::move(callback);
  if (engine::Text* t = txtEventName.Get()) t->SetText(eventName);
  engine::GameObject* parent = goParent.Get();
  // Without a list or a parent no rows are made, but the view still opens with its name and return
  // button.
  if (list && parent) {
    const auto& members = app::MasterData::Instance().mstIdolMemberList;
    for (const auto& row : *list) {
      if (!row) continue;
      auto* item = app::Utility::Instantiate<RankingOshimenItem>(itemTemplate, parent);
      if (item == nullptr) continue;
      // Rows start hidden; one whose member the master data lacks stays so.
      item->Owner().SetActive(false);
      // Kept even if it stays hidden; SetData makes the row visible as its last step.
      items.emplace_back(item);
      const auto member = members ? members->FindById(row->memberId) : nullptr;
      if (!member) continue;
      item->SetData(*row, *member, std::nullopt, RankSprite(spr_rank_icon, row->ranking),
                    [self = engine::WeakRef<RankingOshimen>(this)](std::int32_t id) {
                      // The press goes through the view, so it uses the callback held at that
                      // moment and does nothing once the view is gone.
                      RankingOshimen* view = self.Get();
                      if (view && view->onSelectMember) view->onSelectMember(id);
                    });
    }
  }
  Owner().SetActive(true);
}

void RankingOshimen::OnClickReturn() {
  ui::PlayButtonSE();
  if (onReturn) onReturn();
}

void RankingOshimen::Hide() {
  DestroyRows(goParent.Get());
  items.clear();
  Owner().SetActive(false);
}

}  // namespace dobon::social
