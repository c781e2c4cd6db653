/*
 * Flips an on/off value and keeps it in step with its group. A toggle is registered with its group
 * while enabled; clicks and setters go through Set, which asks the group whether the change is
 * allowed.
 */
#include "engine/toggle.h"

#include "engine/toggle_group.h"

namespace dobon::engine {

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_ = group;
  if (group && IsActiveAndEnabled()) {
    group->Register(*this);
    if (is_on_ && group->IsActiveAndEnabled()) group->NotifyToggleOn(*this, true);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = group_.Get()) group->Register(*this);
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = group_.Get()) group->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!is_on_);
}

void Toggle::Set(bool on, bool notify) {
  if (on == is_on_) return;
  ToggleGroup* group = group_.Get();
  const bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
  if (grouped && !on && !group->AllowSwitchOff()) {
    // The one toggle on stays on.
    bool other_on = false;
    for (Toggle* t : group->ActiveToggles()) other_on = other_on || t != this;
    if (!other_on) return;
  }
  is_on_ = on;
  // is_on_ must already be true here: the others are switched off through Set, and the last one on
  // refuses unless it finds another toggle on. The others' events therefore come before this
  // one's.
  if (grouped && on) group->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged.Invoke(is_on_);
}

}  // namespace dobon::engine
