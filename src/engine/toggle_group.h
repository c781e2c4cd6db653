#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/weak_ref.h"

namespace dobon::engine {

class Toggle;

// Makes its toggles a choice of one. Toggles join with Toggle::SetGroup and take part while
// they are enabled on an active object. When it starts, a group that may not be all off
// switches its first toggle on if none is, and leaves only the first on if several are.
class ToggleGroup : public Component {
 public:
  bool AllowSwitchOff() const { return allow_switch_off_; }
  void SetAllowSwitchOff(bool value) { allow_switch_off_ = value; }

  bool AnyTogglesOn() const;
  // The toggles that are on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;
  // Switches every toggle off, even when the group does not allow it.
  void SetAllTogglesOff(bool notify = true);
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(const Toggle& toggle);
  // Switches every other toggle off.
  void NotifyToggleOn(const Toggle& toggle, bool notify);
  std::vector<Toggle*> Members() const;

  std::vector<WeakRef<Toggle>> toggles_;
  bool allow_switch_off_ = false;
};

}  // namespace dobon::engine
