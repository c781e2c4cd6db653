/*
 * Checks the buffer through its public interface, mostly by writing or supplying bytes and
 * comparing the content or the values read back. Failure cases also look at the read position,
 * since a failed read must not move it. The XOR stream is tested twice, with small hand-worked
 * bytes and against a plain byte-at-a-time loop over many sizes.
 */
#include "match/byte_buffer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dobon::match {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Copies into a vector because std::span has no equality operator, while the tests compare whole
// contents.
Bytes ContentOf(const ByteBuffer& b) {
  return {b.Content().begin(), b.Content().end()};
}

TEST(ByteBufferTest, WritesBigEndianAndReadsBack) {
  ByteBuffer b;
  EXPECT_FALSE(b.HasArray());
  b.WriteByte(0x1FF);  // low 8 bits only
  b.WriteShort(-2);
  b.WriteInt(0x01020304);
  b.WriteInt(-5);
  b.WriteString("ab");
  EXPECT_THAT(ContentOf(b),
              ElementsAre(0xFF, 0xFF, 0xFE, 1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFB, 2, 'a', 'b'));
  EXPECT_EQ(b.length(), 14u);
  EXPECT_EQ(b.write_pointer(), 14u);

  ByteBuffer r(b.Content());
  EXPECT_EQ(r.ReadByte(), 0xFF);
  EXPECT_EQ(r.ReadShort(), -2);
  EXPECT_EQ(r.ReadInt(), 0x01020304);
  // The bytes written for -5 read back unsigned as 2^32 - 5.
  EXPECT_EQ(r.ReadUInt(), 0xFFFFFFFBu);
  EXPECT_EQ(r.ReadString8(), "ab");
  EXPECT_EQ(r.Remaining(), 0u);
}

TEST(ByteBufferTest, ReadsUnsignedLongAndCharForms) {
  ByteBuffer r(Bytes{0xFF, 0xFE, 0x80, 0, 0, 0, 0, 0, 0, 1, 'x'});
  EXPECT_EQ(r.ReadUShort(), 0xFFFE);
  // The bytes 80 00 .. 01 are -2^63 + 1, so this shows that the top bit becomes the sign.
  EXPECT_EQ(r.ReadLong(), std::int64_t{-0x7FFFFFFFFFFFFFFF});
  EXPECT_EQ(r.ReadChar(), 'x');
}

TEST(ByteBufferTest, ReadPastTheEndFailsWithoutMoving) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::function<void(ByteBuffer&)> read;
  };
  const std::vector<Case> cases = {
      {"byte of nothing", {}, [](ByteBuffer& b) { b.ReadByte(); }},
      {"short of one byte", {1}, [](ByteBuffer& b) { b.ReadShort(); }},
      {"int of three", {1, 2, 3}, [](ByteBuffer& b) { b.ReadInt(); }},
      {"long of seven", Bytes(7, 0), [](ByteBuffer& b) { b.ReadLong(); }},
      {"huge byte count", {1, 2}, [](ByteBuffer& b) { b.ReadBytes(std::size_t{1} << 40); }},
      {"str8 count 5, four left", {5, 'a', 'b', 'c', 'd'}, [](ByteBuffer& b) { b.ReadString8(); }},
      {"str16 count 256, two left", {1, 0, 'a', 'b'}, [](ByteBuffer& b) { b.ReadString16(); }},
      {"str16 without its count", {0}, [](ByteBuffer& b) { b.ReadString16(); }},
  };
  for (const Case& c : cases) {
    ByteBuffer b(c.bytes);
    EXPECT_THROW(c.read(b), ReadFailure) << c.what;
    // Matters most for the counted texts, where the count is readable although the text is not
    // whole.
    EXPECT_EQ(b.read_pointer(), 0u) << c.what;
  }
}

TEST(ByteBufferTest, CountsAreCheckedAgainstBoundAndRemainder) {
  ByteBuffer b(Bytes(12, 0));
  // Three elements of four bytes use up the 12 exactly, which is still allowed.
  EXPECT_NO_THROW(b.CheckCount(3, 4, 255));
  EXPECT_THROW(b.CheckCount(4, 4, 255), ReadFailure);              // 16 bytes, 12 left
  EXPECT_THROW(b.CheckCount(5, 1, 4), ReadFailure);                // above its natural bound
  EXPECT_THROW(b.CheckCount(SIZE_MAX, 8, SIZE_MAX), ReadFailure);  // no overflow
}

TEST(ByteBufferTest, String16ReadsUtf8) {
  // The count is in bytes, not characters: 6 covers two characters of three bytes each.
  ByteBuffer b(Bytes{0, 6, 0xE9, 0x80, 0x9A, 0xE4, 0xBF, 0xA1});
  EXPECT_EQ(b.ReadString16(), "通信");
}

TEST(ByteBufferTest, IllFormedUtf8BecomesReplacementCharacter) {
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string in, out;
  };
  // One literal is split before its "b" because b is a hex digit and would otherwise be taken into
  // the \xFF escape.
  const std::vector<Case> cases = {
      {"plain", "plain"},
      {"\xC3\xA9", "\xC3\xA9"},
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {"\xC0\xAF", r + r},                       // overlong
      {"\xED\xA0\x80", r + r + r},               // surrogate
      {"\xE9\x80", r},                           // cut short
      {"\xF4\x90\x80\x80", r + r + r + r},       // above U+10FFFF
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // four-byte form
  };
  for (const Case& c : cases) EXPECT_EQ(SanitizeUtf8(c.in), c.out) << c.in;
}

