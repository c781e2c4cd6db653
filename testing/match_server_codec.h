#pragma once

// The match server's side of the message catalogue, for test peers: writers of every server
// message from the notice objects, and readers of every client message into its struct.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "match/byte_buffer.h"
#include "match/match_messages.h"
#include "match/notices.h"
#include "match/stream_cipher.h"

namespace dobon::testing {

// Sequenced notices are written with their commandIndex first.
void WriteNotice(match::ByteBuffer& out, const match::NoticeDealCard& n);
void WriteNotice(match::ByteBuffer& out, const match::NoticeTurnPlayer& n);
void WriteNotice(match::ByteBuffer& out, const match::NoticeTakeCard& n);
void WriteNotice(match::ByteBuffer& out, const match::NoticeDropCard& n);
void WriteNotice(match::ByteBuffer& out, const match::NoticePassTurn& n);
void WriteNotice(match::ByteBuffer& out, const match::NoticeDoSelectSuit& n);
void WriteNotice(match::ByteBuffer& out, const match::NoticeSelectWild& n);
void WriteNotice(match::ByteBuffer& out, const match::NoticeBurst& n);
void WriteNotice(match::ByteBuffer& out, const match::NoticeDobon& n);
// The record's JSON is enciphered with pass phrase 1; none writes an empty text.
void WriteNotice(match::ByteBuffer& out, const match::NoticeGameResult& n);
void WriteNotice(match::ByteBuffer& out, const match::NoticeBeginGame& n);
void WriteNotice(match::ByteBuffer& out, const match::NoticeTalk& n);
void WriteNotice(match::ByteBuffer& out, const match::NoticeShakeCyalume& n);
void WriteNotice(match::ByteBuffer& out, const match::noticeMatching& n);
void WriteNotice(match::ByteBuffer& out, const match::NoticeError& n);
// With `withTail`, the discarded integers (none) and the glow-stick deck follow.
void WriteNotice(match::ByteBuffer& out, const match::NoticeMatchingComplete& n,
                 bool withTail = true);

// The JSON text of a result record enciphered as the server sends it.
std::string EncipherGameResult(std::string_view json);

// One embedded message of a rejoin snapshot.
struct SnapshotEntry {
  std::string name;
  std::vector<std::uint8_t> payload;
};
// The payload of a message, written by `write` into a fresh buffer.
template <class Write>
std::vector<std::uint8_t> PayloadOf(Write&& write) {
  match::ByteBuffer buffer;
  write(buffer);
  auto content = buffer.Content();
  return {content.begin(), content.end()};
}
struct SnapshotTail {
  int16_t timeLongMs = 0;
  std::vector<std::uint8_t> cyalumeStates;              // written only with a glow-stick deck
  std::vector<match::Game::CyalumeInfo> cyalumeStocks;  // id and count
  std::vector<std::uint8_t> cyalumeActive;
};
void WriteSnapshot(match::ByteBuffer& out, std::span<const SnapshotEntry> entries,
                   const SnapshotTail& tail, bool withCyalume);

// A whole frame as the server sends it under `cipher`: length, marker, name and payload.
template <class Write>
std::vector<std::uint8_t> ServerFrame(const match::StreamCipher& cipher, std::string_view name,
                                      Write&& write) {
  match::ByteBuffer buffer = cipher.CreateMessageBuffer(name, false);
  write(buffer);
  cipher.Seal(buffer, false);
  auto content = buffer.Content();
  return {content.begin(), content.end()};
}

// A received frame without its length field, as the connection hands it on.
match::ByteBuffer Received(std::span<const std::uint8_t> frame);

// "00 0A FF" as bytes.
std::vector<std::uint8_t> HexBytes(std::string_view text);
// The stream key of the byte-level tests: A0 A1 ... AF.
std::vector<std::uint8_t> TestStreamKey();
// A cipher with the test key in force at `level` (none: plain).
match::StreamCipher TestCipher(match::SocketSecurityLevel level);

// Readers of the client's payloads; false when short.
bool ReadClientMessage(match::ByteBuffer& in, match::AuthenticateMessage& m);
bool ReadClientMessage(match::ByteBuffer& in, match::MatchingMessage& m);
bool ReadClientMessage(match::ByteBuffer& in, match::ClientKeepAliveMessage& m);
bool ReadClientMessage(match::ByteBuffer& in, match::DropCardMessage& m);
bool ReadClientMessage(match::ByteBuffer& in, match::PassTurnMessage& m);
bool ReadClientMessage(match::ByteBuffer& in, match::SelectWildMessage& m);
bool ReadClientMessage(match::ByteBuffer& in, match::DobonMessage& m);
bool ReadClientMessage(match::ByteBuffer& in, match::TalkMessage& m);
bool ReadClientMessage(match::ByteBuffer& in, match::SwitchCyalumeMessage& m);
template <const char* Name>
bool ReadClientMessage(match::ByteBuffer& /*in*/, match::EmptyMessage<Name>& /*m*/) {
  return true;
}

}  // namespace dobon::testing
