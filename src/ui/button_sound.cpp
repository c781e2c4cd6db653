/*
 * Passes sound requests to the audio manager, looked up at each call; without one the request is
 * dropped silently.
 */
#include "ui/button_sound.h"

#include "content/audio_manager.h"

namespace dobon::ui {

void PlayButtonSE() {
  if (auto* audio = content::AudioManager::Instance()) audio->PlayButtonSE();
}

void PlayCancelSE() {
  if (auto* audio = content::AudioManager::Instance()) audio->PlayCancelSE();
}

void PlaySE(std::string_view name) {
  if (auto* audio = content::AudioManager::Instance()) audio->PlaySE(name);
}

}  // namespace dobon::ui
