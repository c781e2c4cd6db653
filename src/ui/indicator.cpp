/*
 * Turns a request held in `show` and `delay` into what is on screen. Show only records the wait
 * and clears the colours; Update activates the mask, counts the delay down and then blends the
 * tint and the spinner in. The cancel button runs apart from this, on the delayed call in reveal_,
 * which ShowWithCancel starts and which Hide or CancelButtonInteractable(false) cancels.
 */
#include "ui/indicator.h"

#include <utility>

#include "engine/engine.h"
#include "ui/button_sound.h"

namespace dobon::ui {
namespace {

void SetShown(engine::Component* component, bool shown) {
  if (component != nullptr) component->Owner().SetActive(shown);
}

}  // namespace

void Indicator::Awake() {
  if (engine::Button* cancel = btnCancel.Get()) {
    cancel->onClick.AddListener(this, [this] { OnCancel(); });
  }
  Hide();
  // Hide leaves the mask and spinner to the next Update, so they are switched off here at once.
  SetShown(mask.Get(), false);
  SetShown(indicator.Get(), false);
}

void Indicator::Show(float seconds) {
  show = true;
  if (engine::Image* m = mask.Get()) m->SetColor(engine::Color::Clear());
  if (engine::Image* spinner = indicator.Get()) spinner->SetColor(engine::Color::Clear());
  delay = seconds;
}

void Indicator::ShowWithCancel(float seconds, OnCancelDelegate cancel) {
  Show(seconds);
  onCancel = std::move(cancel);
  if (engine::Button* button = btnCancel.Get()) button->SetInteractable(true);
  // A reveal pending from an earlier call would otherwise bring the button up too early.
  CancelInvoke(reveal_);
  reveal_ = Invoke([this] { SetShown(btnCancel.Get(), true); }, seconds + kCancelRevealSec);
}

void Indicator::Hide() {
  CancelInvoke(reveal_);
  reveal_ = {};
  SetShown(btnCancel.Get(), false);
  show = false;
}

void Indicator::CancelButtonInteractable(bool b) {
  if (engine::Button* button = btnCancel.Get()) button->SetInteractable(b);
  if (!b) {
    CancelInvoke(reveal_);
    reveal_ = {};
  }
}

void Indicator::OnCancel() {
  PlayCancelSE();
  if (onCancel) {
    OnCancelDelegate call = onCancel;  // the callback may show the indicator again
    call();
  }
  Hide();
}

void Indicator::Update() {
  engine::Image* m = mask.Get();
  engine::Image* spinner = indicator.Get();
  if (!show) {
    delay = 0.0f;
    SetShown(m, false);
    SetShown(spinner, false);
    return;
  }
  SetShown(m, true);
  const float dt = static_cast<float>(GetEngine().GetClock().DeltaTime());
  // With a delay of 0 the first frame already goes below zero and falls through to the fade.
  delay -= dt;
  if (delay > 0.0f) return;
  delay = 0.0f;
  // At 60 frames per second t is about 0.17, so a frame closes a sixth of the gap that is left.
  const float t = kFadeRate * dt;
  if (m != nullptr) m->SetColor(engine::Color::Lerp(m->GetColor(), color_mask, t));
  if (spinner != nullptr) {
    spinner->SetColor(engine::Color::Lerp(spinner->GetColor(), engine::Color::White(), t));
    SetShown(spinner, true);
  }
}

}  // namespace dobon::ui
