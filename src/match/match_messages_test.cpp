/*
 * Pins the client messages to exact bytes, checks how their values are taken from user state, time
 * and seconds, and reads each message back with the server's reader. Sealed runs the same build
 * and seal steps a connection would need, without a socket, and Payload cuts the header off its
 * result so that a test can look at the fields alone. A deliberate change of the wire format has
 * to be made in the expected hex here as well.
 */
#include "match/match_messages.h"

#include <gtest/gtest.h>

#include <concepts>
#include <ctime>
#include <functional>

#include "app/game_data.h"
#include "testing/match_server_codec.h"

namespace dobon::match {
namespace {

using testing::HexBytes;

StreamCipher CipherAt(SocketSecurityLevel level) {
  return testing::TestCipher(level);
}

template <class Message>
std::vector<uint8_t> Sealed(const StreamCipher& cipher, const Message& m) {
  // The buffer ends with this function, so the finished frame is copied into a vector instead of
  // being returned as a view.
  ByteBuffer buffer = BuildMessage(cipher, m);
  cipher.Seal(buffer, Message::kClear);
  auto content = buffer.Content();
  return {content.begin(), content.end()};
}

// The payload of a plain message: what follows the length, the name count and the name.
template <class Message>
std::vector<uint8_t> Payload(const Message& m) {
  std::vector<uint8_t> frame = Sealed(StreamCipher{}, m);
  // Five bytes are the four of the length and the one of the name count. For "talk" the payload
  // therefore starts at offset 5 + 4 = 9.
  return {frame.begin() + 5 + static_cast<std::ptrdiff_t>(Message::kName.size()), frame.end()};
}

TEST(ClientMessages, GoldenFramesUnderTheStreamCipher) {
  const StreamCipher level1 = CipherAt(SocketSecurityLevel::level1);
  // The length counts itself: 4 bytes of length, 1 marker, 1 name count and 8 letters make 14, or
  // 0E. With no payload the frame ends after the name.
  EXPECT_EQ(Sealed(level1, TakeCardMessage{}),
            HexBytes("00 00 00 0E 00 08 74 61 6B 65 43 61 72 64"));
  // Two ints add 8 bytes to the same layout, so the length is 22, or 16 in hex. The name stays
  // readable; only the payload is enciphered.
  EXPECT_EQ(Sealed(level1, DropCardMessage{412, 12345}),
            HexBytes("00 00 00 16 00 08 64 72 6F 70 43 61 72 64 A0 A1 A3 3F A4 A5 96 9E"));
  // Authentication goes out before any cipher and never carries the marker.
  EXPECT_EQ(
      Sealed(level1, AuthenticateMessage{7, "dk", "tk", "1.0.0", 9}),
      HexBytes("00 00 00 25 0C 61 75 74 68 65 6E 74 69 63 61 74 65 00 00 00 07 02 64 6B 02 74 "
               "6B 05 31 2E 30 2E 30 00 00 00 09"));
}

TEST(ClientMessages, PayloadsFieldByField) {
  // The values differ from one another so that two swapped fields change the bytes. The
  // initialisers follow the order of declaration in the struct, and the constant int that
  // WritePayload adds before the flag has no field here.
  MatchingMessage matching{11, 22, 3, 44, 55, 66, true, 987};
  struct Case {
    std::string name;
    std::vector<uint8_t> payload;
    std::string expected;
  };
  const Case cases[] = {
      {"matching", Payload(matching),
       "00 00 00 0B 00 00 00 16 03 00 00 00 2C 00 00 00 37 00 00 00 42 00 00 00 00 01 00 00 03 "
       "DB"},
      {"clientKeepAlive", Payload(ClientKeepAliveMessage{"240131235959S"}),
       "0D 32 34 30 31 33 31 32 33 35 39 35 39 53"},
      {"passTurn", Payload(PassTurnMessage{1000}), "00 00 03 E8"},
      {"selectWild", Payload(SelectWildMessage{3, 2500}), "03 00 00 09 C4"},
      {"dobon declared", Payload(DobonMessage{ThinkTimeMs(12.3456f), true}), "00 00 30 39 01"},
      {"dobon declined", Payload(DobonMessage{0, false}), "00 00 00 00 00"},
      {"talk", Payload(TalkMessage{70001}), "00 01 11 71"},
      {"switchCyalume", Payload(SwitchCyalumeMessage{2, true}), "02 01"},
      {"ochimodori", Payload(OchimodoriMessage{}), ""},
      {"serverKeepAlive", Payload(ServerKeepAliveMessage{}), ""},
      {"readyToBeginGame", Payload(ReadyToBeginGameMessage{}), ""},
      {"readyToReceiveDealCard", Payload(ReadyToReceiveDealCardMessage{}), ""},
      {"shakeCyalume", Payload(ShakeCyalumeMessage{}), ""},
      {"pushHomeButton", Payload(PushHomeButtonMessage{}), ""},
  };
  // The name is printed on failure, as the loop would otherwise not tell which row was wrong.
  for (const Case& c : cases) EXPECT_EQ(c.payload, HexBytes(c.expected)) << c.name;
}

TEST(ClientMessages, MatchingTakesTheChoicesFromTheUserStateAndHoldsTheBetToOneByte) {
  app::GameData user;
  user.coinUpTicketId = 2;
  user.cardExpUpTicketId = 1;
  user.enableGBT = true;
  user.totalPctg = 481;
  // The deck ids sit behind a pointer, which has to be filled before they can be set.
  user._userData = std::make_shared<app::userData>();
  user._userData->stampDeckId = 3;
  user._userData->cyalumeDeckId = 2;
  user._userData->cardDeckId = 1;
  user.useHeartCnt = 12;
  EXPECT_EQ(MatchingMessage::FromUserState(user), (MatchingMessage{2, 1, 12, 3, 2, 1, true, 481}));
  // A golden bet past what one byte holds is sent as the most it holds, never wrapped.
  for (const auto& [bet, sent] : {std::pair{255, 255}, {256, 255}, {1000, 255}, {-1, 0}}) {
    // Both ends of the clamp are covered: 256 would wrap to 0 and -1 to 255 if the value were
    // merely cast to a byte.
    user.useHeartCnt = bet;
    EXPECT_EQ(MatchingMessage::FromUserState(user).useHeartCnt, sent) << bet;
  }
}

TEST(ClientMessages, ThinkTimeIsCutTowardZeroAndKeptInRange) {
  EXPECT_EQ(ThinkTimeMs(12.3456f), 12345);
  // 0.0009 s is 0.9 ms, which rounding would turn into 1 but the cut turns into 0.
  EXPECT_EQ(ThinkTimeMs(0.0009f), 0);
  EXPECT_EQ(ThinkTimeMs(-1.5f), -1500);
  EXPECT_EQ(ThinkTimeMs(1e12f), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(ThinkTimeMs(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(ClientMessages, KeepAliveTimeIsThirteenCharactersOfLocalTime) {
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 0;
  local.tm_mday = 31;
  local.tm_hour = 23;
  local.tm_min = 5;
  local.tm_sec = 9;
  // A negative value lets mktime work out whether daylight saving applies, so the formatter's
  // conversion back to local time gives the same hour in whatever time zone the test runs.
  local.tm_isdst = -1;
  const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
  EXPECT_EQ(FormatKeepAliveTime(when), "240131230509S");
}

// Every client message through the writer at level 2 and back through the server's reader.
TEST(ClientMessages, RoundTripThroughTheServerSide) {
  const StreamCipher client = CipherAt(SocketSecurityLevel::level2);
  const StreamCipher server = CipherAt(SocketSecurityLevel::level2);
  auto check = [&](const auto& sent) {
    using Message = std::decay_t<decltype(sent)>;
    ByteBuffer received = testing::Received(Sealed(client, sent));
    // A clear message has its name directly after the length, while the others start with what
    // GetCommand must process before the payload can be read.
    const std::optional<std::string> name =
        Message::kClear ? received.ReadString8() : server.GetCommand(received);
    // A failed ASSERT returns from the lambda only, so the remaining messages are still checked.
    ASSERT_EQ(name, std::string(Message::kName));
    Message back{};
    ASSERT_TRUE(testing::ReadClientMessage(received, back)) << Message::kName;
    // Leftover bytes mean that the writer sends more than the reader takes, which comparing the
    // fields alone would not show.
    EXPECT_EQ(received.Remaining(), 0u) << Message::kName;
    // EmptyMessage defines no operator==, so the comparison would not compile for it. For those
    // messages the name and the empty remainder are the whole check.
    if constexpr (std::equality_comparable<Message>) {
      EXPECT_TRUE(back == sent) << Message::kName;
    }
  };
  check(AuthenticateMessage{123456789, "device-key-0123", "token", "2.1.0", -5});
  check(MatchingMessage{1, 2, 5, 3, 4, 6, false, 12345});
  check(ClientKeepAliveMessage{"991231000000S"});
  check(DropCardMessage{313, 0});
  check(PassTurnMessage{25000});
  check(SelectWildMessage{4, 17});
  check(DobonMessage{100, true});
  check(TalkMessage{-1});
  check(SwitchCyalumeMessage{9, false});
  check(OchimodoriMessage{});
  check(ServerKeepAliveMessage{});
  check(ReadyToBeginGameMessage{});
  check(ReadyToReceiveDealCardMessage{});
  check(TakeCardMessage{});
  check(ShakeCyalumeMessage{});
  check(PushHomeButtonMessage{});
}

}  // namespace
}  // namespace dobon::match
