#pragma once

#include <memory>

#include "content/audio_clip_info.h"

namespace dobon::content {

// A hook on an animation state: entering the state plays the effect entry after the delay.
struct PlaySoundBehaviour {
  std::shared_ptr<const AudioClipInfo> clip;
  float delay = 0.0f;

  // Called by the animator when its state is entered.
  void OnStateEnter() const;
};

}  // namespace dobon::content
