#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "match/byte_buffer.h"

namespace dobon::match {

// Cuts whole frames out of a TCP byte stream however the reads split it. A frame is a
// big-endian int32 total length (counting itself) followed by the message; each cut message
// is the frame without its length field. The buffer grows with what a frame needs, up to
// kMaxFrame, and is given back once a frame longer than kKeptBuffer has been cut: an idle
// connection holds nothing.
class FrameAssembler {
 public:
  static constexpr std::size_t kMinFrame = 5;
  static constexpr std::size_t kMaxFrame = 131072;  // the largest reassembly buffer
  static constexpr std::size_t kFirstBuffer = 4096;
  static constexpr std::size_t kKeptBuffer = 16384;

  // Appends one read and moves every frame it completes, in order, to `out`. Gives false as
  // soon as a length outside [kMinFrame, kMaxFrame] is in: the stream has lost its framing
  // and the assembler stays broken (later calls give false and cut nothing).
  bool Append(std::span<const std::uint8_t> bytes, std::vector<ByteBuffer>& out);

  bool broken() const { return broken_; }
  std::size_t held() const { return end_ - begin_; }
  // The bytes the buffer takes now.
  std::size_t buffered() const { return buffer_.size(); }

 private:
  bool CutFrames(std::vector<ByteBuffer>& out);

  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0;  // first byte not yet cut
  std::size_t end_ = 0;    // one past the last byte held
  bool broken_ = false;
};

// Whether a frame length read from the wire is one the assembler can cut.
constexpr bool IsValidFrameLength(std::int64_t length) {
  return length >= static_cast<std::int64_t>(FrameAssembler::kMinFrame) &&
         length <= static_cast<std::int64_t>(FrameAssembler::kMaxFrame);
}

}  // namespace dobon::match
