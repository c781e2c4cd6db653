/*
 * Lists the icons the player owns as tiles and sends the picked one to the server. Start builds
 * the tiles, and a tap comes back through the tile's callback to the popup, which moves the
 * selection frame and rewrites the name and level texts. selectId is the choice on screen and
 * selectIdBuf the last one accepted; OnOK compares them to decide whether an icon change has to be
 * sent. Sending is a chain in which the answer to the icon change starts the reset of the new
 * marks, and the answer to that closes the popup.
 */
#include "items/icon_select.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "app/utility.h"
#include "content/icon_manager.h"
#include "engine/rect_transform.h"
#include "items/popup_request.h"
#include "net/api/client.h"
#include "net/api/commands/card_protocols.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::items {
namespace {

void ShowIfThere(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Null while the user info or its icon list is missing as well as for an icon not owned, so
// SetIconName needs one check for all three.
std::shared_ptr<app::userIcon> OwnedIcon(std::int32_t id) {
  app::GameData& data = app::GameData::Instance();
  return data._userInfo && data._userInfo->userIconList ? data._userInfo->userIconList->FindById(id)
                                                        : nullptr;
}

}  // namespace

// ---- IconSelectItem

void IconSelectItem::SetData(std::shared_ptr<const app::userIcon> icon, bool isSelected,
                             std::function<void(IconSelectItem&)> onSelect) {
  data = std::move(icon);
  onSelected = std::move(onSelect);
  // Set ahead of the null check, so a tile without a record still gets its frame switched.
  SetSelect(isSelected);
  if (!data) return;
  if (content::IconManager* icons = content::IconManager::Instance()) {
    const std::int32_t id = data->iconId;
    icons->GetPlayerIcon(
        id, [self = engine::WeakRef<IconSelectItem>(this), id](engine::AssetPtr sprite) {
          // The picture can arrive after the tile is gone or holds another icon. The id captured
          // with the request is compared again, so an answer for icon 12 is not drawn on a tile
          // that now holds 15.
          IconSelectItem* item = self.Get();
          if (!item || !sprite || !item->data || item->data->iconId != id) return;
          if (engine::Image* face = item->icon_face.Get()) {
            face->SetSprite(sprite);
            face->Owner().SetActive(true);
          }
        });
  }
  ShowIfThere(icon_number, data->iconCnt > 0);
  if (engine::Text* text = text_number.Get()) text->SetText("x" + std::to_string(data->iconCnt));
  ShowIfThere(icon_new, data->isNew);
  Owner().SetActive(true);
}

void IconSelectItem::SetSelect(bool value) {
  selected = value;
  ShowIfThere(frame_selected, value);
}

void IconSelectItem::OnSelect() {
  if (selected) return;
  ui::PlayButtonSE();
  // Called through a copy, so the function outlives the call even if the callback replaces
  // onSelected.
  if (auto callback = onSelected) callback(*this);
}

// ---- IconSelect

void IconSelect::Start() {
  const std::shared_ptr<app::userData> user = app::GameData::Instance()._userData;
  // Both ids start equal, so OK without a tap sends no icon change.
  selectId = selectIdBuf = user ? user->iconId : 0;
  SetIconName();
  app::GameData& data = app::GameData::Instance();
  if (!data._userInfo || !data._userInfo->userIconList) return;
  std::vector<std::shared_ptr<app::userIcon>> icons = data._userInfo->userIconList->Items();
  // Null records count as id 0, which keeps the ordering consistent; the loop below skips them.
  std::stable_sort(icons.begin(), icons.end(), [](const auto& a, const auto& b) {
    return (a ? a->iconId : 0) > (b ? b->iconId : 0);
  });
  for (const auto& icon : icons) {
    if (!icon) continue;
    hasNew = hasNew || icon->isNew;
    auto* item = app::Utility::Instantiate<IconSelectItem>(IconSelectItem::kTemplate,
                                                           node.Get() ? node.Get() : &Owner());
    if (!item) continue;
    // Five to a row, from the top left of the node.
    const auto at = static_cast<float>(itemList.size());
    item->Owner().SetName("Icon" + std::to_string(icon->iconId));
    engine::RectTransform::Of(item->Owner())
        ->SetAnchoredPosition(
            {-240.0f + 120.0f * std::fmod(at, 5.0f), 240.0f - 120.0f * std::floor(at / 5.0f)});
    itemList.emplace_back(item);
    item->SetData(icon, icon->iconId == selectId,
                  [self = engine::WeakRef<IconSelect>(this)](IconSelectItem& tapped) {
                    if (IconSelect* popup = self.Get()) popup->OnSelected(tapped);
                  });
  }
}

void IconSelect::OnSelected(IconSelectItem& tapped) {
  if (!tapped.data) return;
  selectId = tapped.data->iconId;
  for (const auto& weak : itemList) {
    if (IconSelectItem* item = weak.Get()) item->SetSelect(item == &tapped);
  }
  SetIconName();
}

void IconSelect::SetIconName() {
  app::MasterData& master = app::MasterData::Instance();
  auto mst = master.mstIconList ? master.mstIconList->FindById(selectId) : nullptr;
  if (engine::Text* name = txtIconName.Get()) name->SetText(mst ? mst->iconName : "");
  engine::Text* level = txtIconLevel.Get();
  if (!level) return;
  // Reset first, so the early returns below leave no level text from the icon chosen before.
  level->SetText("-");
  level->Owner().SetActive(false);
  const std::shared_ptr<app::userIcon> owned = OwnedIcon(selectId);
  if (!mst || !mst->isRareIcon || !owned) return;
  // Up to level 2 the text counts what is missing for the next level: with a lowerCnt of 10 and 4
  // owned, {0} becomes 6. From level 3 on, or without a row for the next level, the dash stays and
  // is shown.
  if (owned->level <= 2 && master.mstRareIconLevelList) {
    if (auto next = master.mstRareIconLevelList->FindByLevel(owned->level + 1)) {
      std::string text(app::ConstLanguage::iconEvolCountMsg);
      if (const auto at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, std::to_string(next->lowerCnt - owned->iconCnt));
      }
      level->SetText(text);
    }
  }
  level->Owner().SetActive(true);
}

