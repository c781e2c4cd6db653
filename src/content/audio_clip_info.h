#pragma once

#include <string>
#include <vector>

#include "engine/audio_clip.h"

namespace dobon::content {

// One jingle or effect entry of the audio player, or a one-off effect a screen makes itself.
// An entry without a clip stands for the registered effect of the same name. The asset path
// travels with the scene data and is not read by the player.
struct AudioClipInfo {
  std::string audioClipName;
  engine::AudioClipPtr audioClip;
  bool loop = false;
  float volume = 1.0f;
  std::string assetPath;
};

struct AudioClipInfoList {
  std::vector<AudioClipInfo> audioClipInfoList;
};

}  // namespace dobon::content
