#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio_clip.h"

namespace dobon::content {

// Where the audio player's entries take their clips from. The clips are to come from the
// asset bundles; until the bundles are there, the in-memory source below stands in.
class AudioClipSource {
 public:
  virtual ~AudioClipSource() = default;
  // The clip of that name, or none.
  virtual engine::AudioClipPtr LoadClip(std::string_view name) = 0;
};

// Clips held in memory by their exact name.
class InMemoryAudioClipSource : public AudioClipSource {
 public:
  // Under the clip's own name, replacing a clip of the same name; nothing for no clip.
  void Add(engine::AudioClipPtr clip);
  engine::AudioClipPtr LoadClip(std::string_view name) override;

 private:
  std::map<std::string, engine::AudioClipPtr, std::less<>> clips_;
};

}  // namespace dobon::content