bool IconSelect::Succeeded(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
  // Lowered before the result is looked at, so OK works again after an error.
  waiting_ = false;
  return SucceededOrShowError(result, protocol);
}

void IconSelect::OnOK() {
  if (!IsAlive() || waiting_) return;
  ui::PlayButtonSE();
  if (selectId == selectIdBuf) {
    ResetNew();
    return;
  }
  api::Client* client = api::Client::Instance();
  waiting_ = ShowBusyIfQueued(
      client &&
      client->ChangeIcon(selectId, PopupAnswer(engine::WeakRef<IconSelect>(this),
                                               [](IconSelect& popup, api::RESULTTYPE result,
                                                  const auto& protocol) {
                                                 if (!popup.Succeeded(result, protocol)) return;
                                                 // Stored now: a retry after a failed reset sends
                                                 // only the reset.
                                                 popup.selectIdBuf = popup.selectId;
                                                 // Raises waiting_ again if it sends a request of its
                                                 // own.
                                                 popup.ResetNew();
                                               })));
}

// Second step of OK, entered directly when the icon did not change. Without new marks it closes at
// once; otherwise the popup stays until the reset is accepted.
void IconSelect::ResetNew() {
  if (!hasNew) {
    Close();
    return;
  }
  api::Client* client = api::Client::Instance();
  waiting_ = ShowBusyIfQueued(
      client && client->ResetNewFlg("2", "0",
                                    PopupAnswer(engine::WeakRef<IconSelect>(this),
                                                [](IconSelect& popup, api::RESULTTYPE result,
                                                   const auto& protocol) {
                                                  if (!popup.Succeeded(result, protocol)) return;
                                                  popup.hasNew = false;
                                                  popup.Close();
                                                })));
}

}  // namespace dobon::items
