#pragma once

#include "engine/button.h"
#include "engine/weak_ref.h"

namespace dobon::ui {

class UITabGroup;

// One tab of a UITabGroup: a button that selects its place in the group when tapped.
class UITab : public engine::Button {
 public:
  int index = 0;  // its place in the group, given by the group when it starts
  engine::WeakRef<UITabGroup> tabGroup;
  bool isDisabled = false;  // never interactable, and selecting it raises nothing

 protected:
  // Finds the enclosing group and selects through it on each click.
  void Start() override;
};

}  // namespace dobon::ui