TEST(ByteBufferTest, WriteStringCutsAt255) {
  ByteBuffer b;
  b.WriteString(std::string(300, 'x'));
  // One count byte plus the 255 characters kept from 300.
  ASSERT_EQ(b.length(), 256u);
  EXPECT_EQ(b.Content()[0], 255);
  EXPECT_EQ(b.Content()[255], 'x');

  ByteBuffer empty;
  // An empty text still writes its count byte, so the reader finds a 0.
  empty.WriteString("");
  EXPECT_THAT(ContentOf(empty), ElementsAre(0));
}

TEST(ByteBufferTest, GrowsKeepingContent) {
  ByteBuffer b;
  // 600 bytes outgrow the first 256 twice, at 256 and at 512, so the content must survive both
  // moves.
  for (int i = 0; i < 300; ++i) b.WriteShort(i);
  ByteBuffer r(b.Content());
  for (int i = 0; i < 300; ++i) ASSERT_EQ(r.ReadShort(), i);

  Bytes big(1000, 7);
  ByteBuffer w;
  w.WriteByte(1);
  // The first byte creates the 256-byte array, so the next write has to grow it by more than the
  // usual step.
  w.WriteBytes(big);
  EXPECT_EQ(w.length(), 1001u);
}

TEST(ByteBufferTest, WriteIntAtPositionMovesNoPointer) {
  ByteBuffer b;
  b.WriteInt(0);
  b.WriteByte(9);
  b.WriteInt(0, 0x0A0B0C0D);
  EXPECT_THAT(ContentOf(b), ElementsAre(0x0A, 0x0B, 0x0C, 0x0D, 9));
  EXPECT_EQ(b.write_pointer(), 5u);
  // Position 2 lies inside the five bytes but leaves only three of the four needed.
  EXPECT_THROW(b.WriteInt(2, 1), std::out_of_range);
}

TEST(ByteBufferTest, GetIntIsBoundsChecked) {
  Bytes bytes{0, 0, 1, 0x9C, 0xFF};
  EXPECT_EQ(ByteBuffer::GetInt(bytes, 0), 412);
  EXPECT_THROW(ByteBuffer::GetInt(bytes, 2), ReadFailure);
  // An offset beyond the end needs its own check, as 5 - 9 would wrap to a huge unsigned size.
  EXPECT_THROW(ByteBuffer::GetInt(bytes, 9), ReadFailure);
}

TEST(ByteBufferTest, XorStreamWrapsTheKeyAndRestartsPerCall) {
  const Bytes key{1, 2, 3};
  ByteBuffer b(Bytes(7, 0));
  // The bytes are zero, so the result shows the key bytes used: 1 2 3 1 2 3 from position 1 on.
  b.Encrypt(1, key, 0);
  EXPECT_THAT(ContentOf(b), ElementsAre(0, 1, 2, 3, 1, 2, 3));
  b.ReadByte();
  b.ReadByte();
  // Positions 2 to 6 hold 2 3 1 2 3, and the key from offset 1 gives the same run, so they cancel
  // to zero. Position 1 has been read already and keeps its 1.
  b.Decrypt(key, 1);  // from read_pointer 2, key starting at its second byte
  EXPECT_THAT(ContentOf(b), ElementsAre(0, 1, 0, 0, 0, 0, 0));

  ByteBuffer untouched(Bytes{5, 6});
  // These three calls must change nothing: an empty key, a start right at the end and a start far
  // past it.
  untouched.Encrypt(0, {}, 0);
  untouched.Encrypt(2, key, 0);
  untouched.Encrypt(99, key, 0);
  EXPECT_THAT(ContentOf(untouched), ElementsAre(5, 6));
}

// Whole key lengths take a faster way than the bytes before and after them; every key size of
// the stream digests (and one longer than the fast way takes), offset and length must agree
// with the byte-at-a-time rule.
TEST(ByteBufferTest, XorStreamAgreesForEveryKeySizeOffsetAndLength) {
  for (std::size_t key_size : {16u, 32u, 64u, 65u}) {
    Bytes key(key_size);
    for (std::size_t i = 0; i < key_size; ++i) key[i] = static_cast<std::uint8_t>(i * 29 + 7);
    // 200 is larger than every key size here, so the offset has to wrap: with 16 key bytes it
    // starts at index 8.
    for (std::size_t offset : {0u, 3u, 16u, 200u}) {
      for (std::size_t length : {0u, 1u, 63u, 64u, 65u, 300u}) {
        // The two extra bytes lie before the start given to Encrypt and must come out unchanged.
        Bytes plain(length + 2);
        for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i);
        ByteBuffer b(plain);
        b.Encrypt(2, key, offset);
        Bytes expected = plain;
        for (std::size_t i = 0; i < length; ++i) expected[2 + i] ^= key[(offset + i) % key_size];
        ASSERT_EQ(ContentOf(b), expected) << key_size << " " << offset << " " << length;
      }
    }
  }
}

TEST(ByteBufferTest, ToStringIsAHexDump) {
  EXPECT_EQ(ByteBuffer().ToString(), "null");
  EXPECT_EQ(ByteBuffer(Bytes{}).ToString(), "");
  Bytes seventeen(17, 0xAB);
  seventeen[0] = 0x0A;
  std::string expected = "0A ";
  for (int i = 1; i < 16; ++i) expected += "AB ";
  // The break follows the sixteenth byte, so the seventeenth opens a second line that ends without
  // one.
  expected += "\nAB ";
  EXPECT_EQ(ByteBuffer(seventeen).ToString(), expected);
}

}  // namespace
}  // namespace dobon::match
