/*
 * Checks the frame bytes, the reading of names and the taking up of cipher offers, mostly against
 * literal bytes. Helpers install a fixed key without any negotiation, seal a buffer into the bytes
 * to send, and strip the length field to get what a receiver sees. The same StreamCipher class
 * plays both sides, so the literal frames matter: a round trip alone would also pass if both
 * directions shared the same mistake.
 */
#include "match/stream_cipher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace dobon::match {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Sixteen bytes, 0xA0 to 0xAF: each value is its own index plus 0xA0, so a wrong key position
// shows up directly in an enciphered zero byte.
Bytes TestKey() {
  Bytes key(16);
  std::iota(key.begin(), key.end(), std::uint8_t{0xA0});
  return key;
}

StreamCipher CipherAt(SocketSecurityLevel level) {
  StreamCipher cipher("ab");
  cipher.Install(level, SocketSecurityType::MD5, TestKey());
  return cipher;
}

// The buffer is taken by value because Seal() changes it in place; a caller that passes a copy
// keeps its plain version.
Bytes Sealed(const StreamCipher& cipher, ByteBuffer buffer, bool dont_crypt = false) {
  cipher.Seal(buffer, dont_crypt);
  return {buffer.Content().begin(), buffer.Content().end()};
}

// The received form of a sent frame: the message without its length field.
ByteBuffer Received(const Bytes& frame) {
  return ByteBuffer(std::span(frame).subspan(4));
}

// ToString() ends each byte with a space and breaks the line after sixteen bytes, which the
// expected strings have to repeat.
std::string Hex(const Bytes& bytes) {
  return ByteBuffer(bytes).ToString();
}

TEST(StreamCipherTest, Level1KeepsTheNamePlainAndEnciphersThePayload) {
  StreamCipher cipher = CipherAt(SocketSecurityLevel::level1);
  // With no payload the enciphering starts at 14, the very end of the frame, so nothing changes
  // but the length, 4 + 1 + 1 + 8 = 14.
  EXPECT_THAT(Sealed(cipher, cipher.CreateMessageBuffer("takeCard", false)),
              ElementsAre(0, 0, 0, 0x0E, 0, 8, 't', 'a', 'k', 'e', 'C', 'a', 'r', 'd'));

  ByteBuffer drop = cipher.CreateMessageBuffer("dropCard", false);
  drop.WriteInt(412);
  drop.WriteInt(12345);
  Bytes frame = Sealed(cipher, std::move(drop));
  // 412 is 00 00 01 9C, and XOR with A0 A1 A2 A3 gives A0 A1 A3 3F. The second integer goes on
  // with A4, so the key runs through the payload as a whole and does not restart per field.
  EXPECT_THAT(frame, ElementsAre(0, 0, 0, 0x16, 0, 8, 'd', 'r', 'o', 'p', 'C', 'a', 'r', 'd', 0xA0,
                                 0xA1, 0xA3, 0x3F, 0xA4, 0xA5, 0x96, 0x9E));

  ByteBuffer in = Received(frame);
  EXPECT_EQ(cipher.GetCommand(in), "dropCard");
  EXPECT_EQ(in.ReadInt(), 412);
  EXPECT_EQ(in.ReadInt(), 12345);
}

TEST(StreamCipherTest, PlainFrameHasNoMarker) {
  StreamCipher cipher("ab");
  ByteBuffer b = cipher.CreateMessageBuffer("noticeTurnPlayer", false);
  b.WriteShort(5);
  b.WriteByte(1);
  Bytes frame = Sealed(cipher, std::move(b));
  EXPECT_EQ(Hex(frame),
            "00 00 00 18 10 6E 6F 74 69 63 65 54 75 72 6E 50 \n"
            "6C 61 79 65 72 00 05 01 ");
  ByteBuffer in = Received(frame);
  // The reader has a cipher on, but the first byte is the count 0x10 and not 0, so the message is
  // read as plain.
  EXPECT_EQ(CipherAt(SocketSecurityLevel::level2).GetCommand(in), "noticeTurnPlayer");
  EXPECT_EQ(in.ReadShort(), 5);
}

TEST(StreamCipherTest, Level2EnciphersNameAndPayloadWithTheKeyRepeating) {
  StreamCipher cipher = CipherAt(SocketSecurityLevel::level2);
  ByteBuffer b = cipher.CreateMessageBuffer("noticeDealCard", false);  // 4 + 1 + 1 + 14 = 20
  Bytes payload(20);
  std::iota(payload.begin(), payload.end(), std::uint8_t{1});
  b.WriteBytes(payload);
  // Copied before the buffer is moved away, with the length filled in by hand, to serve as the
  // plain text for the comparison below.
  ByteBuffer plain = b;
  plain.WriteInt(0, 40);
  Bytes frame = Sealed(cipher, std::move(b));
  ASSERT_EQ(frame.size(), 40u);
  Bytes key = TestKey();
  for (std::size_t i = 0; i < 40; ++i) {
    std::uint8_t expect = plain.Content()[i];
    // Enciphering starts at the count byte, index 5. The 35 bytes from there use the sixteen-byte
    // key more than twice, with the restarts at indexes 21 and 37.
    if (i >= 5) expect ^= key[(i - 5) % 16];
    EXPECT_EQ(frame[i], expect) << i;
  }
  ByteBuffer in = Received(frame);
  EXPECT_EQ(cipher.GetCommand(in), "noticeDealCard");
  EXPECT_EQ(in.ReadBytes(20), payload);
}

