/*
 * Keeps the popup's counts, spinner, waiting sound and cancel button in step with a few private
 * fields. Show resets them and stores the cancel action, and Start runs later, with the first
 * frame, and moves the count from 0 to 1 of 4. Update then renews the button, the text and the
 * sound every frame. enableCancel governs both the button and the sound, so disallowing cancel
 * also ends the restarting of the wait.
 */
#include "online/matching_view.h"

#include <utility>

#include "app/game_data.h"
#include "app/option.h"
#include "app/utility.h"
#include "content/audio_manager.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "online/online_match_hooks.h"

namespace dobon::online {

void MatchingView::Show(std::function<void()> cancel) {
  onCancel = std::move(cancel);
  timer = 0.0f;
  isFinish = false;
  entry_cur = 0;
  entry_max = 4;
  enableCancel = true;
  RefreshText();
  if (engine::GameObject* button = btn_cancel.Get()) button->SetActive(true);
  Owner().SetActive(true);
}

void MatchingView::Start() {
  if (engine::GameObject* button = btn_cancel.Get()) {
    if (auto* rect = engine::RectTransform::Of(*button)) {
      rect->SetAnchoredPosition(vecCancel[app::GameData::Instance().enableGBT ? 1 : 0]);
    }
  }
  entry_cur = 1;
  entry_max = 4;
  RefreshText();
  voice_cnt = 0;
}

void MatchingView::SetEntry(std::int32_t found, std::int32_t needed) {
  entry_cur = found;
  entry_max = needed;
  RefreshText();
}

void MatchingView::MachingComplete() {
  if (app::Option::Instance().vibe_active) app::Utility::Vibrate();
  DisableCancel();
}

void MatchingView::DisableCancel() {
  // Update reads this flag too; hiding the button alone would last until the next frame.
  enableCancel = false;
  if (engine::GameObject* button = btn_cancel.Get()) button->SetActive(false);
}

void MatchingView::OnBtnCancel() {
  // isFinish holds until the next Show, so a second press does not run the action again.
  if (!enableCancel || isFinish) return;
  isFinish = true;
  if (content::AudioManager* audio = content::AudioManager::Instance()) {
    audio->StopSE();
    audio->PlayCancelSE();
  }
  // The action may destroy this popup; keep nothing of it after the call.
  std::function<void()> action = onCancel;
  if (action) action();
}

void MatchingView::Update() {
  if (rotationByScript) {
    // The angle comes from the total time: after 2 seconds at speed 40 it is -80.
    timer += static_cast<float>(GetEngine().GetClock().DeltaTime());
    if (engine::Image* spinner = image_indicator.Get()) {
      spinner->Owner().GetTransform().SetLocalRotation(
          engine::Quaternion::Euler({0.0f, 0.0f, -timer * rotationSpeed}));
    }
  }
  content::AudioManager* audio = content::AudioManager::Instance();
  // The loop is made here, by starting the sound again whenever it is found silent.
  if (enableCancel && audio && !audio->IsPlayingSE(seMaching)) {
    audio->PlaySE(seMaching);
    // A loop counts only when the sound really started: without its clip or a free source
    // the voice would otherwise come every third frame.
    if (audio->IsPlayingSE(seMaching)) {
      if (voice_cnt == 0) {
        OnlineMatchHooks::With("the member voice player",
                               [this](OnlineMatchHooks& h) { h.playMemberVoice(voiceId); });
      }
      // The counter runs 0, 1, 2, 0, so the voice comes with loops 1, 4, 7 and so on.
      voice_cnt = (voice_cnt + 1) % 3;
    }
  }
  if (engine::GameObject* button = btn_cancel.Get()) button->SetActive(enableCancel);
  RefreshText();
}

void MatchingView::OnDestroy() {
  // Stops just the waiting sound, which would otherwise play on after the popup; other effects go
  // on.
  if (content::AudioManager* audio = content::AudioManager::Instance()) audio->StopSE(seMaching);
}

std::string MatchingView::EntryText() const {
  if (entry_max <= 0) return {};
  return "<color=#" + color_bunsi + ">" + std::to_string(entry_cur) + "</color><color=#" +
         color_bunbo + "> / " + std::to_string(entry_max) + "</color>";
}

void MatchingView::RefreshText() {
  if (engine::Text* text = text_entry_num.Get()) text->SetText(EntryText());
}

}  // namespace dobon::online
