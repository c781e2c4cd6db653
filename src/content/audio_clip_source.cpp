#include "content/audio_clip_source.h"

#include <string>
#include <utility>

#include "engine/builtin_resources.h"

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

engine::AudioClipPtr BundleAudioClipSource::LoadClip(std::string_view name) {
  if (!bundle_) return nullptr;
  return AudioClipFromAsset(bundle_->LoadAsset(name, engine::AssetType::kAudio));
}

engine::AudioClipPtr BuiltinAudioClipSource::LoadClip(std::string_view name) {
  return AudioClipFromAsset(
      engine::BuiltinResources::Find("sound/" + std::string(name), engine::AssetType::kAudio));
}

SoundClip BuiltinSound(std::string_view name) {
  return SoundClip{BuiltinAudioClipSource().LoadClip(name)};
}

engine::AudioClipPtr AudioClipFromAsset(const engine::AssetPtr& asset) {
  if (!asset || asset->Type() != engine::AssetType::kAudio) return nullptr;
  return engine::AudioClip::FromWav(asset->Name(), asset->Bytes());
}

}  // namespace dobon::content
