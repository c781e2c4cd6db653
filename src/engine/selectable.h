#pragma once

#include <string>

#include "engine/component.h"
#include "engine/pointer_handlers.h"
#include "engine/weak_ref.h"

namespace dobon::engine {

class Graphic;

// Base of the controls a player presses (buttons, toggles, sliders, drop-downs, input
// fields). A control takes input while it is interactable and every canvas group above it
// allows interaction. Its selection state (normal, pressed, disabled) is kept up to date
// each frame; with the animation transition it sets the matching trigger on the Animator of
// its object ("Normal", "Pressed", "Disabled" unless renamed) and resets the others.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  enum class Transition { kNone, kAnimation };
  enum class SelectionState { kNormal, kPressed, kDisabled };
  struct AnimationTriggers {
    std::string normal = "Normal";
    std::string pressed = "Pressed";
    std::string disabled = "Disabled";
  };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable, and no canvas group above forbids it.
  bool IsInteractable() const;

  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition transition);
  const AnimationTriggers& Triggers() const { return triggers_; }
  void SetTriggers(AnimationTriggers triggers) { triggers_ = std::move(triggers); }
  SelectionState CurrentSelectionState() const { return state_; }

  // The graphic that shows the control: the one set, else the first on its object.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Keeps the state current; a control that overrides it calls it too.
  void Update() override { RefreshState(false); }

  bool IsPressed() const { return pressed_; }

 private:
  void RefreshState(bool force);
  void SetTrigger(const std::string& name);

  bool interactable_ = true;
  bool pressed_ = false;
  Transition transition_ = Transition::kNone;
  AnimationTriggers triggers_;
  SelectionState state_ = SelectionState::kNormal;
  WeakRef<Graphic> target_graphic_;
};

}  // namespace dobon::engine
