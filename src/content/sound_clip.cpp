/*
 * Forwards play, stop and the playing query to the audio player, which is looked up again on each
 * call, so no playback state is kept here.
 */
#include "content/sound_clip.h"

#include "content/audio_manager.h"

namespace dobon::content {

// Takes the volume as given: a clip of volume 0.5 started through Play(delay) arrives here as
// 0.25.
void SoundClip::Play(double delay, float playVolume) const {
  AudioManager* player = AudioManager::Instance();
  if (!clip || !player) return;
  player->PlaySE(clip, loop, playVolume, delay);
}

void SoundClip::Stop() const {
  AudioManager* player = AudioManager::Instance();
  if (!clip || !player) return;
  player->StopSE(clip);
}

bool SoundClip::IsPlaying() const {
  AudioManager* player = AudioManager::Instance();
  return clip && player && player->IsPlaying(clip);
}

}  // namespace dobon::content
