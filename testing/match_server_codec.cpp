/*
 * Plays the server's side of the match protocol in tests: it writes the notice bodies a client
 * parses and reads back the messages a client sends. The bodies carry no field tags, so the order
 * and width of each write or read are the format itself, and moving one shifts everything after
 * it. Reads run inside Guarded, which reports bad input as false. The remaining helpers build
 * snapshots, enciphered results, and fixed keys and ciphers.
 */
#include "testing/match_server_codec.h"

#include <algorithm>
#include <boost/json/serialize.hpp>
#include <cmath>
#include <exception>
#include <numeric>
#include <sstream>

#include "app/app_config.h"
#include "app/rijndael_crypt.h"

namespace dobon::testing {
namespace {

using match::ByteBuffer;

// Comes first in the notices that carry a command index; the talk, cyalume, matching and error
// bodies go without one.
void WriteIndex(ByteBuffer& out, const match::NoticeCommand& n) {
  out.WriteShort(n.commandIndex);
}
// The length counts bytes, not characters, so multi-byte text gives a larger number than its
// visible length.
void WriteText16(ByteBuffer& out, std::string_view text) {
  out.WriteShort(static_cast<int>(text.size()));
  out.WriteBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}
template <class List>
void WriteSeats(ByteBuffer& out, const List& seats) {
  out.WriteByte(static_cast<int>(seats.size()));
  for (int32_t seat : seats) out.WriteByte(seat);
}
template <class List>
void WriteInts8(ByteBuffer& out, const List& values) {
  out.WriteByte(static_cast<int>(values.size()));
  for (int32_t v : values) out.WriteInt(v);
}

template <class Body>
bool Guarded(Body&& body) {
  try {
    body();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void WriteNotice(ByteBuffer& out, const match::NoticeDealCard& n) {
  WriteIndex(out, n);
  // The number of hands is not written, so the reader has to know it; each hand's own count is a
  // full int here, not a byte.
  for (const match::CardList& hand : n.deck) {
    out.WriteInt(static_cast<int32_t>(hand.size()));
    for (int32_t card : hand) out.WriteInt(card);
  }
  out.WriteByte(n.remainStack);
  out.WriteByte(n.currentPlayerIndex);
}
void WriteNotice(ByteBuffer& out, const match::NoticeTurnPlayer& n) {
  WriteIndex(out, n);
  out.WriteByte(n.who);
}
void WriteNotice(ByteBuffer& out, const match::NoticeTakeCard& n) {
  WriteIndex(out, n);
  out.WriteByte(n.who);
  // This zero and the two after the card list are constant fields of the layout; dropping one
  // would misplace what the reader takes next.
  out.WriteByte(0);
  WriteInts8(out, n.cardList);
  out.WriteByte(0);
  out.WriteByte(0);
}
void WriteNotice(ByteBuffer& out, const match::NoticeDropCard& n) {
  WriteIndex(out, n);
  out.WriteByte(n.who);
  out.WriteByte(n.remain);
  out.WriteInt(n.cardId);
  WriteSeats(out, n.canDobonPlayers);
}
void WriteNotice(ByteBuffer& out, const match::NoticePassTurn& n) {
  WriteIndex(out, n);
  out.WriteByte(n.who);
}
void WriteNotice(ByteBuffer& out, const match::NoticeDoSelectSuit& n) {
  WriteIndex(out, n);
  out.WriteByte(n.who);
}
void WriteNotice(ByteBuffer& out, const match::NoticeSelectWild& n) {
  WriteIndex(out, n);
  out.WriteByte(n.who);
  out.WriteByte(n.suit);
}
void WriteNotice(ByteBuffer& out, const match::NoticeBurst& n) {
  WriteIndex(out, n);
  out.WriteByte(n.who);
}
void WriteNotice(ByteBuffer& out, const match::NoticeDobon& n) {
  WriteIndex(out, n);
  WriteSeats(out, n.doDobonPlayerList);
  WriteSeats(out, n.canDobonReturnPlayerList);
}
void WriteNotice(ByteBuffer& out, const match::NoticeGameResult& n) {
  WriteIndex(out, n);
  // With no result the text is still written, as a zero length, so the field is present either
  // way.
  WriteText16(out, n.resultJson ? EncipherGameResult(boost::json::serialize(*n.resultJson)) : "");
}
// The body is empty, without even a command index.
void WriteNotice(ByteBuffer& /*out*/, const match::NoticeBeginGame& /*n*/) {}
void WriteNotice(ByteBuffer& out, const match::NoticeTalk& n) {
  out.WriteByte(n.who);
  out.WriteInt(n.shutampId);
}
void WriteNotice(ByteBuffer& out, const match::NoticeShakeCyalume& n) {
  out.WriteByte(n.who);
  WriteInts8(out, n.cyalumeIdList);
}
void WriteNotice(ByteBuffer& out, const match::noticeMatching& n) {
  out.WriteByte(n.count);
  out.WriteByte(n.max);
}
void WriteNotice(ByteBuffer& out, const match::NoticeError& n) {
  out.WriteByte(n.resultType);
  out.WriteInt(n.resultCode);
  out.WriteByte(n.sceneType);
  out.WriteString(n.dialogMsg);
}
void WriteNotice(ByteBuffer& out, const match::NoticeMatchingComplete& n, bool withTail) {
  // The members go out without a count, so the reader relies on a fixed number of them.
  for (const auto& m : n.memberInfoList) {
    out.WriteString(m.userId);
    out.WriteInt(m.cardId);
    out.WriteInt(m.iconId);
    out.WriteInt(m.iconLv);
    out.WriteInt(m.syogoId);
    out.WriteInt(m.syogoCnt);
    out.WriteInt(m.playerRank);
    out.WriteInt(m.userType);
    out.WriteString(m.playerName);
    // Sent in tenths: 12.3 becomes 123. Rounding matters because the float product can land just
    // below the whole number, and a plain cast would then give 122.
    out.WriteInt(static_cast<int32_t>(std::lround(m.issuiRyoku * 10.0f)));
    WriteInts8(out, m.goodsIdList);
  }
  WriteInts8(out, n.shutampList);
  out.WriteByte(n.isBonusTime ? 1 : 0);
  out.WriteByte(n.basicEventType);
  out.WriteInt(n.guideMemberId);
  // Without the tail the body ends after guideMemberId, which gives the shorter form of the
  // notice.
  if (!withTail) return;
  out.WriteByte(0);
  out.WriteByte(static_cast<int>(n.cyalumeDeck.size()));
  for (const auto& c : n.cyalumeDeck) {
    out.WriteInt(c.cyalumeId);
    out.WriteInt(c.cyalumeCnt);
  }
}

std::string EncipherGameResult(std::string_view json) {
  app::RijndaelCrypt crypt(app::AppConfig::Current().passPhraseServer);
  // A failed encryption becomes an empty string instead of an error, so the caller sees no
  // exception from the missing value.
  return crypt.Encrypt(json).value_or("");
}

void WriteSnapshot(ByteBuffer& out, std::span<const SnapshotEntry> entries,
                   const SnapshotTail& tail, bool withCyalume) {
  out.WriteShort(static_cast<int>(entries.size()));
  for (const SnapshotEntry& e : entries) {
    out.WriteString(e.name);
    // The length ahead of the payload lets a reader cut out an entry without knowing its command.
    out.WriteInt(static_cast<int32_t>(e.payload.size()));
    out.WriteBytes(e.payload);
  }
  out.WriteShort(tail.timeLongMs);
  out.WriteShort(0);
  out.WriteShort(0);
  // The short form stops after the three shorts; the long form adds three lists, each with its own
  // one-byte count.
  if (!withCyalume) return;
  out.WriteByte(static_cast<int>(tail.cyalumeStates.size()));
  for (std::uint8_t s : tail.cyalumeStates) out.WriteByte(s);
  out.WriteByte(static_cast<int>(tail.cyalumeStocks.size()));
  for (const auto& c : tail.cyalumeStocks) {
    out.WriteInt(c.cyalumeId);
    out.WriteInt(c.cyalumeCnt);
  }
  out.WriteByte(static_cast<int>(tail.cyalumeActive.size()));
  for (std::uint8_t a : tail.cyalumeActive) out.WriteByte(a);
}

ByteBuffer Received(std::span<const std::uint8_t> frame) {
  // Skips the first four bytes of the frame. The min covers short input: a 3-byte frame gives an
  // empty buffer, where subspan(4) would be undefined.
  return ByteBuffer(frame.subspan(std::min<std::size_t>(4, frame.size())));
}

// Reads hex numbers separated by whitespace: "0a ff" gives 10 and 255. Reading stops at the first
// token that isn't hex, and a larger value keeps its low eight bits, so "1ff" gives 255.
std::vector<std::uint8_t> HexBytes(std::string_view text) {
  std::vector<std::uint8_t> out;
  std::istringstream in{std::string(text)};
  // An unsigned, because extracting into a uint8_t would read one character instead of a number.
  unsigned v = 0;
  while (in >> std::hex >> v) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

std::vector<std::uint8_t> TestStreamKey() {
  std::vector<std::uint8_t> key(16);
  // Fills the key with 0xA0, 0xA1 and so on up to 0xAF, so tests can expect the same bytes each
  // time.
  std::iota(key.begin(), key.end(), std::uint8_t{0xA0});
  return key;
}

match::StreamCipher TestCipher(match::SocketSecurityLevel level) {
  match::StreamCipher cipher;
  // For level none the cipher is returned as constructed, with no key installed.
  if (level != match::SocketSecurityLevel::none) {
    cipher.Install(level, match::SocketSecurityType::MD5, TestStreamKey());
  }
  return cipher;
}

bool ReadClientMessage(ByteBuffer& in, match::AuthenticateMessage& m) {
  return Guarded([&] {
    m.userId = in.ReadInt();
    m.deviceKey = in.ReadString8();
    m.multiToken = in.ReadString8();
    m.appVer = in.ReadString8();
    m.multiAuthKey = in.ReadInt();
  });
}
bool ReadClientMessage(ByteBuffer& in, match::MatchingMessage& m) {
  return Guarded([&] {
    m.coinUpTicketId = in.ReadInt();
    m.cardExpUpTicketId = in.ReadInt();
    m.useHeartCnt = in.ReadByte();
    m.stampDeckId = in.ReadInt();
    m.cyalumeDeckId = in.ReadInt();
    m.cardDeckId = in.ReadInt();
    // Thrown inside Guarded, so a nonzero value here makes the whole read return false, with the
    // earlier fields already filled in.
    if (in.ReadInt() != 0) throw match::ReadFailure("seventh field is not 0");
    m.enableGBT = in.ReadByte() == 1;
    m.totalPctg = in.ReadInt();
  });
}
bool ReadClientMessage(ByteBuffer& in, match::ClientKeepAliveMessage& m) {
  return Guarded([&] { m.time = in.ReadString8(); });
}
bool ReadClientMessage(ByteBuffer& in, match::DropCardMessage& m) {
  return Guarded([&] {
    m.cardId = in.ReadInt();
    m.timeLongMs = in.ReadInt();
  });
}
bool ReadClientMessage(ByteBuffer& in, match::PassTurnMessage& m) {
  return Guarded([&] { m.timeLongMs = in.ReadInt(); });
}
bool ReadClientMessage(ByteBuffer& in, match::SelectWildMessage& m) {
  return Guarded([&] {
    m.suit = in.ReadByte();
    m.timeLongMs = in.ReadInt();
  });
}
bool ReadClientMessage(ByteBuffer& in, match::DobonMessage& m) {
  return Guarded([&] {
    m.timeLongMs = in.ReadInt();
    // Only a byte of 1 counts as true; 2, for example, reads as not declaring. The other flags
    // here are read the same way.
    m.declare = in.ReadByte() == 1;
  });
}
bool ReadClientMessage(ByteBuffer& in, match::TalkMessage& m) {
  return Guarded([&] { m.shutampId = in.ReadInt(); });
}
bool ReadClientMessage(ByteBuffer& in, match::SwitchCyalumeMessage& m) {
  return Guarded([&] {
    m.slot = in.ReadByte();
    m.on = in.ReadByte() == 1;
  });
}

}  // namespace dobon::testing
