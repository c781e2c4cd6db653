#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "match/recycled_storage.h"

namespace dobon::match {

class ByteBuffer;
class GameController;

// Base of every match message object. Notices built in memory by the single-play server and
// notices read from the match connection share these classes, and their recycled storage.
class Command : public Recycled {
 public:
  virtual ~Command() = default;

  // Fills the object from a message payload; false when the payload is short or carries a value
  // out of range. Message classes read from the connection override it.
  virtual bool ParseMessage(ByteBuffer& /*buffer*/) { return false; }
  // Applies the message to the controller; most messages do nothing here.
  virtual void Execute(GameController& /*controller*/) {}
  virtual std::string Dump() const { return {}; }
  // The message's name on the match connection, e.g. "noticeDealCard".
  virtual std::string_view MessageName() const = 0;
  // Whether the fields hold values the controller can apply (seats 0 to 3, suits 1 to 4, the
  // 52 card ids). A parser calls it after reading the fields.
  virtual bool IsValid() const { return true; }
  virtual bool IsSequenced() const { return false; }
};

// A sequenced notice: read from the connection it starts with an i16 sequence index; notices
// built in memory keep index 0.
class NoticeCommand : public Command {
 public:
  int16_t commandIndex = 0;
  int16_t CommandIndex() const { return commandIndex; }
  bool IsSequenced() const override { return true; }
};

}  // namespace dobon::match
