#pragma once

// Test support for the member voices and the match sounds: the bundle loader and the audio
// player over the registry fixture, and voice bundles of silent wave clips.

#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/option.h"
#include "content/audio_manager.h"
#include "content/bundle_manager.h"
#include "content/bundle_test_fixture.h"
#include "content/member_voice_set.h"
#include "engine/audio_source.h"
#include "testing/bundle_fixture.h"

namespace dobon::content {

class VoiceTestFixture : public BundleTestFixture {
 protected:
  static constexpr float kVoiceVolume = 0.5f;
  static constexpr float kSeVolume = 0.75f;

  VoiceTestFixture() {
    app::GameData::Instance().enableDownloadBundle = true;
    app::Option::Instance().voiceVolume = kVoiceVolume;
    app::Option::Instance().seVolume = kSeVolume;
    engine.CreateObject("Loader")->AddComponent<BundleManager>();
    audio_ = engine.CreateObject("Audio")->AddComponent<AudioManager>();
  }
  ~VoiceTestFixture() override { app::GameData::Instance().enableDownloadBundle = true; }

  // A bundle of the member's voice clips of those ids (half a second each), plus `extra`.
  static std::string VoiceBundle(std::int32_t member, const std::vector<std::int32_t>& ids,
                                 std::vector<testing::BundleAsset> extra = {}) {
    for (std::int32_t id : ids) {
      extra.push_back({MemberVoiceSet::ClipName(member, id), "audio", testing::SilentWav(0.5), ""});
    }
    return testing::MakeBundle(extra);
  }
  // The pool source playing the clip, or null.
  const engine::AudioSource* Playing(const engine::AudioClipPtr& clip) const {
    for (const auto& ref : audio_->seSources()) {
      const engine::AudioSource* source = ref.Get();
      if (clip && source && source->Clip() == clip && source->IsPlaying()) return source;
    }
    return nullptr;
  }
  std::size_t PlayingCount() const {
    std::size_t count = 0;
    for (const auto& ref : audio_->seSources()) count += ref.Get() && ref.Get()->IsPlaying();
    return count;
  }

  AudioManager* audio_ = nullptr;
};

}  // namespace dobon::content
