/*
 * Builds clips from a length or from a RIFF/WAVE file, and gives null instead of a clip whose
 * counts are out of range. Silent and FromWav both end in Create, which applies the limits. No
 * sample is decoded here: FromWav walks the chunks, takes the frame size from the format and
 * divides the size of the data by it.
 */
#include "engine/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace dobon::engine {
namespace {

bool ValidFormat(int channels, int frequency) {
  return channels >= 1 && channels <= AudioClip::kMaxChannels && frequency >= 1 &&
         frequency <= AudioClip::kMaxFrequency;
}

// Little-endian: 44 AC 00 00 gives 0xAC44, or 44100. The caller must have checked that four bytes
// are there. Going through unsigned char stops a byte of 0x80 or more from being sign-extended
// over the others.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return v;
}

std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

struct WavFormat {
  int channels = 0;
  int frequency = 0;
  // Bytes of one frame, all channels together; ReadFormat lets no zero through, so FromWav can
  // divide by it.
  std::size_t block_align = 0;
};

// The "fmt " chunk's body; none for a layout we do not play.
std::optional<WavFormat> ReadFormat(std::string_view body) {
  constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
  if (body.size() < 16) return std::nullopt;
  const std::uint16_t tag = ReadU16(body, 0);
  const int channels = ReadU16(body, 2);
  const std::uint32_t frequency = ReadU32(body, 4);
  const std::uint16_t block_align = ReadU16(body, 12);
  const std::uint16_t bits = ReadU16(body, 14);
  const bool integer = bits == 8 || bits == 16 || bits == 24 || bits == 32;
  if (!(tag == kPcm && integer) && !(tag == kFloat && bits == 32) &&
      !(tag == kExtensible && integer)) {
    return std::nullopt;
  }
  // Compared while still unsigned, so that only a value that fits is narrowed to int.
  if (frequency > static_cast<std::uint32_t>(AudioClip::kMaxFrequency) ||
      !ValidFormat(channels, static_cast<int>(frequency))) {
    return std::nullopt;
  }
  if (block_align != static_cast<std::size_t>(channels) * bits / 8) return std::nullopt;
  return WavFormat{channels, static_cast<int>(frequency), block_align};
}

}  // namespace

AudioClipPtr AudioClip::Create(std::string name, std::int64_t samples, int channels,
                               int frequency) {
  // The limit is at most 86400 * 384000, about 3.3e10, which a double holds exactly: the longest
  // clip passes and one more frame does not.
  if (!ValidFormat(channels, frequency) || samples < 0 ||
      static_cast<double>(samples) > kMaxSeconds * frequency) {
    return nullptr;
  }
  return AudioClipPtr(new AudioClip(std::move(name), samples, channels, frequency));
}

AudioClipPtr AudioClip::Silent(std::string name, double seconds, int channels, int frequency) {
  if (!ValidFormat(channels, frequency)) return nullptr;
  if (!(seconds > 0.0)) seconds = 0.0;  // also NaN
  // Infinity has to be cut down before llround, which has no defined result for it.
  if (seconds > kMaxSeconds) seconds = kMaxSeconds;
  const auto samples = static_cast<std::int64_t>(std::llround(seconds * frequency));
  return Create(std::move(name), samples, channels, frequency);
}

AudioClipPtr AudioClip::FromWav(std::string name, std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return nullptr;
  }
  std::optional<WavFormat> format;
  std::size_t at = 12;
  // Chunks are walked with the remaining length, so a size near 4 GiB cannot wrap `at`.
  while (bytes.size() - at >= 8) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t size = ReadU32(bytes, at + 4);
    at += 8;
    const std::size_t left = bytes.size() - at;
    if (id == "fmt ") {
      if (size > left) return nullptr;
      format = ReadFormat(bytes.substr(at, size));
      if (!format) return nullptr;
    } else if (id == "data") {
      if (!format) return nullptr;  // the format comes first in every file we write
      const std::size_t frames = std::min(size, left) / format->block_align;
      AudioClipPtr clip = Create(std::move(name), static_cast<std::int64_t>(frames),
                                 format->channels, format->frequency);
      // The cast is legal because Create made the object non-const, and nobody else holds the clip
      // yet.
      if (clip) const_cast<AudioClip&>(*clip).file_bytes_ = bytes;
      return clip;
    }
    if (size > left) break;
    at += size + (size & 1);  // chunks are padded to an even length
    // If the pad byte of the last chunk is absent, `at` ends one past the end, and the unsigned
    // subtraction in the loop condition would wrap.
    if (at > bytes.size()) break;
  }
  return nullptr;
}

}  // namespace dobon::engine
