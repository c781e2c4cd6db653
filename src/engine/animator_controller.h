#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dobon::engine {

// One condition of a transition on a parameter: a trigger or bool that is set (kIf) or a
// bool that is not (kIfNot), an int compared with the threshold.
struct AnimatorCondition {
  enum class Mode { kIf, kIfNot, kEquals, kNotEqual, kGreater, kLess };
  Mode mode = Mode::kIf;
  std::string parameter{};
  int threshold = 0;
};

// An event a state raises when its normalised time passes `normalizedTime` (each loop, for
// a looping state).
struct AnimationEvent {
  double normalizedTime = 0.0;
  std::string name{};
};

struct AnimatorState {
  std::string name{};
  double length = 1.0;  // seconds of one play; 0 or less counts as 1
  bool loop = false;
  std::vector<AnimationEvent> events{};
};

struct AnimatorTransition {
  std::string from{};  // empty: from any state
  std::string to{};
  std::vector<AnimatorCondition> conditions{};  // all must hold
  // With an exit time the transition waits for the source's normalised time to reach it
  // (for a looping state and an exit time below 1, each time a loop passes it).
  bool hasExitTime = false;
  double exitTime = 1.0;
  double duration = 0.0;  // seconds both states play during the cross-fade
  double offset = 0.0;    // normalised time the destination starts at
  // From any state only: may it restart the state already playing?
  bool canTransitionToSelf = false;
};

// The state machine of an Animator, built in code by the template that owns it and shared
// by every copy:
//   auto c = std::make_shared<AnimatorController>();
//   c->AddState({"close", 0.5}).AddState({"stay_open", 1.0, true}).AddBool("open");
//   c->AddTransition({.from = "close", .to = "stay_open",
//                     .conditions = {{AnimatorCondition::Mode::kIf, "open"}}});
// The first state added is the default one unless another is named. Transitions are tried
// in the order added, those from any state first.
class AnimatorController {
 public:
  enum class ParameterType { kTrigger, kBool, kInt };
  struct Parameter {
    std::string name{};
    ParameterType type = ParameterType::kBool;
    int defaultValue = 0;  // bools and triggers: 0 or 1
  };

  AnimatorController& AddState(AnimatorState state);
  AnimatorController& SetDefaultState(std::string name);
  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddBool(std::string name, bool default_value = false);
  AnimatorController& AddInt(std::string name, int default_value = 0);
  AnimatorController& AddTransition(AnimatorTransition transition);

  const std::vector<AnimatorState>& States() const { return states_; }
  const std::vector<Parameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorState* DefaultState() const;
  // Index into Parameters(), or -1.
  int FindParameter(std::string_view name) const;

 private:
  AnimatorController& AddParameter(std::string name, ParameterType type, int default_value);

  std::vector<AnimatorState> states_;
  std::vector<Parameter> parameters_;
  std::vector<AnimatorTransition> transitions_;
  std::string default_state_;
};

}  // namespace dobon::engine
