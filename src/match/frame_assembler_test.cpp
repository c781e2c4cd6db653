/*
 * Runs FrameAssembler over hand-built byte streams and checks the messages it cuts, the buffer
 * size between reads and the lasting broken state. Frame and Cat build a stream, Feed drives a
 * fresh assembler through it in chosen read sizes, and Message gives what a cut frame should hold.
 * Tests of the buffer size or of a refused length call Append themselves, because Feed expects
 * each read to succeed.
 */
#include "match/frame_assembler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace dobon::match {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A frame of the given total length whose message bytes count up from `seed`.
Bytes Frame(std::size_t length, std::uint8_t seed = 0) {
  // The length must be at least 4, as the four length bytes are written without a check. Message
  // bytes follow their index in the frame, so Frame(14, 1) has 5 as its first message byte.
  Bytes f(length);
  f[0] = static_cast<std::uint8_t>(length >> 24);
  f[1] = static_cast<std::uint8_t>(length >> 16);
  f[2] = static_cast<std::uint8_t>(length >> 8);
  f[3] = static_cast<std::uint8_t>(length);
  for (std::size_t i = 4; i < length; ++i) f[i] = static_cast<std::uint8_t>(seed + i);
  return f;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

Bytes Message(const Bytes& frame) {
  return Bytes(frame.begin() + 4, frame.end());
}

// Feeds `stream` in reads of the given sizes (the last size repeats) and collects the messages.
std::vector<Bytes> Feed(const Bytes& stream, const std::vector<std::size_t>& splits) {
  FrameAssembler assembler;
  std::vector<ByteBuffer> frames;
  std::size_t at = 0, k = 0;
  while (at < stream.size()) {
    // The inner minimum keeps to the last size, the outer one trims the final read: {2, 3, 1024}
    // over 35 bytes reads 2, 3 and 30. The list must not be empty, and a last size of 0 would
    // never end the loop.
    std::size_t n = std::min(splits[std::min(k++, splits.size() - 1)], stream.size() - at);
    EXPECT_TRUE(assembler.Append(std::span(stream).subspan(at, n), frames));
    at += n;
  }
  std::vector<Bytes> out;
  for (const ByteBuffer& f : frames) out.emplace_back(f.Content().begin(), f.Content().end());
  return out;
}

TEST(FrameAssemblerTest, CutsWholeFramesHoweverReadsSplitThem) {
  const Bytes a = Frame(14, 1), b = Frame(16, 50), tiny = Frame(5, 9);
  const Bytes stream = Cat({a, b, tiny});
  struct Case {
    const char* what;
    std::vector<std::size_t> splits;
  };
  // The frames take 14, 16 and 5 bytes. A read of 30 therefore ends exactly after the second
  // frame, while 17 stops three bytes into the second frame's length field.
  const std::vector<Case> cases = {
      {"one read", {stream.size()}},
      {"one byte at a time", {1}},
      {"split inside the length: 2, 3, the rest", {2, 3, 1024}},
      {"two frames in one read of 30 bytes", {30, 5}},
      {"frame and a piece of the next", {17, 1024}},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(Feed(stream, c.splits),
                ::testing::ElementsAre(Message(a), Message(b), Message(tiny)))
        << c.what;
  }
}

TEST(FrameAssemblerTest, LongStreamsOfLargeFramesKeepTheirBytes) {
  // More than the reassembly buffer in total, so held bytes must move to the front on the way.
  std::vector<Bytes> frames;
  Bytes stream;
  // Every third frame is of the largest size and fits only when it starts at the front of the
  // buffer. The other lengths are not multiples of 1024, so they push frame starts away from the
  // read edges.
  for (int i = 0; i < 40; ++i) {
    frames.push_back(
        Frame(i % 3 == 0 ? FrameAssembler::kMaxFrame : 3000 + 7 * i, static_cast<std::uint8_t>(i)));
    stream.insert(stream.end(), frames.back().begin(), frames.back().end());
  }
  std::vector<Bytes> got = Feed(stream, {1024});
  ASSERT_EQ(got.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(got[i], Message(frames[i])) << i;
  // Whole stream in one call takes the same path in bigger steps.
  EXPECT_EQ(Feed(stream, {stream.size()}).size(), frames.size());
}

TEST(FrameAssemblerTest, BufferGrowsWithTheFrameAndALargeOneIsGivenBack) {
  FrameAssembler assembler;
  std::vector<ByteBuffer> frames;
  EXPECT_EQ(assembler.buffered(), 0u) << "an idle connection holds no buffer";
  const Bytes small = Frame(40);
  // Ten bytes hold the whole length field but not the frame, so nothing is cut. The request for 10
  // bytes is raised to kFirstBuffer.
  ASSERT_TRUE(assembler.Append(std::span(small).first(10), frames));
  EXPECT_EQ(assembler.buffered(), FrameAssembler::kFirstBuffer);
  ASSERT_TRUE(assembler.Append(std::span(small).subspan(10), frames));
  EXPECT_EQ(assembler.buffered(), FrameAssembler::kFirstBuffer) << "a small buffer is kept";

  const Bytes large = Frame(FrameAssembler::kMaxFrame, 9);
  for (std::size_t at = 0; at < large.size(); at += 1000) {
    const std::size_t n = std::min<std::size_t>(1000, large.size() - at);
    ASSERT_TRUE(assembler.Append(std::span(large).subspan(at, n), frames));
    // The last read is left out because it completes the frame and the buffer is released in that
    // same call. Until then every byte of the frame is still held, so the buffer cannot be smaller
    // than at + n.
    if (at + n < large.size()) {
      EXPECT_GE(assembler.buffered(), at + n);
      EXPECT_LE(assembler.buffered(), FrameAssembler::kMaxFrame);
    }
  }
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(Bytes(frames[1].Content().begin(), frames[1].Content().end()), Message(large));
  EXPECT_EQ(assembler.buffered(), 0u) << "the large buffer is given back once empty";
}

TEST(FrameAssemblerTest, BadLengthBreaksAsSoonAsItsFourBytesAreIn) {
  // 0 and 4 fall below the minimum of 5, 131073 is one past the maximum, and 0xFFFFFFFF is -1 as
  // an int32.
  for (std::uint32_t length : {0u, 4u, 131073u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    FrameAssembler assembler;
    std::vector<ByteBuffer> frames;
    Bytes head{static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
               static_cast<std::uint8_t>(length >> 8)};
    // With three bytes held the length is not read yet, so this call still succeeds.
    EXPECT_TRUE(assembler.Append(head, frames)) << length;
    Bytes last{static_cast<std::uint8_t>(length)};
    EXPECT_FALSE(assembler.Append(last, frames)) << length;
    EXPECT_TRUE(assembler.broken());
    // Broken for good: a valid frame after it is not cut.
    EXPECT_FALSE(assembler.Append(Frame(5), frames));
    EXPECT_TRUE(frames.empty());
  }
}

TEST(FrameAssemblerTest, FramesBeforeABadLengthAreStillDelivered) {
  FrameAssembler assembler;
  std::vector<ByteBuffer> frames;
  // The six-byte frame is cut before the length 2 is seen, so a false result does not mean that
  // nothing was added to the output.
  Bytes stream = Cat({Frame(6), Bytes{0, 0, 0, 2}});
  EXPECT_FALSE(assembler.Append(stream, frames));
  EXPECT_EQ(frames.size(), 1u);
}

}  // namespace
}  // namespace dobon::match
