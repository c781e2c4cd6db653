#pragma once

// Readers of every message the match server sends. Each takes the payload (the buffer's
// read_pointer just past the name, as SocketClient::GetCommand leaves it) and never throws:
// a short payload, a count beyond what remains or beyond its bound, and a seat, suit or card
// id out of range all report the message as broken.

#include <memory>
#include <optional>
#include <string_view>

#include "match/byte_buffer.h"
#include "match/notices.h"

namespace dobon::match {

// What became of a message offered to ParseNoticeCommand.
struct ParsedNotice {
  enum class Outcome {
    kNotice,   // `command` is a notice for the pending list
    kDropped,  // a name that is recognised and dropped, or not known at all
    kBroken,   // the payload cannot be read or carries values out of range
  };
  Outcome outcome = Outcome::kDropped;
  std::unique_ptr<Command> command;
};

// The notices that go to the match state's pending list, by name. A result notice whose text
// does not decipher to a JSON object is still a notice, with no result record.
ParsedNotice ParseNoticeCommand(std::string_view name, ByteBuffer& payload);

// The messages the connection's listener handles itself. None (or nullptr) when broken.
std::optional<noticeMatching> ParseNoticeMatching(ByteBuffer& payload);
std::unique_ptr<NoticeMatchingComplete> ParseNoticeMatchingComplete(ByteBuffer& payload);
// The rejoin snapshot; broken as well when it lacks its matching notice.
std::shared_ptr<SuccessOchimodori> ParseSuccessOchimodori(ByteBuffer& payload);
std::optional<NoticeError> ParseNoticeError(ByteBuffer& payload);

// The result record's JSON object from the enciphered text of a result notice; none when it
// does not decipher (pass phrase 1 of the configuration) or is not a JSON object.
std::optional<boost::json::object> DecipherGameResult(std::string_view text);

}  // namespace dobon::match
