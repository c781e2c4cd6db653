#pragma once

#include <array>
#include <cstdint>

#include "engine/weak_ref.h"
#include "social/record_page_base.h"
#include "ui/abstract_popup.h"
#include "ui/ui_tab_group.h"

namespace dobon::social {

// The player's lifetime match statistics on three pages: all matches, single play and multi
// play. It reads the user state once, when it is made, and does not refresh while open.
class Record : public ui::AbstractPopup {
 public:
  enum PAGE_TYPE : std::int32_t {
    page_synthesis = 0,
    page_single = 1,
    page_multi = 2,
    page_max = 3,
  };

  // Scene data. Page i shows the record of type i + 1.
  std::array<engine::WeakRef<RecordPageBase>, page_max> recordPages;
  engine::WeakRef<ui::UITabGroup> toggles;  // lit on the page shown
  std::int32_t page = page_synthesis;

  // A page toggle: another page is shown with the button sound; the page shown already, or an
  // index that names no page, does nothing.
  void OnToggle(std::int32_t index);
  // The button sound, then close.
  void OnClose();

 protected:
  // Fills the pages from the user state; a record type the player lacks leaves its page as
  // the template made it.
  void Awake() override;

 private:
  void ShowPage();
};

}  // namespace dobon::social
