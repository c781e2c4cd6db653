#pragma once

#include <array>

#include "engine/game_object.h"
#include "engine/slider.h"
#include "engine/toggle.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"

namespace dobon::home {

// The main menu of the home page: the settings, the account screens, help, the support mail,
// the social page, the terms and the way back to the title.
class MenuMenu : public ui::AbstractPopup {
 public:
  // Scene data: the account-registration entry, hidden for players who cannot register.
  engine::WeakRef<engine::GameObject> registrationMember;

  void OnClose();
  void OnOptin();
  void OnAccountRegistration();
  void OnAccountTransfer();
  void OnHelpedia();
  void OnSupport();
  void OnTwitter();
  void OnTitle();
  void OnRiyoukiyaku();

 protected:
  void Start() override;
};

// The settings: three volumes heard at once while they move, and three switches (vibration,
// the match guide and the automatic draw) on a working copy. Closing always writes both to
// the settings and saves them.
class MenuOption : public ui::AbstractPopup {
 public:
  // Each switch has two toggles: entry 0 the off toggle, entry 1 the on toggle.
  using TogglePair = std::array<engine::WeakRef<engine::Toggle>, 2>;

  // Scene data.
  engine::WeakRef<engine::Slider> slider_bgm_volume;
  engine::WeakRef<engine::Slider> slider_se_volume;
  engine::WeakRef<engine::Slider> slider_voice_volume;
  TogglePair toggle_vibe;
  TogglePair toggle_guide;
  TogglePair toggle_autoPass;

  // The working copy of the switches.
  bool vibe_active = true;
  bool guide_active = true;
  bool autopass_active = false;

  void OnChangeVolume();
  void OnToggleVibe(bool b);
  void OnToggleGuide(bool b);
  void OnToggleAutoPass(bool b);
  void OnClose();

 protected:
  void Start() override;
  void Update() override;

 private:
  void UpdateToggles();
  bool closed_ = false;
};

}  // namespace dobon::home
