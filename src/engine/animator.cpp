#include "engine/animator.h"

#include <cmath>

#include "engine/engine.h"

namespace dobon::engine {
namespace {

using ParameterType = AnimatorController::ParameterType;

// Calls fn for each whole-loop repeat k + point of `point` in (from, to], or [from, to]
// when `inclusive`; a state that does not loop passes each point once.
template <class Fn>
void ForEachPassed(double point, double from, double to, bool loop, bool inclusive, Fn&& fn) {
  if (!loop) {
    if ((inclusive ? point >= from : point > from) && point <= to) fn();
    return;
  }
  const double frac = point - std::floor(point);
  for (double k = std::floor(from); k + frac <= to; k += 1.0) {
    const double at = k + frac;
    if (inclusive ? at >= from : at > from) fn();
  }
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Reset();
  if (IsActiveAndEnabled() && controller_) {
    if (const AnimatorState* s = controller_->DefaultState()) {
      Enter(current_, static_cast<int>(s - controller_->States().data()), 0.0);
    }
  }
}

void Animator::Reset() {
  current_ = {};
  upcoming_ = {};
  values_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->Parameters()) values_.push_back(p.defaultValue);
}

void Animator::SyncValues() {
  // A controller may have gained parameters since it was set.
  if (!controller_) return;
  const auto& parameters = controller_->Parameters();
  for (std::size_t i = values_.size(); i < parameters.size(); ++i) {
    values_.push_back(parameters[i].defaultValue);
  }
}

void Animator::OnEnable() {
  if (!controller_ || current_.state >= 0) return;
  SyncValues();
  if (const AnimatorState* s = controller_->DefaultState()) {
    Enter(current_, static_cast<int>(s - controller_->States().data()), 0.0);
  }
}

void Animator::OnDisable() {
  if (!keep_state_on_disable_) Reset();
}

void Animator::Enter(Playing& slot, int state, double normalized_time) {
  slot.state = state;
  slot.time = normalized_time * StateAt(state).length;
  slot.fresh = true;
  onStateEnter.Invoke(StateAt(state).name);
}

bool Animator::Play(std::string_view state, double normalized_time) {
  if (!controller_) return false;
  const AnimatorState* s = controller_->FindState(state);
  if (!s) return false;
  SyncValues();
  upcoming_ = {};
  Enter(current_, static_cast<int>(s - controller_->States().data()),
        std::isfinite(normalized_time) ? normalized_time : 0.0);
  return true;
}

// ---- parameters ----

bool Animator::SetParameter(std::string_view name, ParameterType type, int value) {
  if (!controller_) return false;
  const int index = controller_->FindParameter(name);
  if (index < 0 || controller_->Parameters()[index].type != type) return false;
  SyncValues();
  values_[index] = value;
  return true;
}

int Animator::GetParameter(std::string_view name, ParameterType type) const {
  if (!controller_) return 0;
  const int index = controller_->FindParameter(name);
  if (index < 0 || controller_->Parameters()[index].type != type ||
      index >= static_cast<int>(values_.size())) {
    return 0;
  }
  return values_[index];
}

bool Animator::SetTrigger(std::string_view name) {
  return SetParameter(name, ParameterType::kTrigger, 1);
}

bool Animator::ResetTrigger(std::string_view name) {
  return SetParameter(name, ParameterType::kTrigger, 0);
}

bool Animator::SetBool(std::string_view name, bool value) {
  return SetParameter(name, ParameterType::kBool, value ? 1 : 0);
}

bool Animator::SetInteger(std::string_view name, int value) {
  return SetParameter(name, ParameterType::kInt, value);
}

bool Animator::GetBool(std::string_view name) const {
  return GetParameter(name, ParameterType::kBool) != 0;
}

int Animator::GetInteger(std::string_view name) const {
  return GetParameter(name, ParameterType::kInt);
}

// ---- state info ----

Animator::StateInfo Animator::Info(const Playing& slot) const {
  if (!controller_ || slot.state < 0) return {};
  const AnimatorState& s = StateAt(slot.state);
  return {s.name, slot.time / s.length, s.length, s.loop};
}

Animator::StateInfo Animator::GetCurrentStateInfo() const {
  return Info(current_);
}

Animator::StateInfo Animator::GetNextStateInfo() const {
  return Info(upcoming_);
}

// ---- stepping ----

void Animator::Advance(Playing& slot, double dt) {
  // Copied: a listener may add to a controller it holds.
  const AnimatorState s = StateAt(slot.state);
  const double from = slot.time / s.length;
  slot.time += dt;
  const double to = slot.time / s.length;
  const bool inclusive = slot.fresh;
  slot.fresh = false;
  const int state = slot.state;
  for (const AnimationEvent& e : s.events) {
    ForEachPassed(e.normalizedTime, from, to, s.loop, inclusive, [&] {
      // A listener may have switched states with Play; the rest of this step is stale.
      if (slot.state == state && IsAlive()) onAnimationEvent.Invoke(e.name);
    });
  }
}

bool Animator::Holds(const AnimatorCondition& c) const {
  const int index = controller_->FindParameter(c.parameter);
  if (index < 0 || index >= static_cast<int>(values_.size())) return false;
  const int v = values_[index];
  switch (c.mode) {
    case AnimatorCondition::Mode::kIf:
      return v != 0;
    case AnimatorCondition::Mode::kIfNot:
      return v == 0;
    case AnimatorCondition::Mode::kEquals:
      return v == c.threshold;
    case AnimatorCondition::Mode::kNotEqual:
      return v != c.threshold;
    case AnimatorCondition::Mode::kGreater:
      return v > c.threshold;
    case AnimatorCondition::Mode::kLess:
      return v < c.threshold;
  }
  return false;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, double from, double to) const {
  if (!t.hasExitTime) return true;
  const AnimatorState& s = StateAt(current_.state);
  if (!s.loop || t.exitTime >= 1.0) return to >= t.exitTime;
  bool passed = false;
  ForEachPassed(t.exitTime, from, to, true, false, [&] { passed = true; });
  return passed;
}

void Animator::TryTransitions(double from, double to) {
  const std::string& current = StateAt(current_.state).name;
  for (const AnimatorTransition& t : controller_->Transitions()) {
    if (!t.from.empty() && t.from != current) continue;
    if (t.from.empty() && t.to == current && !t.canTransitionToSelf) continue;
    const AnimatorState* target = controller_->FindState(t.to);
    if (!target || !ExitTimeReached(t, from, to)) continue;
    bool holds = true;
    for (const AnimatorCondition& c : t.conditions) holds = holds && Holds(c);
    if (!holds) continue;
    for (const AnimatorCondition& c : t.conditions) {
      const int index = controller_->FindParameter(c.parameter);
      if (controller_->Parameters()[index].type == ParameterType::kTrigger) values_[index] = 0;
    }
    const int state = static_cast<int>(target - controller_->States().data());
    if (t.duration > 0.0) {
      fade_elapsed_ = 0.0;
      fade_duration_ = t.duration;
      Enter(upcoming_, state, t.offset);
    } else {
      upcoming_ = {};
      Enter(current_, state, t.offset);
    }
    return;
  }
}

void Animator::LateUpdate() {
  if (!controller_ || current_.state < 0) return;
  SyncValues();
  const Clock& clock = GetEngine().GetClock();
  const double dt =
      update_mode_ == UpdateMode::kNormal ? clock.DeltaTime() : clock.UnscaledDeltaTime();
  const double length = StateAt(current_.state).length;
  const double from = current_.time / length;
  const int playing = current_.state;
  Advance(current_, dt);
  if (!IsAlive() || current_.state != playing) return;  // a listener switched states
  if (upcoming_.state >= 0) {
    Advance(upcoming_, dt);
    fade_elapsed_ += dt;
    if (upcoming_.state >= 0 && fade_elapsed_ >= fade_duration_) {
      current_ = upcoming_;
      upcoming_ = {};
    }
    return;
  }
  TryTransitions(from, current_.time / length);
}

}  // namespace dobon::engine
