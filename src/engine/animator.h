#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animator_controller.h"
#include "engine/component.h"
#include "engine/event.h"

namespace dobon::engine {

// Plays an AnimatorController on its object: one state at a time (two during a
// cross-fade), parameters that the game sets, transitions taken when their conditions
// hold. Headless: a state is its name and its time; what it would show is for the game to
// follow through onStateEnter and onAnimationEvent.
//
// It steps in LateUpdate, after the frame's Update and routines, by scaled time (or by
// unscaled time in kUnscaledTime mode): the states' times advance, events passed are
// raised, then, unless a cross-fade runs, the first transition whose conditions hold is
// taken and the triggers it tested are used up. A trigger stays set until a transition uses
// it or it is reset. Play switches at once. When its object is deactivated or it is
// disabled, it goes back to the default state and parameters, unless told to keep them; it
// enters the default state when enabled with none.
class Animator : public Component {
 public:
  enum class UpdateMode { kNormal, kUnscaledTime };

  struct StateInfo {
    std::string name;             // empty when nothing plays
    double normalizedTime = 0.0;  // plays so far; a loop counts on past 1
    double length = 0.0;
    bool loop = false;
    bool IsName(std::string_view state) const { return !name.empty() && name == state; }
  };

  // The state name entered (at a transition's start, or by Play).
  Event<std::string_view> onStateEnter;
  // The event name of a state, as its time passes it.
  Event<std::string_view> onAnimationEvent;

  const AnimatorController* Controller() const { return controller_.get(); }
  // Starts over in the default state with default parameters.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  UpdateMode GetUpdateMode() const { return update_mode_; }
  void SetUpdateMode(UpdateMode mode) { update_mode_ = mode; }
  bool KeepStateOnDisable() const { return keep_state_on_disable_; }
  void SetKeepStateOnDisable(bool value) { keep_state_on_disable_ = value; }

  // Switches to the state at once, at that normalised time; false for an unknown state.
  bool Play(std::string_view state, double normalized_time = 0.0);

  // False (nothing changes) for a name that is not a parameter of that type.
  bool SetTrigger(std::string_view name);
  bool ResetTrigger(std::string_view name);
  bool SetBool(std::string_view name, bool value);
  bool SetInteger(std::string_view name, int value);
  // The value, or false / 0 when there is no such parameter.
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;

  StateInfo GetCurrentStateInfo() const;
  // The destination of a running cross-fade; empty otherwise.
  StateInfo GetNextStateInfo() const;
  bool IsInTransition() const { return upcoming_.state >= 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Playing {
    int state = -1;
    double time = 0.0;  // seconds
    bool fresh = true;  // entered since its last step: events at its start time are due
  };

  void Reset();
  void SyncValues();
  void Enter(Playing& slot, int state, double normalized_time);
  void Advance(Playing& slot, double dt);
  bool Holds(const AnimatorCondition& condition) const;
  bool ExitTimeReached(const AnimatorTransition& t, double from, double to) const;
  void TryTransitions(double from, double to);
  bool SetParameter(std::string_view name, AnimatorController::ParameterType type, int value);
  int GetParameter(std::string_view name, AnimatorController::ParameterType type) const;
  StateInfo Info(const Playing& slot) const;
  const AnimatorState& StateAt(int index) const { return controller_->States()[index]; }

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<int> values_;
  UpdateMode update_mode_ = UpdateMode::kNormal;
  bool keep_state_on_disable_ = false;
  Playing current_;
  Playing upcoming_;  // the state fading in, if any
  double fade_elapsed_ = 0.0;
  double fade_duration_ = 0.0;
};

}  // namespace dobon::engine
