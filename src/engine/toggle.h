#pragma once

#include "engine/event.h"
#include "engine/selectable.h"
#include "engine/weak_ref.h"

namespace dobon::engine {

class ToggleGroup;

// An on/off switch: a click while interactable flips it and raises onValueChanged. In a
// group (while the group is enabled) switching one on switches the others off, and the last
// one on cannot be switched off unless the group allows it.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  Event<bool> onValueChanged;

  bool IsOn() const { return is_on_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* Group() const { return group_.Get(); }
  // Joins the group (null: leaves it); a toggle that is on switches the group's others off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);

  bool is_on_ = false;
  WeakRef<ToggleGroup> group_;
};

}  // namespace dobon::engine
