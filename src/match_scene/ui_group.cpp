/*
 * Shows, hides and enables the action buttons of a match and hands presses and switch changes to
 * callbacks held in the object. Init stores the switch callbacks, attaches the listeners once and
 * copies the game's settings into the switches. The Show methods store a callback before they
 * touch the button; a press then comes back through the matching OnButton handler, which runs
 * whatever is stored at that moment. UpdateUI derives layouts and switches from the game's
 * settings, not from earlier calls.
 */
#include "match_scene/ui_group.h"

#include <utility>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/toggle.h"
#include "match/game.h"

namespace dobon::match_scene {
namespace {

void SetShown(engine::Component* control, bool shown) {
  if (control) control->Owner().SetActive(shown);
}

void SetPressable(engine::Button* button, bool enabled) {
  if (button) button->SetInteractable(enabled);
}

// Runs a copy of a stored callback (which may replace the stored one); nothing without one.
void Run(UIGroup::OnButton callback) {
  if (callback) callback();
}

// One press counts once: the callback is forgotten before it runs.
void RunOnce(UIGroup::OnButton& stored) {
  UIGroup::OnButton callback = std::move(stored);
  // A moved-from std::function has an unspecified value, so only this assignment makes the stored
  // callback surely empty. Since it comes before the run, a callback that arms the same button
  // again keeps its new arming.
  stored = nullptr;
  Run(std::move(callback));
}

// Shown afresh to restart its appearing animation; hidden by its press animation.
void ShowDobonLike(engine::Button* button, engine::Animator* animator, bool show) {
  if (show) {
    SetShown(button, false);
    SetShown(button, true);
  } else if (animator) {
    animator->SetTrigger("push");
  }
}

}  // namespace

// May be called again: the five switch callbacks are replaced, the settings are read afresh and
// the buttons are hidden, but no listener is added twice.
void UIGroup::Init(OnToggle onToggleNavi, OnToggle onToggleShutamp, OnToggle onToggleAutoPlay,
                   OnToggle onToggleAutoDraw, OnToggle onToggleProfile) {
  onToggleNavi_ = std::move(onToggleNavi);
  onToggleShutamp_ = std::move(onToggleShutamp);
  onToggleAutoPlay_ = std::move(onToggleAutoPlay);
  onToggleAutoDraw_ = std::move(onToggleAutoDraw);
  onToggleProfile_ = std::move(onToggleProfile);
  // Without this guard a second Init would add a second set of listeners, and one press would run
  // its handler twice.
  if (!bound_) {
    bound_ = true;
    auto bind = [this](engine::Button* button, void (UIGroup::*handler)()) {
      if (button) button->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
    };
    bind(buttonDropCard, &UIGroup::OnButtonDropCard);
    bind(buttonTakeCard, &UIGroup::OnButtonTakeCard);
    bind(buttonCancel, &UIGroup::OnButtonCancel);
    // Both layouts' pass buttons share one handler and one callback, so the caller need not know
    // which layout is in use.
    bind(buttonPassNormal, &UIGroup::OnButtonPass);
    bind(buttonPassSimple, &UIGroup::OnButtonPass);
    bind(buttonDobon, &UIGroup::OnButtonDobon);
    bind(buttonDobonReturn, &UIGroup::OnButtonDobonReturn);
    // Takes a pointer to the member, not a copy of the callback: the listener reads the field when
    // the switch changes, so callbacks given to a later Init work without binding again.
    auto bindToggle = [this](engine::Toggle* toggle, OnToggle UIGroup::*handler) {
      if (toggle)
        toggle->onValueChanged.AddListener(this, [this, handler](bool on) {
          if (this->*handler) (this->*handler)(on);
        });
    };
    bindToggle(toggleNavi, &UIGroup::onToggleNavi_);
    bindToggle(toggleShutamp, &UIGroup::onToggleShutamp_);
    bindToggle(toggleAutoPlay, &UIGroup::onToggleAutoPlay_);
    bindToggle(toggleAutoDraw, &UIGroup::onToggleAutoDraw_);
    bindToggle(toggleProfile, &UIGroup::onToggleProfile_);
  }
  const match::Game& game = match::Game::Instance();
  // Set without notification, so that loading a setting is not reported to the switch callbacks as
  // if the player had changed it.
  if (toggleNavi) toggleNavi->SetIsOnWithoutNotify(game.guideActive);
  if (toggleShutamp) toggleShutamp->SetIsOnWithoutNotify(game.showShutamp);
  if (toggleAutoPlay) toggleAutoPlay->SetIsOnWithoutNotify(game.autoPlayActive);
  if (toggleAutoDraw) toggleAutoDraw->SetIsOnWithoutNotify(game.autoDrawActive);
  if (toggleProfile) toggleProfile->SetIsOnWithoutNotify(game.detailProfile);
  HideAll();
  UpdateUI();
}

// Changes visibility only; the stored callbacks stay. The dobon buttons vanish at once here,
// without the press animation that their own Show methods trigger.
void UIGroup::HideAll() {
  SetShown(buttonDobon, false);
  SetShown(buttonDobonReturn, false);
  SetShown(buttonTakeCard, false);
  SetShown(buttonDropCard, false);
  SetShown(buttonCancel, false);
  SetShown(buttonPassNormal, false);
  SetShown(buttonPassSimple, false);
}

void UIGroup::UpdateUI() {
  const match::Game& game = match::Game::Instance();
  if (layoutNormal) layoutNormal->SetActive(game.detailProfile);
  if (layoutSimple) layoutSimple->SetActive(!game.detailProfile);
  const bool others = !game.guideActive;
  SetShown(toggleNavi, true);
  SetShown(toggleShutamp, others);
  SetShown(toggleAutoPlay, others);
  SetShown(toggleAutoDraw, others);
  SetShown(toggleProfile, others);
}

// The callback is replaced on hiding too, so passing an empty one also disarms the button. The
// take, cancel and pass methods below work the same way.
void UIGroup::ShowButtonDropCard(bool show, OnButton callback) {
  onButtonDropCard_ = std::move(callback);
  SetShown(buttonDropCard, show);
}

void UIGroup::ShowButtonTakeCard(bool show, OnButton callback) {
  onButtonTakeCard_ = std::move(callback);
  SetShown(buttonTakeCard, show);
}

void UIGroup::ShowButtonCancel(bool show, OnButton callback) {
  onButtonCancel_ = std::move(callback);
  SetShown(buttonCancel, show);
}

// Both buttons get the same state; the active parent layout decides which one is seen, so a change
// of layout needs no second call.
void UIGroup::ShowButtonPass(bool show, OnButton callback) {
  onButtonPass_ = std::move(callback);
  SetShown(buttonPassNormal, show);
  SetShown(buttonPassSimple, show);
}

// Touches neither visibility nor the callback, so a button can stay in view, armed but not
// pressable.
void UIGroup::EnableButtonDropCard(bool enabled) {
  SetPressable(buttonDropCard, enabled);
}

void UIGroup::EnableButtonTakeCard(bool enabled) {
  SetPressable(buttonTakeCard, enabled);
}

void UIGroup::EnableButtonCancel(bool enabled) {
  SetPressable(buttonCancel, enabled);
}

// After a call with false and an empty callback the button may still be on screen for its
// animation, but a press then does nothing.
void UIGroup::ShowButtonDobon(bool show, OnButton callback) {
  onButtonDobon_ = std::move(callback);
  ShowDobonLike(buttonDobon, animatorDobon, show);
}

void UIGroup::ShowButtonDobonReturn(bool show, OnButton callback) {
  onButtonDobonReturn_ = std::move(callback);
  ShowDobonLike(buttonDobonReturn, animatorDobonReturn, show);
}

// The callback stays stored, so every further press runs it again until ShowButtonDropCard
// replaces it.
void UIGroup::OnButtonDropCard() {
  Run(onButtonDropCard_);
}

void UIGroup::OnButtonTakeCard() {
  Run(onButtonTakeCard_);
}

void UIGroup::OnButtonCancel() {
  Run(onButtonCancel_);
}

void UIGroup::OnButtonPass() {
  Run(onButtonPass_);
}

// A second press finds no callback and does nothing until ShowButtonDobon arms the button again.
void UIGroup::OnButtonDobon() {
  RunOnce(onButtonDobon_);
}

void UIGroup::OnButtonDobonReturn() {
  RunOnce(onButtonDobonReturn_);
}

}  // namespace dobon::match_scene
