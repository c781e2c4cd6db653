/*
 * Runs the main menu and the settings popup. Most menu entries close the menu and then ask the
 * shared popup host for the next screen, while the social page, the title and the terms are opened
 * without closing it here. The settings popup copies the switches from the stored options at
 * Start, changes only the copies on a tap and redraws the toggles from them each frame. Volumes go
 * straight to the audio while they move, and the stored options change only when the popup closes.
 */
#include "home/menu_menu.h"

#include "app/const_define.h"
#include "app/game_data.h"
#include "app/option.h"
#include "app/utility.h"
#include "content/audio_manager.h"
#include "platform/platform.h"
#include "shell/title_scene.h"
#include "ui/button_sound.h"
#include "ui/menu_popup.h"

namespace dobon::home {
namespace {

// Opens a screen of the host after this menu has gone.
template <class Open>
void CloseAndOpen(MenuMenu& menu, Open open) {
  // The action receives only the host and runs after Close, so it must not rely on the menu.
  // Without a host the menu still closes and nothing opens.
  ui::PlayButtonSE();
  menu.Close();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) open(*host);
}

// The callers pass the stored volume as the fallback, so a missing slider leaves that setting at
// its old value instead of turning it to zero.
float ValueOf(const engine::WeakRef<engine::Slider>& slider, float fallback) {
  const engine::Slider* s = slider.Get();
  return s ? s->Value() : fallback;
}

void SetValue(const engine::WeakRef<engine::Slider>& slider, float value) {
  if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(value);
}

// The two toggles get opposite values, without raising their change events: this runs every frame
// and must not look like a tap.
void ShowSwitch(const MenuOption::TogglePair& pair, bool on) {
  if (engine::Toggle* off = pair[0].Get()) off->SetIsOnWithoutNotify(!on);
  if (engine::Toggle* onToggle = pair[1].Get()) onToggle->SetIsOnWithoutNotify(on);
}

// A switch takes a new value with the button sound; the value it has already costs nothing.
bool Take(bool& copy, bool b) {
  if (b == copy) return false;
  ui::PlayButtonSE();
  copy = b;
  return true;
}

}  // namespace

// ---- main menu

void MenuMenu::Start() {
  // Only userType 1 hides the entry; while no user data is there it stays visible.
  const auto& user = app::GameData::Instance()._userData;
  if (engine::GameObject* entry = registrationMember.Get()) {
    entry->SetActive(!(user && user->userType == 1));
  }
}

void MenuMenu::OnClose() {
  ui::PlayButtonSE();
  Close();
}

void MenuMenu::OnOptin() {
  CloseAndOpen(*this, [](ui::MenuPopup& host) { host.ShowOption(); });
}

void MenuMenu::OnAccountRegistration() {
  CloseAndOpen(*this, [](ui::MenuPopup& host) { host.ShowAccountRegistrationEntrance(); });
}

void MenuMenu::OnAccountTransfer() {
  CloseAndOpen(*this, [](ui::MenuPopup& host) { host.ShowAccountTransferEntrance(nullptr); });
}

void MenuMenu::OnHelpedia() {
  CloseAndOpen(*this, [](ui::MenuPopup& host) { host.ShowHelp(); });
}

void MenuMenu::OnSupport() {
  CloseAndOpen(*this, [](ui::MenuPopup& host) { host.ShowSupport(); });
}

void MenuMenu::OnTwitter() {
  ui::PlayButtonSE();
  const std::string url = app::ConstDefine::URL_Twitter();
  if (url.empty()) return;
  if (const auto& browser = platform::Platform::Get().browser) browser->OpenURL(url);
}

void MenuMenu::OnTitle() {
  ui::PlayButtonSE();
  if (shell::TitleScene* root = shell::TitleScene::Instance()) root->ShowTitle(false);
}

void MenuMenu::OnRiyoukiyaku() {
  ui::PlayButtonSE();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) host->ShowRiyoukiyaku(false, nullptr);
}

// ---- settings

void MenuOption::Start() {
  const app::Option& option = app::Option::Instance();
  vibe_active = option.vibe_active;
  guide_active = option.guide_active;
  // The same switch has two names: autodraw_active in the stored options, autopass_active in this
  // popup.
  autopass_active = option.autodraw_active;
  SetValue(slider_bgm_volume, option.bgmVolume);
  SetValue(slider_se_volume, option.seVolume);
  SetValue(slider_voice_volume, option.voiceVolume);
  UpdateToggles();
}

// The copies decide what is shown: a toggle that was tapped without changing its copy is set back
// on the next frame.
void MenuOption::Update() {
  UpdateToggles();
}

void MenuOption::UpdateToggles() {
  ShowSwitch(toggle_vibe, vibe_active);
  ShowSwitch(toggle_guide, guide_active);
  ShowSwitch(toggle_autoPass, autopass_active);
}

// Only the audio changes here. The stored options keep the old volumes until OnClose reads the
// sliders again.
void MenuOption::OnChangeVolume() {
  const app::Option& option = app::Option::Instance();
  content::AudioManager* audio = content::AudioManager::Instance();
  if (audio == nullptr) return;
  audio->SetBGMVolume(ValueOf(slider_bgm_volume, option.bgmVolume));
  audio->SetSEVolume(ValueOf(slider_se_volume, option.seVolume));
  audio->SetVoiceVolume(ValueOf(slider_voice_volume, option.voiceVolume));
}

// Take comes first so that the copy also follows a switch to off. The phone vibrates only on a
// change from off to on, not on a repeated on.
void MenuOption::OnToggleVibe(bool b) {
  if (Take(vibe_active, b) && b) app::Utility::Vibrate();
}

void MenuOption::OnToggleGuide(bool b) {
  Take(guide_active, b);
}

void MenuOption::OnToggleAutoPass(bool b) {
  Take(autopass_active, b);
}

void MenuOption::OnClose() {
  // A second tap must not save again.
  if (closed_) return;
  closed_ = true;
  ui::PlayButtonSE();
  // The sliders go with the popup: their values are taken first.
  app::Option& option = app::Option::Instance();
  const float bgm = ValueOf(slider_bgm_volume, option.bgmVolume);
  const float se = ValueOf(slider_se_volume, option.seVolume);
  const float voice = ValueOf(slider_voice_volume, option.voiceVolume);
  Close();
  option.vibe_active = vibe_active;
  option.guide_active = guide_active;
  option.autodraw_active = autopass_active;
  option.bgmVolume = bgm;
  option.seVolume = se;
  option.voiceVolume = voice;
  option.Save();
}

}  // namespace dobon::home
