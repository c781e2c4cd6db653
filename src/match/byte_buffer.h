#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dobon::match {

// A read past the end of a message, or a count that cannot fit in what is left. The message
// parsers catch it and report the message as broken; it never leaves the match module.
struct ReadFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The growable big-endian buffer every match message is read from and written to. Reads move
// read_pointer and are checked against write_pointer; writes move write_pointer and set length.
class ByteBuffer {
 public:
  static constexpr std::size_t DEFAULT_BUFFER_SIZE = 256;

  // Empty, with no array until the first write.
  ByteBuffer() = default;
  // Over received bytes: length = write_pointer = the byte count, read_pointer 0.
  explicit ByteBuffer(std::span<const std::uint8_t> bytes);
  explicit ByteBuffer(std::vector<std::uint8_t> bytes);

  std::size_t length() const { return length_; }
  std::size_t read_pointer() const { return read_pointer_; }
  std::size_t write_pointer() const { return write_pointer_; }
  std::size_t Remaining() const { return write_pointer_ - read_pointer_; }
  bool HasArray() const { return has_array_; }
  // The valid content, [0, length).
  std::span<const std::uint8_t> Content() const { return {buffer_.data(), length_}; }

  std::uint8_t ReadByte();
  std::uint8_t PeekByte() const;
  std::vector<std::uint8_t> ReadBytes(std::size_t n);
  std::int16_t ReadShort();
  std::uint16_t ReadUShort();
  std::int32_t ReadInt();
  std::uint32_t ReadUInt();
  std::int64_t ReadLong();
  char ReadChar();
  // Counted UTF-8 texts; invalid sequences come back as U+FFFD.
  std::string ReadString8();
  std::string ReadString16();

  // Fails unless `count` is within `max_count` and `count` elements of `element_size` bytes
  // still remain, so a count from the wire is proven sane before anything is sized by it.
  void CheckCount(std::size_t count, std::size_t element_size, std::size_t max_count) const;

  void WriteByte(int v);
  void WriteShort(int v);
  void WriteInt(std::int32_t v);
  // Overwrites four bytes at `position` (within the content); no pointer moves.
  void WriteInt(std::size_t position, std::int32_t v);
  // A count byte (at most 255, longer text is cut), then the low 8 bits of each character.
  void WriteString(std::string_view text);
  void WriteBytes(std::span<const std::uint8_t> bytes);

  // XOR stream: bytes [start, write_pointer) with key[(key_offset + i) % key.size()].
  void Encrypt(std::size_t start, std::span<const std::uint8_t> key, std::size_t key_offset);
  // The same over [read_pointer, write_pointer).
  void Decrypt(std::span<const std::uint8_t> key, std::size_t key_offset);

  // Big-endian int32 at an offset of an array, without any pointer.
  static std::int32_t GetInt(std::span<const std::uint8_t> bytes, std::size_t offset);

  // Hex dump for diagnostics: "0A 1B ", a line break after every sixteenth byte.
  std::string ToString() const;

 private:
  void Need(std::size_t n) const;
  void MakeRoom(std::size_t n);
  std::uint64_t ReadBigEndian(std::size_t n);
  void WriteBigEndian(std::uint64_t v, std::size_t n);
  std::string ReadUtf8(std::size_t n);

  std::vector<std::uint8_t> buffer_;
  bool has_array_ = false;
  std::size_t length_ = 0;
  std::size_t read_pointer_ = 0;
  std::size_t write_pointer_ = 0;
};

// Replaces every ill-formed UTF-8 sequence with U+FFFD, as a lenient decoder would.
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace dobon::match
