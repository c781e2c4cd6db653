#include "engine/animator_controller.h"

#include <algorithm>

namespace dobon::engine {

AnimatorController& AnimatorController::AddState(AnimatorState state) {
  if (state.length <= 0.0) state.length = 1.0;
  std::sort(state.events.begin(), state.events.end(),
            [](const auto& a, const auto& b) { return a.normalizedTime < b.normalizedTime; });
  auto same = std::find_if(states_.begin(), states_.end(),
                           [&](const auto& s) { return s.name == state.name; });
  if (same != states_.end()) {
    *same = std::move(state);
  } else {
    states_.push_back(std::move(state));
  }
  return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
  default_state_ = std::move(name);
  return *this;
}

AnimatorController& AnimatorController::AddParameter(std::string name, ParameterType type,
                                                     int default_value) {
  const int index = FindParameter(name);
  if (index >= 0) {
    parameters_[index] = {std::move(name), type, default_value};
  } else {
    parameters_.push_back({std::move(name), type, default_value});
  }
  return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  return AddParameter(std::move(name), ParameterType::kTrigger, 0);
}

AnimatorController& AnimatorController::AddBool(std::string name, bool default_value) {
  return AddParameter(std::move(name), ParameterType::kBool, default_value ? 1 : 0);
}

AnimatorController& AnimatorController::AddInt(std::string name, int default_value) {
  return AddParameter(std::move(name), ParameterType::kInt, default_value);
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
  // Those from any state are tried first; keep each kind in the order added.
  if (transition.from.empty()) {
    auto first_specific = std::find_if(transitions_.begin(), transitions_.end(),
                                       [](const auto& t) { return !t.from.empty(); });
    transitions_.insert(first_specific, std::move(transition));
  } else {
    transitions_.push_back(std::move(transition));
  }
  return *this;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  auto it =
      std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s.name == name; });
  return it == states_.end() ? nullptr : &*it;
}

const AnimatorState* AnimatorController::DefaultState() const {
  if (const AnimatorState* s = FindState(default_state_)) return s;
  return states_.empty() ? nullptr : &states_.front();
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace dobon::engine
