#include "match/frame_assembler.h"

#include <algorithm>
#include <cstring>

namespace dobon::match {

bool FrameAssembler::Append(std::span<const std::uint8_t> bytes, std::vector<ByteBuffer>& out) {
  if (broken_) return false;
  while (!bytes.empty()) {
    // Move what is held to the front only when the tail has no room, and grow only when
    // that leaves none; a full buffer of kMaxFrame always holds a whole frame (no frame is
    // longer), so this never stalls.
    if (end_ == buffer_.size() && begin_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + begin_, held());
      end_ -= begin_;
      begin_ = 0;
    }
    if (end_ == buffer_.size()) {
      buffer_.resize(
          std::clamp(std::max(buffer_.size() * 2, end_ + bytes.size()), kFirstBuffer, kMaxFrame));
    }
    std::size_t take = std::min(bytes.size(), buffer_.size() - end_);
    std::memcpy(buffer_.data() + end_, bytes.data(), take);
    end_ += take;
    bytes = bytes.subspan(take);
    if (!CutFrames(out)) return false;
  }
  if (begin_ == end_) {
    begin_ = end_ = 0;
    if (buffer_.size() > kKeptBuffer) std::vector<std::uint8_t>().swap(buffer_);
  }
  return true;
}

bool FrameAssembler::CutFrames(std::vector<ByteBuffer>& out) {
  while (held() >= 4) {
    std::int64_t length = ByteBuffer::GetInt(std::span(buffer_).subspan(begin_, 4), 0);
    if (!IsValidFrameLength(length)) {
      broken_ = true;
      return false;
    }
    auto size = static_cast<std::size_t>(length);
    if (size > held()) break;
    const std::uint8_t* first = buffer_.data() + begin_ + 4;
    out.emplace_back(std::span<const std::uint8_t>(first, size - 4));
    begin_ += size;
  }
  return true;
}

}  // namespace dobon::match
