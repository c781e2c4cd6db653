#include "content/audio_clip_source.h"

#include <utility>

namespace dobon::content {

void InMemoryAudioClipSource::Add(engine::AudioClipPtr clip) {
  if (!clip) return;
  std::string name = clip->Name();
  clips_.insert_or_assign(std::move(name), std::move(clip));
}

engine::AudioClipPtr InMemoryAudioClipSource::LoadClip(std::string_view name) {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

}  // namespace dobon::content
