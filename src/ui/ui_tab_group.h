#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/weak_ref.h"

namespace dobon::ui {

class UITab;

// A row of tabs of which exactly one is selected. The selected tab is not interactable, so it
// shows the disabled look and cannot be tapped again. The tabs are the UITabs below the group
// (inactive ones too), numbered in hierarchy order when the group starts.
class UITabGroup : public engine::Component {
 public:
  engine::Event<int> onSelect;  // the index of a tab the player selected
  int selected = 0;
  std::vector<engine::WeakRef<UITab>> tabs;

  // Selects the tab and raises onSelect, unless that tab is disabled (then it is only shown
  // selected). An index that names no tab changes nothing.
  void OnSelect(int index);
  // Shows the tab as selected without raising anything. Before the group has started it only
  // notes the index; afterwards an index that names no tab changes nothing.
  void Set(int index);

 protected:
  void Start() override;

 private:
  bool Names(int index) const { return index >= 0 && index < static_cast<int>(tabs.size()); }
  void ApplySelection();

  bool collected_ = false;
};

}  // namespace dobon::ui
