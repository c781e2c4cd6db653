#pragma once

#include "engine/audio_clip.h"

namespace dobon::content {

// An effect with its own volume and loop flag, held by screens and the match sounds; it plays
// through the audio player. Its volume counts twice (squared) unless a volume is given.
// Without a clip or without an audio player every operation does nothing.
struct SoundClip {
  engine::AudioClipPtr clip;
  float volume = 1.0f;
  bool loop = false;

  void Play() const { Play(0.0); }
  void Play(double delay) const { Play(delay, volume * volume); }
  void Play(double delay, float playVolume) const;  // unsquared
  void Stop() const;
  bool IsPlaying() const;
};

}  // namespace dobon::content
