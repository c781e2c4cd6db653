/*
 * Plays the change of one card into another: Show starts loading both pictures and the voice,
 * Update waits for the pictures and then runs a timer to the moment of the change, and OnOK
 * reports back to the caller. The loads report through flags that Update polls, so it does not
 * matter whether they end inside Show or frames later. A held voice bundle is unloaded on OK or on
 * destruction, whichever comes first. The finished flag is not reset by Show, so an instance
 * serves one evolution.
 */
#include "cards/card_evolution.h"

#include "app/master_data.h"
#include "app/option.h"
#include "app/utility.h"
#include "content/audio_manager.h"
#include "content/member_voice_set.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/template_registry.h"
#include "ui/button_sound.h"
#include "ui/common_card.h"
#include "ui/template_parts.h"

namespace dobon::cards {

void CardEvolution::Show(int32_t beforeId, int32_t afterId, std::function<void()> callback) {
  onFinish = std::move(callback);
  // Cleared before the loads start, since a callback that runs at once would otherwise have its
  // flag wiped.
  ready_card_before = ready_card_after = false;
  const auto& masters = app::MasterData::Instance().mstIdolCardList;
  auto before = masters ? masters->FindByCardId(beforeId) : nullptr;
  auto after = masters ? masters->FindByCardId(afterId) : nullptr;
  // The callbacks hold a weak reference because a load may end after the popup has been destroyed.
  engine::WeakRef<CardEvolution> self(this);
  ui::Common_Card* pictureBefore = card_before.Get();
  if (before && pictureBefore) {
    pictureBefore->SetCardData(before, {},
                               [self] {
                                 if (CardEvolution* popup = self.Get())
                                   popup->ready_card_before = true;
                               },
                               {});
    // The voice is that of the member of the card before the change. Update does not wait for it:
    // if the clip is not there when the change comes, the change is silent.
    content::MemberVoiceSet::LoadMemberVoiceClip(
        before->memberId, voiceId, content::MemberVoiceSet::VoiceType::outGame,
        [self](engine::AudioClipPtr clip, const std::string& bundle) {
          CardEvolution* popup = self.Get();
          // Returning false turns the clip down, because the popup is gone or already holds a
          // bundle. Returning true goes with storing the bundle name, which ReleaseVoice later
          // uses to unload it.
          if (!popup || !popup->voiceBundle.empty()) return false;
          popup->voice = std::move(clip);
          popup->voiceBundle = bundle;
          return true;
        });
  } else {
    ready_card_before = true;
  }
  ui::Common_Card* pictureAfter = card_after.Get();
  if (after && pictureAfter) {
    pictureAfter->SetCardData(after, {},
                              [self] {
                                if (CardEvolution* popup = self.Get())
                                  popup->ready_card_after = true;
                              },
                              {});
  } else {
    ready_card_after = true;
  }
  phase = PHASE::WAIT_CARD_READY;
  // The pictures stay hidden until both are ready; the OK button is outside content and is not
  // hidden with it.
  if (engine::GameObject* shown = content.Get()) shown->SetActive(false);
  Owner().SetActive(true);
}

void CardEvolution::Update() {
  if (firstFrame_) {
    firstFrame_ = false;
    timer = 0.0f;
    changed = false;
  }
  switch (phase) {
    case PHASE::WAIT_CARD_READY:
      if (ready_card_before && ready_card_after) {
        if (engine::GameObject* shown = content.Get()) shown->SetActive(true);
        phase = PHASE::PLAY;
        timer = 0.0f;
      }
      break;
    case PHASE::PLAY:
      timer += static_cast<float>(GetEngine().GetClock().DeltaTime());
      // The timer starts from zero on entering PLAY, so loading time does not count towards the 3
      // seconds. The changed flag makes voice and vibration happen once.
      if (!changed && timer > kChangeSec) {
        changed = true;
        if (voice) {
          if (content::AudioManager* audio = content::AudioManager::Instance())
            audio->PlayVoice(voice, false, 1.0f, 0.0);
        }
        if (app::Option::Instance().vibe_active) app::Utility::Vibrate();
      }
      break;
    default:
      break;
  }
}

void CardEvolution::OnOK() {
  // A second tap must not run the callback again. The phase is not checked, so OK also ends the
  // popup before the change.
  if (finished) return;
  finished = true;
  ui::PlayButtonSE();
  // Copied: the caller destroys this popup from inside its callback.
  if (auto done = std::move(onFinish)) done();
  ReleaseVoice();
}

// Emptying voiceBundle makes a repeated call do nothing, so OnOK and OnDestroy can both call this
// without unloading twice.
void CardEvolution::ReleaseVoice() {
  if (voiceBundle.empty()) return;
  content::MemberVoiceSet::Unload(voiceBundle);
  voiceBundle.clear();
  voice = nullptr;
}

void CardEvolution::OnDestroy() {
  // A popup destroyed without an OK drops its callback uncalled.
  onFinish = nullptr;
  ReleaseVoice();
}

namespace {

bool BuildCardEvolution(engine::GameObject& root) {
  using ui::template_parts::Child;
  ui::template_parts::WindowRoot(root);
  auto* popup = root.AddComponent<CardEvolution>();
  engine::GameObject& content = Child(root, "Content", {640, 900});
  popup->content = &content;
  // If no picture can be created, the field stays empty and Show counts that side as ready.
  popup->card_before = app::Utility::Instantiate<ui::Common_Card>(
      ui::kCommonCardTemplate, &Child(content, "Before", {300, 420}, {-160, 0}));
  popup->card_after = app::Utility::Instantiate<ui::Common_Card>(
      ui::kCommonCardTemplate, &Child(content, "After", {300, 420}, {160, 0}));
  ui::template_parts::TapButton(root, "ButtonOk", {200, 70}, {0, -450}, popup,
                                [](CardEvolution& self) { self.OnOK(); });
  return true;
}

}  // namespace

void RegisterCardEvolutionTemplate() {
  engine::TemplateRegistry::Register(CardEvolution::kTemplate, BuildCardEvolution);
}

}  // namespace dobon::cards
