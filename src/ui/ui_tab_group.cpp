/*
 * Numbers the tabs on start and marks the selected one; OnSelect goes through Set, which ends in
 * ApplySelection, where each tab's interactability is worked out afresh.
 */
#include "ui/ui_tab_group.h"

#include "engine/game_object.h"
#include "ui/ui_tab.h"

namespace dobon::ui {

void UITabGroup::Start() {
  tabs.clear();
  int position = 0;
  for (UITab* tab : Owner().GetComponentsInChildren<UITab>(true)) {
    tab->index = position++;
    tabs.emplace_back(tab);
  }
  collected_ = true;
  ApplySelection();
}

void UITabGroup::Set(int index) {
  // Before the tabs are collected no index can be checked, so it is kept for Start to apply.
  if (collected_ && !Names(index)) return;
  selected = index;
  ApplySelection();
}

void UITabGroup::OnSelect(int index) {
  if (!Names(index)) return;
  Set(index);
  const UITab* tab = tabs[index].Get();
  if (tab && !tab->isDisabled) onSelect.Invoke(index);
}

void UITabGroup::ApplySelection() {
  for (const auto& ref : tabs) {
    if (UITab* tab = ref.Get()) tab->SetInteractable(tab->index != selected && !tab->isDisabled);
  }
}

}  // namespace dobon::ui
