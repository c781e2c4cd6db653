#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "content/sound_clip.h"
#include "engine/asset_bundle.h"
#include "engine/audio_clip.h"

namespace dobon::content {

// Where the audio player's entries and the member voices take their clips from: an asset
// bundle's sound files, or clips held in memory.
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

// The sound assets of a bundle, read as wave files; the caller keeps the bundle loaded.
class BundleAudioClipSource : public AudioClipSource {
 public:
  // Without a bundle every clip is none.
  explicit BundleAudioClipSource(const engine::AssetBundle* bundle) : bundle_(bundle) {}
  engine::AudioClipPtr LoadClip(std::string_view name) override;

 private:
  const engine::AssetBundle* bundle_;
};

// The sounds that ship with the app: built-in resources under "sound/", by clip name.
class BuiltinAudioClipSource : public AudioClipSource {
 public:
  engine::AudioClipPtr LoadClip(std::string_view name) override;
};

// The effect of that name among the sounds that ship with the app; silent when it does not ship.
SoundClip BuiltinSound(std::string_view name);

// The clip of a sound asset, named after the asset; none for no asset, an asset of another
// kind or bytes that are not a wave file.
engine::AudioClipPtr AudioClipFromAsset(const engine::AssetPtr& asset);

}  // namespace dobon::content
