/*
 * Holds weak references to the enabled toggles that joined and keeps them exclusive. Each change
 * goes through Toggle::Set, which calls back into the group, so the loops walk the copy made by
 * Members and not the list itself.
 */
#include "engine/toggle_group.h"

#include <algorithm>

#include "engine/toggle.h"

namespace dobon::engine {

std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  for (const auto& t : toggles_) {
    if (Toggle* toggle = t.Get()) out.push_back(toggle);
  }
  return out;
}

void ToggleGroup::Register(Toggle& toggle) {
  // Registering also drops destroyed toggles, and the check below keeps a toggle from being listed
  // twice.
  std::erase_if(toggles_, [](const auto& t) { return !t.Get(); });
  if (std::none_of(toggles_.begin(), toggles_.end(),
                   [&](const auto& t) { return t.Get() == &toggle; })) {
    toggles_.emplace_back(&toggle);
  }
}

void ToggleGroup::Unregister(const Toggle& toggle) {
  std::erase_if(toggles_, [&](const auto& t) { return !t.Get() || t.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
  return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Members()) {
    if (t->IsOn()) out.push_back(t);
  }
  return out;
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle, bool notify) {
  for (Toggle* t : Members()) {
    if (t != &toggle && t->IsAlive()) t->Set(false, notify);
  }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allow_switch_off_;
  // Without this the last toggle on would refuse to go off; the setting is restored after the
  // loop.
  allow_switch_off_ = true;
  for (Toggle* t : Members()) {
    if (t->IsAlive()) t->Set(false, notify);
  }
  allow_switch_off_ = allowed;
}

void ToggleGroup::EnsureValidState() {
  const std::vector<Toggle*> members = Members();
  if (members.empty()) return;
  std::vector<Toggle*> on = ActiveToggles();
  if (!allow_switch_off_ && on.empty()) {
    members.front()->SetIsOn(true);
  } else if (on.size() > 1) {
    // The first one on in joining order wins: with A off and B and C on, C goes off.
    NotifyToggleOn(*on.front(), true);
  }
}

}  // namespace dobon::engine
