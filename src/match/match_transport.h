#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/byte_buffer.h"

namespace dobon::match {

// Why a match connection ended.
enum class SocketDisconnectType : int {
  Normal = 0,
  NotReachable = 1,
  NotConnected = 2,
  NullStream = 3,
  SockeError = 4,
  ZeroByteRecieved = 5,
  KeepAliveTimeout = 6,
  Unknown = 7,
};

// One thing the connection reports to the main thread, in arrival order.
struct TransportEvent {
  enum class Kind {
    kConnected,
    kConnectFailed,
    kMessage,       // `message`: one frame without its length field
    kDisconnected,  // `reason`; the connection is already closed
    kBrokenStream,  // a frame length outside 5..131072; the connection is already closed
  };

  Kind kind = Kind::kMessage;
  ByteBuffer message;
  SocketDisconnectType reason = SocketDisconnectType::Unknown;
};

// The TCP side of the match connection. Reading, framing and writing happen off the main
// thread; the main thread calls Drain each frame and gets every event of the current connection.
class MatchTransport {
 public:
  virtual ~MatchTransport() = default;

  // Starts an asynchronous connect, replacing any connection (whose events are dropped from
  // then on). False when the connect cannot even be started (no host, port outside 1..65535).
  virtual bool Connect(const std::string& host, int port) = 0;
  // Queues the bytes of one whole frame for writing; nothing when no connection is open. A
  // failed write ends the connection with `SockeError`.
  virtual void Send(std::vector<std::uint8_t> frame) = 0;
  // Closes the current connection; no further event of it is reported.
  virtual void Close() = 0;
  // Takes every event of the current connection, oldest first.
  virtual std::vector<TransportEvent> Drain() = 0;
  // The id of the current connection; Connect and Close move it on. Lets several owners share
  // one transport and tell whether the connection they opened is still the current one.
  virtual std::uint64_t Generation() const = 0;
};

}  // namespace dobon::match
