/*
 * Turns the interactable flag, the canvas groups above and the pointer's press into one selection
 * state, and passes changes of it to the Animator. Events and setters change the inputs and then
 * call RefreshState, which derives the state and calls SetTrigger. Update repeats this each frame,
 * which is how a change in a canvas group gets noticed.
 */
#include "engine/selectable.h"

#include "engine/animator.h"
#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/graphic.h"

namespace dobon::engine {

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // Cleared here because an inactive control skips the refresh below; OnEnable refreshes it later.
  if (!value) pressed_ = false;
  if (IsActiveAndEnabled()) RefreshState(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(Owner());
}

void Selectable::SetTransition(Transition transition) {
  transition_ = transition;
  // Forced, since the state itself has not changed but the new transition has yet to send its
  // trigger.
  if (IsActiveAndEnabled()) RefreshState(true);
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = target_graphic_.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  target_graphic_ = graphic;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  RefreshState(false);
}

void Selectable::OnEnable() {
  RefreshState(true);
}

void Selectable::OnDisable() {
  pressed_ = false;
  // Set directly: RefreshState could give kDisabled here.
  state_ = SelectionState::kNormal;
  SetTrigger(triggers_.normal);
}

void Selectable::RefreshState(bool force) {
  const bool interactable = IsInteractable();
  if (!interactable) pressed_ = false;
  const SelectionState state = !interactable ? SelectionState::kDisabled
                               : pressed_    ? SelectionState::kPressed
                                             : SelectionState::kNormal;
  if (state == state_ && !force) return;
  state_ = state;
  switch (state) {
    case SelectionState::kNormal:
      SetTrigger(triggers_.normal);
      break;
    case SelectionState::kPressed:
      SetTrigger(triggers_.pressed);
      break;
    case SelectionState::kDisabled:
      SetTrigger(triggers_.disabled);
      break;
  }
}

void Selectable::SetTrigger(const std::string& name) {
  if (transition_ != Transition::kAnimation || name.empty()) return;
  auto* animator = GetComponent<Animator>();
  if (!animator || !animator->IsActiveAndEnabled()) return;
  // All three are reset first, so a trigger not yet consumed cannot fire alongside the new one.
  animator->ResetTrigger(triggers_.normal);
  animator->ResetTrigger(triggers_.pressed);
  animator->ResetTrigger(triggers_.disabled);
  animator->SetTrigger(name);
}

}  // namespace dobon::engine
