#pragma once

#include <string>

#include "engine/audio_clip.h"

namespace dobon::content {

// One music entry of the audio player: a loop part and an optional intro part played once
// before it. The clip names travel with the scene data; the player reads only the clips.
struct AudioBgmInfo {
  std::string bgmName;
  std::string loopClipName;
  engine::AudioClipPtr loopClip;
  std::string introClipName;
  engine::AudioClipPtr introClip;  // none: the loop starts at once
  float volume = 1.0f;
};

}  // namespace dobon::content
