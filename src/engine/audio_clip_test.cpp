/*
 * Checks clip lengths, the limits on counts and the wave reader, without any sound files on disk.
 * The wave files are put together in memory: Fmt makes a format body, FmtChunk and Data wrap
 * bodies as chunks, and Wav joins them behind a RIFF header. Sizes and header fields can be set to
 * disagree with the bytes that follow, which is how the damaged files are made.
 */
#include "engine/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace dobon::engine {
namespace {

TEST(AudioClipTest, SilentPlaceholderLengths) {
  struct Case {
    double seconds;
    std::int64_t samples;
  };
  // At the default 44100 frames a second, 1e-6 s is 0.044 of a frame and rounds to 0, while
  // infinity and 1e300 are cut to one day, 86400 s.
  const Case cases[] = {
      {2.0, 88200},
      {0.1, 4410},
      {1e-6, 0},  // less than half a frame
      {-3.0, 0},
      {std::nan(""), 0},
      {std::numeric_limits<double>::infinity(), 86400LL * 44100},
      {1e300, 86400LL * 44100},
  };
  for (const Case& c : cases) {
    AudioClipPtr clip = AudioClip::Silent("x", c.seconds);
    ASSERT_NE(clip, nullptr) << c.seconds;
    EXPECT_EQ(clip->Samples(), c.samples) << c.seconds;
    // Length follows from the whole frames, not from the seconds asked for, so the 1e-6 case reads
    // exactly 0.
    EXPECT_DOUBLE_EQ(clip->Length(), static_cast<double>(c.samples) / 44100) << c.seconds;
  }
  AudioClipPtr clip = AudioClip::Silent("bgm", 1.5, 1, 22050);
  EXPECT_EQ(clip->Name(), "bgm");
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->Frequency(), 22050);
  EXPECT_DOUBLE_EQ(clip->Length(), 1.5);
}

TEST(AudioClipTest, CountsOutsideTheLimitsMakeNoClip) {
  EXPECT_EQ(AudioClip::Silent("x", 1.0, 0), nullptr);
  EXPECT_EQ(AudioClip::Silent("x", 1.0, 9), nullptr);
  EXPECT_EQ(AudioClip::Silent("x", 1.0, 2, 0), nullptr);
  EXPECT_EQ(AudioClip::Silent("x", 1.0, 2, 384001), nullptr);
  EXPECT_EQ(AudioClip::Create("x", -1, 2, 44100), nullptr);
  // One day at 8000 Hz is 691,200,000 frames: that many are accepted, one more is refused.
  EXPECT_EQ(AudioClip::Create("x", 86400LL * 8000 + 1, 1, 8000), nullptr);
  EXPECT_NE(AudioClip::Create("x", 86400LL * 8000, 1, 8000), nullptr);
}

// A wave file: "fmt " then the given chunks, each as id, declared size and body.
struct Chunk {
  std::string id;
  // Written as it stands, whatever the length of `body`, so a chunk can claim more than it has.
  std::uint32_t size;
  std::string body;
};

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

std::string Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                std::uint16_t block_align = 0) {
  // 0 stands for the matching value, such as 2 * 16 / 8 = 4 for 16-bit stereo; a test passes
  // another number to make the header contradict itself.
  if (block_align == 0) block_align = static_cast<std::uint16_t>(channels * bits / 8);
  std::string body;
  PutU16(body, tag);
  PutU16(body, channels);
  PutU32(body, rate);
  // Bytes per second. The reader skips this field, so it does not matter that the product wraps
  // for the absurd rate.
  PutU32(body, rate * block_align);
  PutU16(body, block_align);
  PutU16(body, bits);
  return body;
}

