/*
 * Hands the state's clip entry and delay to the shared audio player, or does nothing when either
 * the entry or the player is absent.
 */
#include "content/play_sound_behaviour.h"

#include "content/audio_manager.h"

namespace dobon::content {

void PlaySoundBehaviour::OnStateEnter() const {
  AudioManager* player = AudioManager::Instance();
  if (!clip || !player) return;
  player->PlaySE(clip.get(), delay);
}

}  // namespace dobon::content