TEST(StreamCipherTest, ClearMessagesAndPlainServerMessagesWhileACipherIsOn) {
  StreamCipher cipher = CipherAt(SocketSecurityLevel::level2);
  ByteBuffer auth = cipher.CreateMessageBuffer("authenticate", true);
  auth.WriteInt(7);
  // Sent in the clear there is no marker: the count 12 follows the length directly, and the total
  // is 4 + 1 + 12 + 4 = 21, or 0x15.
  EXPECT_THAT(Sealed(cipher, std::move(auth), true),
              ElementsAre(0, 0, 0, 0x15, 12, 'a', 'u', 't', 'h', 'e', 'n', 't', 'i', 'c', 'a', 't',
                          'e', 0, 0, 0, 7));

  for (SocketSecurityLevel level : {SocketSecurityLevel::level1, SocketSecurityLevel::level2}) {
    ByteBuffer talk(Bytes{0x0A, 'n', 'o', 't', 'i', 'c', 'e', 'T', 'a', 'l', 'k', 2});
    EXPECT_EQ(CipherAt(level).GetCommand(talk), "noticeTalk");
    EXPECT_EQ(talk.ReadByte(), 2);
  }
}

TEST(StreamCipherTest, UnreadableNamesGiveNone) {
  // In turn: nothing at all, a plain name shorter than its count, a marker with nothing after it,
  // and a marked name cut short.
  for (const Bytes& bytes : {Bytes{}, Bytes{5, 'a'}, Bytes{0}, Bytes{0, 3, 'a'}}) {
    ByteBuffer in(bytes);
    EXPECT_EQ(CipherAt(SocketSecurityLevel::level1).GetCommand(in), std::nullopt) << Hex(bytes);
  }
}

Bytes Offer(int level, int kind, const std::string& seed) {
  ByteBuffer b;
  b.WriteByte(level);
  b.WriteByte(kind);
  b.WriteString(seed);
  return {b.Content().begin(), b.Content().end()};
}

TEST(StreamCipherTest, CipherOfferDerivesTheKeyFromPrefixAndSeed) {
  struct Case {
    Bytes offer;
    SocketSecurityLevel level;
    SocketSecurityType type;
    std::string key_hex_start;  // digests of "abc"
    std::size_t key_size;
  };
  // Prefix "ab" and seed "c" join to "abc", so the expected starts are the well-known digests of
  // that text.
  const std::vector<Case> cases = {
      {Offer(1, 1, "c"), SocketSecurityLevel::level1, SocketSecurityType::MD5, "90 01 50 98 ", 16},
      {Offer(2, 11, "c"), SocketSecurityLevel::level2, SocketSecurityType::SHA256, "BA 78 16 BF ",
       32},
      {Offer(1, 12, "c"), SocketSecurityLevel::level1, SocketSecurityType::SHA512, "DD AF 35 A1 ",
       64},
  };
  for (const Case& c : cases) {
    StreamCipher cipher("ab");
    ByteBuffer payload(c.offer);
    ASSERT_TRUE(cipher.InitCrypt(payload));
    EXPECT_EQ(cipher.level(), c.level);
    EXPECT_EQ(cipher.type(), c.type);
    ASSERT_EQ(cipher.key().size(), c.key_size);
    EXPECT_EQ(Hex(Bytes(cipher.key().begin(), cipher.key().begin() + 4)), c.key_hex_start);
  }
}

TEST(StreamCipherTest, MissingOrRefusedOffersLeaveTheConnectionPlain) {
  struct Case {
    const char* what;
    Bytes offer;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"no payload", {}, true},
      {"level 0", {0, 12}, true},
      {"level 3", Offer(3, 1, "c"), false},
      {"level 255", Offer(255, 11, "c"), false},
      {"unknown digest kind", Offer(1, 5, "c"), false},
      {"seed cut short", {1, 1, 4, 'x'}, false},
      {"no digest kind", {2}, false},
  };
  for (const Case& c : cases) {
    // Starting with a cipher already in force shows that even a refused offer clears the old level
    // and key.
    StreamCipher cipher = CipherAt(SocketSecurityLevel::level2);
    ByteBuffer payload(c.offer);
    EXPECT_EQ(cipher.InitCrypt(payload), c.ok) << c.what;
    EXPECT_EQ(cipher.level(), SocketSecurityLevel::none) << c.what;
    EXPECT_TRUE(cipher.key().empty()) << c.what;
    EXPECT_EQ(cipher.CreateMessageBuffer("x", false).length(), 6u) << c.what;  // no marker
  }
}

}  // namespace
}  // namespace dobon::match
