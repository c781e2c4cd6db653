/*
 * Asks the server for the player's match history and fills a single-play and a multi-play page
 * from the answer. Show puts up the multi-play page before the request goes out, and OnResult adds
 * the rows and shows whichever page is current by then. OnClose hands control back through the
 * callback given to Show.
 */
#include "social/record_history.h"

#include <utility>

#include "app/utility.h"
#include "engine/weak_ref.h"
#include "net/api/client.h"
#include "net/api/commands/social_protocols.h"
#include "social/page_switch.h"
#include "social/record_history_item.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::social {

namespace {
constexpr float kIndicatorDelaySec = 1.0f;
}  // namespace

void RecordHistory::Show(ui::OnOkDelegate finish) {
  onFinish = std::move(finish);
  page = page_multi;
  ShowPage();
  api::Client* client = api::Client::Instance();
  const bool queued =
      client != nullptr &&
      client->GetGameRecordHistory(
          [self = engine::WeakRef<RecordHistory>(this)](
              api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
            // The indicator goes even when the popup went with its scene, or input stays
            // blocked.
            if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
            if (RecordHistory* popup = self.Get()) popup->OnResult(result, protocol);
          });
  // An unqueued request brings no answer, so an indicator shown now would have nothing to hide it.
  if (!queued) return;
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(kIndicatorDelaySec);
}

void RecordHistory::OnResult(api::RESULTTYPE result,
                             const std::shared_ptr<api::Protocol>& protocol) {
  const auto answer = std::dynamic_pointer_cast<api::getGameRecordHistory>(protocol);
  // An answer of another protocol type fails the cast and is handled like a failed request.
  if (result != api::RESULTTYPE::SUCCESS || !answer) {
    if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
      host->ShowAPIErrorDialog(result, protocol, nullptr);
    }
    return;
  }
  FillPage(page_single, answer->userSingleGameRecordHistoryList);
  FillPage(page_multi, answer->userMultiGameRecordHistoryList);
  ShowPage();
}

void RecordHistory::FillPage(std::int32_t index,
                             const std::shared_ptr<app::userGameRecordHistoryList>& list) {
  // A missing list leaves the page as it was, while an empty one turns on its notice.
  if (!list) return;
  if (engine::GameObject* parent = goScroll[index].Get()) {
    for (const auto& row : *list) {
      if (auto* item =
              app::Utility::Instantiate<RecordHistoryItem>(recordHistoryItemTemplate, parent)) {
        item->SetData(*row);
      }
    }
  }
  if (engine::GameObject* nothing = goNothing[index].Get()) nothing->SetActive(list->empty());
}

void RecordHistory::ShowPage() {
  ShowOnlyPage(goParent, page, toggles);
}

void RecordHistory::OnToggle(std::int32_t index) {
  if (TakePage(page, index, page_max)) ShowPage();
}

void RecordHistory::OnClose() {
  if (!IsAlive()) return;  // closed already
  ui::PlayButtonSE();
  // Taken out of the popup before Close, so the callback can run afterwards without relying on the
  // closed popup's fields.
  ui::OnOkDelegate finish = std::move(onFinish);
  Close();
  if (finish) finish();
}

}  // namespace dobon::social
