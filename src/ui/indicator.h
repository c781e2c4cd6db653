#pragma once

#include <functional>

#include "engine/button.h"
#include "engine/color.h"
#include "engine/delayed_call.h"
#include "engine/image.h"
#include "engine/singleton.h"
#include "engine/weak_ref.h"

namespace dobon::ui {

// The busy indicator. Showing it turns on a full-screen mask that catches every touch at
// once, still transparent; only when the delay has run out do the mask's tint and the spinner
// fade in, so a quick answer never dims the screen. Screens show it right after queuing a
// server command (a delay of 1 s; 0 for the login chain) and hide it first thing in the
// result callback.
//
// One per process: the first copy to wake becomes Instance(); a later one destroys itself.
class Indicator : public engine::Singleton<Indicator> {
 public:
  using OnCancelDelegate = std::function<void()>;

  // Scene data.
  engine::WeakRef<engine::Image> mask;       // catches every touch while its object is shown
  engine::WeakRef<engine::Image> indicator;  // the spinner
  engine::Color color_mask{0.0f, 0.0f, 0.0f, 0.5f};  // the tint the mask fades to
  engine::WeakRef<engine::Button> btnCancel;         // optional
  OnCancelDelegate onCancel;
  // State: seconds left before the fade-in, and whether the indicator is asked for.
  float delay = 0.0f;
  bool show = false;

  // Blocks input from this frame's update on; the fade-in starts after `seconds`. A second
  // call while shown starts over, transparent again.
  void Show(float seconds);
  // As Show, with the cancel button revealed `seconds` + 5 s (scaled time) later.
  void ShowWithCancel(float seconds, OnCancelDelegate cancel);
  // Mask and spinner go off in the next update; the cancel button and its reveal at once.
  void Hide();
  // Disabling also cancels a pending reveal of the cancel button.
  void CancelButtonInteractable(bool b);
  // The cancel button: the cancel sound, the callback, then Hide.
  void OnCancel();

  static constexpr double kCancelRevealSec = 5.0;
  static constexpr float kFadeRate = 10.0f;

 protected:
  // Idle from the moment it wakes, so a screen that shows it in its own first frame is not
  // undone by the indicator's start.
  void Awake() override;
  void Update() override;

 private:
  engine::DelayedCall reveal_;
};

}  // namespace dobon::ui
