/*
 * Moves integers, byte runs and counted texts in and out of one vector, high byte first, with
 * separate read and write positions. Reads check the bytes left before the read position moves, so
 * a failed read leaves it in place. Writes make room, store at the write position, then set the
 * length to that position; the vector itself may be larger than the length. Encrypt XORs written
 * bytes in place, and Decrypt is the same pass begun at the read position. SanitizeUtf8 uses no
 * buffer state and repairs each text that is read.
 */
#include "match/byte_buffer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace dobon::match {

ByteBuffer::ByteBuffer(std::span<const std::uint8_t> bytes)
    : ByteBuffer(std::vector<std::uint8_t>(bytes.begin(), bytes.end())) {}

// The sizes come from buffer_ because bytes has already been moved from, which relies on buffer_
// being declared before them. has_array_ is set even for zero bytes, so ToString gives an empty
// text here, not "null".
ByteBuffer::ByteBuffer(std::vector<std::uint8_t> bytes)
    : buffer_(std::move(bytes)),
      has_array_(true),
      length_(buffer_.size()),
      write_pointer_(buffer_.size()) {}

// Compares n with what is left instead of adding it to the position, so a huge n cannot wrap
// around and pass.
void ByteBuffer::Need(std::size_t n) const {
  if (n > Remaining()) throw ReadFailure("read past the end of the message");
}

std::uint64_t ByteBuffer::ReadBigEndian(std::size_t n) {
  Need(n);
  std::uint64_t v = 0;
  // Each step shifts the earlier bytes up: 01 9C gives 0x01, then 0x019C, which is 412. v holds
  // eight bytes, so n must not exceed 8.
  for (std::size_t i = 0; i < n; ++i) v = (v << 8) | buffer_[read_pointer_ + i];
  read_pointer_ += n;
  return v;
}

std::uint8_t ByteBuffer::ReadByte() {
  return static_cast<std::uint8_t>(ReadBigEndian(1));
}

std::uint8_t ByteBuffer::PeekByte() const {
  Need(1);
  return buffer_[read_pointer_];
}

std::vector<std::uint8_t> ByteBuffer::ReadBytes(std::size_t n) {
  Need(n);
  auto first = buffer_.begin() + static_cast<std::ptrdiff_t>(read_pointer_);
  std::vector<std::uint8_t> out(first, first + static_cast<std::ptrdiff_t>(n));
  read_pointer_ += n;
  return out;
}

std::int16_t ByteBuffer::ReadShort() {
  return static_cast<std::int16_t>(ReadUShort());
}
std::uint16_t ByteBuffer::ReadUShort() {
  return static_cast<std::uint16_t>(ReadBigEndian(2));
}
std::int32_t ByteBuffer::ReadInt() {
  return static_cast<std::int32_t>(ReadUInt());
}
std::uint32_t ByteBuffer::ReadUInt() {
  return static_cast<std::uint32_t>(ReadBigEndian(4));
}
std::int64_t ByteBuffer::ReadLong() {
  return static_cast<std::int64_t>(ReadBigEndian(8));
}
char ByteBuffer::ReadChar() {
  return static_cast<char>(ReadByte());
}

std::string ByteBuffer::ReadUtf8(std::size_t n) {
  Need(n);
  // The view points into buffer_ without a copy; SanitizeUtf8 builds its own string, so nothing
  // returned depends on the buffer. That string can be longer than n, as one bad byte becomes
  // three.
  std::string_view raw(reinterpret_cast<const char*>(buffer_.data()) + read_pointer_, n);
  read_pointer_ += n;
  return SanitizeUtf8(raw);
}

std::string ByteBuffer::ReadString8() {
  // Peek the count so that a text that is not whole leaves the buffer where it was.
  Need(1);
  std::size_t n = buffer_[read_pointer_];
  // The count byte is still unread, so it is part of the sum: a count of 5 needs six bytes left.
  Need(1 + n);
  ++read_pointer_;
  return ReadUtf8(n);
}

std::string ByteBuffer::ReadString16() {
  Need(2);
  std::size_t n = (std::size_t{buffer_[read_pointer_]} << 8) | buffer_[read_pointer_ + 1];
  Need(2 + n);
  read_pointer_ += 2;
  return ReadUtf8(n);
}

void ByteBuffer::CheckCount(std::size_t count, std::size_t element_size,
                            std::size_t max_count) const {
  if (count > max_count) throw ReadFailure("count above its bound");
  // Dividing avoids the overflow that count * element_size could have. With 12 bytes left and size
  // 4, a count of 3 passes and 4 fails. An element size of 0 skips this check.
  if (element_size != 0 && count > Remaining() / element_size) {
    throw ReadFailure("count larger than the message");
  }
}

// Afterwards n bytes can be stored at write_pointer_. The vector may reallocate, so pointers and
// spans taken from it earlier must not be used after a write.
void ByteBuffer::MakeRoom(std::size_t n) {
  if (!has_array_) {
    buffer_.assign(std::max(DEFAULT_BUFFER_SIZE, n), 0);
    has_array_ = true;
    return;
  }
  if (buffer_.size() - write_pointer_ < n) {
    // Grows by 256 bytes, or by more when one write needs it: a full 256 becomes 512, while 1000
    // bytes after a single one make it 1001.
    buffer_.resize(std::max(length_ + DEFAULT_BUFFER_SIZE, write_pointer_ + n));
  }
}

