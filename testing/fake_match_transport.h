#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "match/frame_assembler.h"
#include "match/match_transport.h"

namespace dobon::testing {

// A match transport that a test scripts: it records what the client connects to and sends, and
// the test pushes the events the client will drain on its next update. Received bytes go
// through the same frame cutting as the real transport, so tests can split reads freely.
class FakeMatchTransport : public match::MatchTransport {
 public:
  bool Connect(const std::string& host, int port) override;
  void Send(std::vector<std::uint8_t> frame) override;
  void Close() override;
  std::vector<match::TransportEvent> Drain() override;
  std::uint64_t Generation() const override { return generation_; }

  // What the next Connect answers.
  void set_connect_result(bool ok) { connect_result_ = ok; }

  void PushConnected();
  void PushConnectFailed();
  void PushDisconnected(match::SocketDisconnectType reason);
  // One read of raw bytes from the peer.
  void PushBytes(std::span<const std::uint8_t> bytes);

  bool open() const { return open_; }
  const std::vector<std::pair<std::string, int>>& connects() const { return connects_; }
  // Every frame sent, as written on the wire.
  const std::vector<std::vector<std::uint8_t>>& sent() const { return sent_; }
  int close_count() const { return close_count_; }

 private:
  void Push(match::TransportEvent::Kind kind,
            match::SocketDisconnectType reason = match::SocketDisconnectType::Unknown);

  bool connect_result_ = true;
  bool open_ = false;
  std::uint64_t generation_ = 0;
  match::FrameAssembler assembler_;
  std::vector<match::TransportEvent> events_;
  std::vector<std::pair<std::string, int>> connects_;
  std::vector<std::vector<std::uint8_t>> sent_;
  int close_count_ = 0;
};

}  // namespace dobon::testing
