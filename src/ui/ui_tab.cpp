/*
 * Passes a click to the group above, reading index at click time, so numbering done after Start
 * counts.
 */
#include "ui/ui_tab.h"

#include "engine/game_object.h"
#include "ui/ui_tab_group.h"

namespace dobon::ui {

void UITab::Start() {
  tabGroup = Owner().GetComponentInParent<UITabGroup>();
  onClick.AddListener(this, [this] {
    if (UITabGroup* group = tabGroup.Get()) group->OnSelect(index);
  });
}

}  // namespace dobon::ui
