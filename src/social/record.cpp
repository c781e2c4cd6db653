/*
 * Fills the three statistics pages once, when the popup is made, and afterwards only switches
 * which of them is shown.
 */
#include "social/record.h"

#include "app/game_data.h"
#include "social/page_switch.h"
#include "ui/button_sound.h"

namespace dobon::social {

void Record::Awake() {
  page = page_synthesis;
  const auto& info = app::GameData::Instance()._userInfo;
  const auto records = info ? info->userGameRecordList : nullptr;
  for (std::int32_t i = 0; i < page_max; ++i) {
    RecordPageBase* recordPage = recordPages[i].Get();
    // Record ids count from 1 and pages from 0, so page 2 takes record 3. Without a record the
    // page is not touched.
    const auto record = records ? records->FindById(i + 1) : nullptr;
    if (recordPage != nullptr && record) recordPage->SetRecordData(*record, i);
  }
  ShowPage();
}

void Record::ShowPage() {
  ShowOnlyPage(recordPages, page, toggles);
}

void Record::OnToggle(std::int32_t index) {
  if (TakePage(page, index, page_max)) ShowPage();
}

void Record::OnClose() {
  if (!IsAlive()) return;  // closed already
  ui::PlayButtonSE();
  Close();
}

}  // namespace dobon::social