void ByteBuffer::WriteBigEndian(std::uint64_t v, std::size_t n) {
  MakeRoom(n);
  for (std::size_t i = 0; i < n; ++i) {
    // The highest of the n bytes goes first: 0x019C with n = 2 is shifted by 8, then 0, storing 01
    // 9C. Bits above n bytes are dropped.
    buffer_[write_pointer_ + i] = static_cast<std::uint8_t>(v >> (8 * (n - 1 - i)));
  }
  write_pointer_ += n;
  length_ = write_pointer_;
}

void ByteBuffer::WriteByte(int v) {
  WriteBigEndian(static_cast<std::uint32_t>(v), 1);
}
void ByteBuffer::WriteShort(int v) {
  WriteBigEndian(static_cast<std::uint32_t>(v), 2);
}
void ByteBuffer::WriteInt(std::int32_t v) {
  WriteBigEndian(static_cast<std::uint32_t>(v), 4);
}

void ByteBuffer::WriteInt(std::size_t position, std::int32_t v) {
  // Testing position first keeps the subtraction from wrapping. With a length of 5, position 1 is
  // the last that fits.
  if (position > length_ || length_ - position < 4) {
    throw std::out_of_range("WriteInt position outside the content");
  }
  auto u = static_cast<std::uint32_t>(v);
  for (std::size_t i = 0; i < 4; ++i) {
    buffer_[position + i] = static_cast<std::uint8_t>(u >> (8 * (3 - i)));
  }
}

void ByteBuffer::WriteString(std::string_view text) {
  std::size_t c = std::min<std::size_t>(text.size(), 255);
  // Reserves count and text together, because the memcpy below makes no check of its own.
  MakeRoom(1 + c);
  WriteByte(static_cast<int>(c));
  std::memcpy(buffer_.data() + write_pointer_, text.data(), c);
  write_pointer_ += c;
  length_ = write_pointer_;
}

void ByteBuffer::WriteBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  MakeRoom(bytes.size());
  std::memcpy(buffer_.data() + write_pointer_, bytes.data(), bytes.size());
  write_pointer_ += bytes.size();
  length_ = write_pointer_;
}

void ByteBuffer::Encrypt(std::size_t start, std::span<const std::uint8_t> key,
                         std::size_t key_offset) {
  // The empty key must be turned away before the modulo below, which would divide by zero.
  if (key.empty() || start >= write_pointer_) return;
  const std::size_t n = key.size();
  std::size_t k = key_offset % n;
  std::uint8_t* p = buffer_.data() + start;
  std::uint8_t* const end = buffer_.data() + write_pointer_;
  // Up to the key's first byte, then whole key lengths from a copy the compiler knows apart
  // from the buffer (so it can XOR many bytes at a time), then the rest.
  for (; p != end && k != 0; ++p) {
    *p ^= key[k];
    if (++k == n) k = 0;
  }
  std::array<std::uint8_t, 64> local;
  if (n <= local.size()) {
    std::copy(key.begin(), key.end(), local.begin());
    // Either k is 0 here or no bytes are left, so each block starts at the key's first byte and k
    // is still right for the tail. Keys over 64 bytes skip this and go through the last loop
    // whole.
    for (; static_cast<std::size_t>(end - p) >= n; p += n) {
      for (std::size_t i = 0; i < n; ++i) p[i] ^= local[i];
    }
  }
  for (; p != end; ++p) {
    *p ^= key[k];
    if (++k == n) k = 0;
  }
}

void ByteBuffer::Decrypt(std::span<const std::uint8_t> key, std::size_t key_offset) {
  // XOR undoes itself, so the same pass decrypts. The read position stays put, ready for reading
  // the plain bytes.
  Encrypt(read_pointer_, key, key_offset);
}

std::int32_t ByteBuffer::GetInt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < 4) {
    throw ReadFailure("GetInt past the end of the array");
  }
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | bytes[offset + i];
  return static_cast<std::int32_t>(v);
}

std::string ByteBuffer::ToString() const {
  if (!has_array_) return "null";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Three characters a byte plus the line breaks: 17 bytes take 51 + 1.
  out.reserve(length_ * 3 + length_ / 16);
  for (std::size_t i = 0; i < length_; ++i) {
    out += kHex[buffer_[i] >> 4];
    out += kHex[buffer_[i] & 0x0F];
    out += ' ';
    if (i % 16 == 15) out += '\n';
  }
  return out;
}

std::string SanitizeUtf8(std::string_view bytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    auto b = static_cast<std::uint8_t>(bytes[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // Stays 0 for bytes that cannot start a sequence (80 to C1, F5 to FF); each of those is
    // replaced alone.
    std::size_t need = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;  // range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      if (b == 0xE0) lo = 0xA0;  // no overlong forms
      if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    }
    // Take the longest valid prefix of the sequence; an incomplete one becomes one U+FFFD.
    std::size_t got = 0;
    while (got < need && i + 1 + got < n) {
      auto c = static_cast<std::uint8_t>(bytes[i + 1 + got]);
      // Only the second byte has a narrowed range; later ones take 80 to BF.
      std::uint8_t first = got == 0 ? lo : 0x80, last = got == 0 ? hi : 0xBF;
      if (c < first || c > last) break;
      ++got;
    }
    if (need != 0 && got == need) {
      out.append(bytes.substr(i, 1 + need));
    } else {
      out.append(kReplacement);
    }
    // The byte that broke a sequence is not skipped but examined as a new start. ED A0 80
    // therefore gives three replacements: A0 is refused after ED, and neither A0 nor 80 can lead.
    i += 1 + got;
  }
  return out;
}

}  // namespace dobon::match
