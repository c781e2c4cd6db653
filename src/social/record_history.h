#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/records/card_records.h"
#include "engine/game_object.h"
#include "engine/weak_ref.h"
#include "net/api/result_type.h"
#include "social/record_history_item.h"
#include "ui/abstract_popup.h"
#include "ui/ui_tab_group.h"

namespace dobon::social {

// The player's recent matches, fetched from the game server each time the popup opens, on two
// pages: single play and multi play. It opens on the multi-play page.
class RecordHistory : public ui::AbstractPopup {
 public:
  enum PAGE_TYPE : std::int32_t {
    page_single = 0,
    page_multi = 1,
    page_max = 2,
  };

  // Scene data, one entry per page.
  std::string recordHistoryItemTemplate = RecordHistoryItem::kTemplate;
  std::array<engine::WeakRef<engine::GameObject>, page_max> goParent;   // page roots
  std::array<engine::WeakRef<engine::GameObject>, page_max> goScroll;   // row parents
  std::array<engine::WeakRef<engine::GameObject>, page_max> goNothing;  // "no history" marks
  engine::WeakRef<ui::UITabGroup> toggles;                              // lit on the page shown
  std::int32_t page = page_multi;
  ui::OnOkDelegate onFinish;  // may be empty

  // Asks the game server for the history behind the busy indicator. A failure shows the
  // error dialog and leaves the pages empty; the popup stays open.
  void Show(ui::OnOkDelegate onFinish);
  // As the play records' toggles.
  void OnToggle(std::int32_t index);
  // The button sound, close, then the finish callback.
  void OnClose();

 private:
  void OnResult(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol);
  // One row per entry; a list the answer lacks leaves the page as it is.
  void FillPage(std::int32_t index, const std::shared_ptr<app::userGameRecordHistoryList>& list);
  void ShowPage();
};

}  // namespace dobon::social
