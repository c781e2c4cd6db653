/*
 * Runs the title picker, from filling its cells to sending the choice. Initialize reads the worn
 * title and the held list from GameData, and the grid then asks OnVisibleListItem to fill each
 * visible cell. A tap travels from the cell through its callback to OnSelected, which stores the
 * choice in selectId and repaints the frames. OnClose sends a changed title first and resets the
 * new marks second, each step starting from the success of the one before, and Close comes last.
 */
#include "items/title_choice.h"

#include <utility>

#include "app/game_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "app/utility.h"
#include "engine/bind_weak.h"
#include "items/popup_request.h"
#include "net/api/client.h"
#include "net/api/commands/card_protocols.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::items {

namespace {
// Scene references are weak and may be empty; a missing object is skipped.
void ShowIfThere(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

// ---- SyougouSelectItem

void SyougouSelectItem::SetData(std::shared_ptr<const app::userSyogo> title, bool isSelected,
                                std::function<void(std::int32_t)> onSelect) {
  // Cells are recycled, so a fill must replace everything the previous title left: record,
  // callback, frame and new mark.
  userSyogo = std::move(title);
  onSelected = std::move(onSelect);
  // The badge is made once per cell and kept for later fills. Without goNode it hangs directly
  // under the cell.
  if (!syougouUI) {
    engine::GameObject* parent = goNode.Get() ? goNode.Get() : &Owner();
    syougouUI = app::Utility::Instantiate<SyougouUI>(kBadgeTemplate, parent);
  }
  if (SyougouUI* badge = syougouUI.Get(); badge && userSyogo) {
    badge->SetData(userSyogo->syogoId, userSyogo->achieveCnt);
  }
  SetSelected(isSelected);
  ShowIfThere(goNew, userSyogo && userSyogo->isNew);
  Owner().SetActive(true);
}

void SyougouSelectItem::SetSelected(bool value) {
  selected = value;
  ShowIfThere(goSelected, value);
}

void SyougouSelectItem::OnSelect() {
  ui::PlayButtonSE();
  // The cell does not change its own state here. If title 2 is selected, a tap reports 0, and the
  // frame clears when OnSelected calls SetSelected on the visible cells.
  if (onSelected) onSelected(selected ? 0 : syogoId());
}

// ---- SyougouSelect

void SyougouSelect::Show(ui::OnOkDelegate ok) {
  onOK = std::move(ok);
  Initialize();
}

void SyougouSelect::Initialize() {
  app::GameData& data = app::GameData::Instance();
  selectId = data._userData ? data._userData->syogoId : 0;
  // Starting equal means that closing without a new choice sends no title change.
  selectIdBuf = selectId;
  userSyogoList = data._userInfo ? data._userInfo->userSyogoList : nullptr;
  const int count = userSyogoList ? static_cast<int>(userSyogoList->size()) : 0;
  hasNew = false;
  if (userSyogoList) {
    for (const auto& title : *userSyogoList) hasNew = hasNew || (title && title->isNew);
  }
  if (ui::UICustomGridLayoutGroup* list = grid.Get()) {
    // The handler is set before the count, so that cells laid out for the new count find it.
    list->onVisibleListItem.Set(this,
                                [this](ui::ListItemContent& cell, std::function<void()> done) {
                                  OnVisibleListItem(cell, done);
                                });
    list->SetListItemCount(count);
  }
  ShowIfThere(nothing, count == 0);
}

void SyougouSelect::OnVisibleListItem(ui::ListItemContent& cell,
                                      const std::function<void()>& done) {
  const int index = cell.index();
  if (userSyogoList && index >= 0 && index < static_cast<int>(userSyogoList->size())) {
    if (auto* item = cell.GetComponent<SyougouSelectItem>()) {
      if (const auto& title = userSyogoList->Items()[static_cast<std::size_t>(index)]) {
        item->SetData(title, title->syogoId == selectId,
                      engine::BindWeak(this, &SyougouSelect::OnSelected));
      }
    }
  }
  // Runs even when the cell could not be filled, so the grid always hears back.
  if (done) done();
}

void SyougouSelect::OnSelected(std::int32_t syogoId) {
  selectId = syogoId;
  ui::UICustomGridLayoutGroup* list = grid.Get();
  if (!list) return;
  // Only cells on show are repainted; one that scrolls in later compares itself with selectId when
  // it is filled.
  for (const auto& [index, weak] : list->showObjectDic()) {
    ui::ListItemContent* cell = weak.Get();
    auto* item = cell ? cell->GetComponent<SyougouSelectItem>() : nullptr;
    // The record check matters when selectId is 0: an empty cell also gives id 0 and would
    // otherwise get the frame.
    if (item) item->SetSelected(item->userSyogo && item->syogoId() == selectId);
  }
}

bool SyougouSelect::Queued(bool queued) {
  // If nothing was queued, waiting_ stays false and the close button keeps working.
  if (!ShowBusyIfQueued(queued)) return false;
  waiting_ = true;
  return true;
}

bool SyougouSelect::Succeeded(api::RESULTTYPE result,
                              const std::shared_ptr<api::Protocol>& protocol) {
  // Cleared before the result is looked at, so a failed request can be retried by closing again.
  waiting_ = false;
  return SucceededOrShowError(result, protocol);
}

void SyougouSelect::OnClose() {
  if (!IsAlive() || waiting_) return;  // closed already, or a request is on its way
  ui::PlayButtonSE();
  // Choosing 1 and then going back to a worn 2 counts as unchanged. Taking the title off gives 0,
  // which differs from 2 and is sent.
  if (selectId < 0 || selectId == selectIdBuf) {
    SendNewFlags();
    return;
  }
  api::Client* client = api::Client::Instance();
  Queued(client && client->ChangeSyogo(
                       selectId, PopupAnswer(engine::WeakRef<SyougouSelect>(this),
                                             [](SyougouSelect& picker, api::RESULTTYPE result,
                                                const std::shared_ptr<api::Protocol>& protocol) {
                                               if (!picker.Succeeded(result, protocol)) return;
                                               // Worn now: a retry after a failed flag reset does
                                               // not send it again.
                                               picker.selectIdBuf = picker.selectId;
                                               picker.SendNewFlags();
                                             })));
}

void SyougouSelect::SendNewFlags() {
  if (!hasNew) {
    Close();
    return;
  }
  api::Client* client = api::Client::Instance();
  Queued(client &&
         client->ResetNewFlg(std::to_string(api::resetNewFlg::flg_syougou), "0",
                             PopupAnswer(engine::WeakRef<SyougouSelect>(this),
                                         [](SyougouSelect& picker, api::RESULTTYPE result,
                                            const std::shared_ptr<api::Protocol>& protocol) {
                                           if (!picker.Succeeded(result, protocol)) return;
                                           // Cleared only after the server accepted the reset, so
                                           // a failure leaves it set for the next try.
                                           picker.hasNew = false;
                                           picker.Close();
                                         })));
}

void SyougouSelect::Close() {
  if (!IsAlive()) return;
  // The callback is moved to a local first: it then runs at most once, and no member is needed
  // after the base class has closed the popup.
  ui::OnOkDelegate ok = std::move(onOK);
  ui::AbstractPopup::Close();
  if (ok) ok();
}

}  // namespace dobon::items
