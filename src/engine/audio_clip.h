#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace dobon::engine {

class AudioClip;
// Clips are shared by every source that plays them and compared by identity; null is no clip.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A piece of sound: its name, length, channels and sample rate; what matters to the game is
// how long a clip lasts. A clip read from a file also keeps the file's bytes, which an output
// device decodes; headless, nothing reads them.
class AudioClip {
 public:
  static constexpr int kMaxChannels = 8;
  static constexpr int kMaxFrequency = 384000;
  static constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;

  // A clip of `samples` frames per channel. Null when a count is outside the limits above.
  static AudioClipPtr Create(std::string name, std::int64_t samples, int channels, int frequency);
  // A silent placeholder of about `seconds` (rounded to whole frames; clamped to 0 and to
  // kMaxSeconds). Null for bad channels or frequency.
  static AudioClipPtr Silent(std::string name, double seconds, int channels = 2,
                             int frequency = 44100);
  // Reads a RIFF/WAVE file (integer PCM of 8 to 32 bits, or 32-bit float). A data chunk that
  // claims more bytes than the file holds keeps the whole frames that are there. Null when the
  // bytes are not such a file or a count in its header is out of bounds.
  static AudioClipPtr FromWav(std::string name, std::string_view bytes);

  const std::string& Name() const { return name_; }
  // Frames per channel.
  std::int64_t Samples() const { return samples_; }
  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  // Seconds.
  double Length() const { return static_cast<double>(samples_) / frequency_; }
  // The sound file the clip was read from; empty for a made clip.
  const std::string& FileBytes() const { return file_bytes_; }

 private:
  AudioClip(std::string name, std::int64_t samples, int channels, int frequency)
      : name_(std::move(name)), samples_(samples), channels_(channels), frequency_(frequency) {}

  std::string name_;
  std::int64_t samples_;
  int channels_;
  int frequency_;
  std::string file_bytes_;
};

}  // namespace dobon::engine