// Adds no padding: a chunk of odd size must carry its pad byte in its own body. The RIFF size
// counts "WAVE" and all that comes after it.
std::string Wav(const std::vector<Chunk>& chunks) {
  std::string body = "WAVE";
  for (const Chunk& c : chunks) {
    body += c.id;
    PutU32(body, c.size);
    body += c.body;
  }
  std::string out = "RIFF";
  PutU32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

Chunk FmtChunk(std::string body) {
  // Taken before the body is moved from.
  const auto size = static_cast<std::uint32_t>(body.size());
  return {"fmt ", size, std::move(body)};
}
// A `declared` of 0 means the true length.
Chunk Data(std::size_t bytes, std::uint32_t declared = 0) {
  return {"data", declared ? declared : static_cast<std::uint32_t>(bytes),
          std::string(bytes, '\0')};
}

TEST(AudioClipTest, ReadsTheLengthOfWaveFiles) {
  // One second of 16-bit stereo.
  AudioClipPtr clip = AudioClip::FromWav("se", Wav({FmtChunk(Fmt(1, 2, 8000, 16)), Data(32000)}));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "se");
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Frequency(), 8000);
  // 32000 bytes in frames of 4 bytes are 8000 frames.
  EXPECT_EQ(clip->Samples(), 8000);
  EXPECT_DOUBLE_EQ(clip->Length(), 1.0);

  // Float samples; an odd-sized chunk before the data is padded to an even length.
  clip = AudioClip::FromWav(
      "f", Wav({FmtChunk(Fmt(3, 1, 1000, 32)), {"LIST", 3, std::string("abc\0", 4)}, Data(2000)}));
  ASSERT_NE(clip, nullptr);
  // 2000 bytes are 500 mono frames of 4 bytes, half a second at 1000 Hz. The LIST chunk declares 3
  // bytes but takes up 4; a reader that missed the pad byte would look for "data" one byte too
  // early.
  EXPECT_DOUBLE_EQ(clip->Length(), 0.5);

  // A data chunk that claims more than the file holds keeps the whole frames present.
  clip = AudioClip::FromWav("cut", Wav({FmtChunk(Fmt(1, 2, 1000, 16)), Data(1003, 0xFFFFFFFF)}));
  ASSERT_NE(clip, nullptr);
  // 1003 / 4 is 250, and the 3 bytes left over are dropped.
  EXPECT_EQ(clip->Samples(), 250);
}

TEST(AudioClipTest, RefusesWhatIsNotAPlayableWaveFile) {
  // The explicit length 12 keeps the zero bytes of the header; without it the string would end
  // after "RIFF" and be refused for being short, not for its wrong form type.
  const std::string cases[] = {
      "",
      std::string("RIFF\0\0\0\0WAVX", 12),
      Wav({Data(100)}),                                                 // no format first
      Wav({FmtChunk(Fmt(1, 2, 8000, 12)), Data(100)}),                  // odd sample size
      Wav({FmtChunk(Fmt(2, 2, 8000, 16)), Data(100)}),                  // compressed
      Wav({FmtChunk(Fmt(3, 2, 8000, 16)), Data(100)}),                  // 16-bit float
      Wav({FmtChunk(Fmt(1, 0, 8000, 16, 2)), Data(100)}),               // no channels
      Wav({FmtChunk(Fmt(1, 9, 8000, 16)), Data(100)}),                  // too many channels
      Wav({FmtChunk(Fmt(1, 2, 0, 16)), Data(100)}),                     // no rate
      Wav({FmtChunk(Fmt(1, 2, 0xFFFFFFFF, 16)), Data(100)}),            // absurd rate
      Wav({FmtChunk(Fmt(1, 2, 8000, 16, 3)), Data(100)}),               // block size disagrees
      Wav({FmtChunk(Fmt(1, 2, 8000, 16).substr(0, 14)), Data(100)}),    // short format
      Wav({{"fmt ", 0xFFFFFFF0, Fmt(1, 2, 8000, 16)}, Data(100)}),      // format beyond the file
      Wav({FmtChunk(Fmt(1, 2, 8000, 16)), {"LIST", 0xFFFFFFFF, "x"}}),  // no data
  };
  for (const std::string& bytes : cases) {
    EXPECT_EQ(AudioClip::FromWav("x", bytes), nullptr) << testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace dobon::engine
