// WAV clips as asset bundles bring them: a clip is made only with counts inside the audio
// limits, and its length matches them.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/audio_clip.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dobon::engine::AudioClip;
  const dobon::engine::AudioClipPtr clip =
      AudioClip::FromWav("clip", dobon::fuzz::AsText(data, size));
  if (!clip) return 0;
  FUZZ_CHECK(clip->Channels() >= 1 && clip->Channels() <= AudioClip::kMaxChannels);
  FUZZ_CHECK(clip->Frequency() >= 1 && clip->Frequency() <= AudioClip::kMaxFrequency);
  FUZZ_CHECK(clip->Samples() >= 0);
  FUZZ_CHECK(std::isfinite(clip->Length()) && clip->Length() <= AudioClip::kMaxSeconds);
  return 0;
}
