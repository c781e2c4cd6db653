#pragma once

// The messages the client sends to the match server, one struct per message with its payload
// writer. BuildMessage puts the frame header in front; SendMessage hands it to the connection.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "match/byte_buffer.h"
#include "match/socket_client.h"
#include "match/stream_cipher.h"

namespace dobon::app {
class GameData;
}

namespace dobon::match {

// Long-think time left as the wire carries it: seconds × 1000, cut toward zero (and held
// within the int32 range).
int32_t ThinkTimeMs(float seconds);

// The text of the client's keep-alive answer: "yyMMddHHmmss" of the local time, then "S".
std::string FormatKeepAliveTime(std::chrono::system_clock::time_point now);

// Sent in the clear once connected, before any cipher exists.
struct AuthenticateMessage {
  static constexpr std::string_view kName = "authenticate";
  static constexpr bool kClear = true;
  int32_t userId = 0;
  std::string deviceKey;
  std::string multiToken;
  std::string appVer;
  int32_t multiAuthKey = 0;
  static AuthenticateMessage FromUserState(const app::GameData& user);
  void WritePayload(ByteBuffer& out) const;
  friend bool operator==(const AuthenticateMessage&, const AuthenticateMessage&) = default;
};

struct MatchingMessage {
  static constexpr std::string_view kName = "matching";
  static constexpr bool kClear = false;
  int32_t coinUpTicketId = 0;
  int32_t cardExpUpTicketId = 0;
  uint8_t useHeartCnt = 0;
  int32_t stampDeckId = 0;
  int32_t cyalumeDeckId = 0;
  int32_t cardDeckId = 0;
  bool enableGBT = false;
  int32_t totalPctg = 0;  // deck support total, tenths of a percent
  static MatchingMessage FromUserState(const app::GameData& user);
  void WritePayload(ByteBuffer& out) const;
  friend bool operator==(const MatchingMessage&, const MatchingMessage&) = default;
};

struct ClientKeepAliveMessage {
  static constexpr std::string_view kName = "clientKeepAlive";
  static constexpr bool kClear = false;
  std::string time;  // FormatKeepAliveTime
  void WritePayload(ByteBuffer& out) const;
  friend bool operator==(const ClientKeepAliveMessage&, const ClientKeepAliveMessage&) = default;
};

struct DropCardMessage {
  static constexpr std::string_view kName = "dropCard";
  static constexpr bool kClear = false;
  int32_t cardId = 0;
  int32_t timeLongMs = 0;
  void WritePayload(ByteBuffer& out) const;
  friend bool operator==(const DropCardMessage&, const DropCardMessage&) = default;
};

struct PassTurnMessage {
  static constexpr std::string_view kName = "passTurn";
  static constexpr bool kClear = false;
  int32_t timeLongMs = 0;
  void WritePayload(ByteBuffer& out) const;
  friend bool operator==(const PassTurnMessage&, const PassTurnMessage&) = default;
};

struct SelectWildMessage {
  static constexpr std::string_view kName = "selectWild";
  static constexpr bool kClear = false;
  int32_t suit = 0;
  int32_t timeLongMs = 0;
  void WritePayload(ByteBuffer& out) const;
  friend bool operator==(const SelectWildMessage&, const SelectWildMessage&) = default;
};

// The answer to a dobon or dobon-return offer.
struct DobonMessage {
  static constexpr std::string_view kName = "dobon";
  static constexpr bool kClear = false;
  int32_t timeLongMs = 0;
  bool declare = false;
  void WritePayload(ByteBuffer& out) const;
  friend bool operator==(const DobonMessage&, const DobonMessage&) = default;
};

struct TalkMessage {
  static constexpr std::string_view kName = "talk";
  static constexpr bool kClear = false;
  int32_t shutampId = 0;
  void WritePayload(ByteBuffer& out) const;
  friend bool operator==(const TalkMessage&, const TalkMessage&) = default;
};

struct SwitchCyalumeMessage {
  static constexpr std::string_view kName = "switchCyalume";
  static constexpr bool kClear = false;
  int32_t slot = 0;  // index into the glow-stick deck
  bool on = false;
  void WritePayload(ByteBuffer& out) const;
  friend bool operator==(const SwitchCyalumeMessage&, const SwitchCyalumeMessage&) = default;
};

// The messages without payload.
template <const char* Name>
struct EmptyMessage {
  static constexpr std::string_view kName = Name;
  static constexpr bool kClear = false;
  void WritePayload(ByteBuffer& /*out*/) const {}
};
namespace message_names {
inline constexpr char ochimodori[] = "ochimodori";
inline constexpr char serverKeepAlive[] = "serverKeepAlive";
inline constexpr char readyToBeginGame[] = "readyToBeginGame";
inline constexpr char readyToReceiveDealCard[] = "readyToReceiveDealCard";
inline constexpr char takeCard[] = "takeCard";
inline constexpr char shakeCyalume[] = "shakeCyalume";
inline constexpr char pushHomeButton[] = "pushHomeButton";
}  // namespace message_names
using OchimodoriMessage = EmptyMessage<message_names::ochimodori>;
using ServerKeepAliveMessage = EmptyMessage<message_names::serverKeepAlive>;
using ReadyToBeginGameMessage = EmptyMessage<message_names::readyToBeginGame>;
using ReadyToReceiveDealCardMessage = EmptyMessage<message_names::readyToReceiveDealCard>;
using TakeCardMessage = EmptyMessage<message_names::takeCard>;
using ShakeCyalumeMessage = EmptyMessage<message_names::shakeCyalume>;
using PushHomeButtonMessage = EmptyMessage<message_names::pushHomeButton>;

// The whole message (header, name and payload) under the connection's cipher, not yet sealed.
template <class Message>
ByteBuffer BuildMessage(const StreamCipher& cipher, const Message& message) {
  ByteBuffer buffer = cipher.CreateMessageBuffer(Message::kName, Message::kClear);
  message.WritePayload(buffer);
  return buffer;
}

// Builds, enciphers as negotiated and sends the message.
template <class Message>
void SendMessage(SocketClient& client, const Message& message) {
  client.SendCommand(BuildMessage(client.cipher(), message), Message::kClear);
}

}  // namespace dobon::match
