/*
 * Stands in for a network connection under a test's control. The Push methods queue events in
 * order and Drain hands them over, while Connect and Close raise the generation and drop events
 * not yet drained.
 */
#include "testing/fake_match_transport.h"

namespace dobon::testing {

using match::TransportEvent;

bool FakeMatchTransport::Connect(const std::string& host, int port) {
  ++generation_;
  events_.clear();
  // A fresh assembler keeps half a frame of the previous connection from being joined to the new
  // one's bytes.
  assembler_ = match::FrameAssembler();
  connects_.emplace_back(host, port);
  open_ = connect_result_;
  return connect_result_;
}

void FakeMatchTransport::Send(std::vector<std::uint8_t> frame) {
  // Frames sent while closed are dropped and do not appear in sent().
  if (open_) sent_.push_back(std::move(frame));
}

void FakeMatchTransport::Close() {
  ++generation_;
  ++close_count_;
  events_.clear();
  open_ = false;
}

std::vector<TransportEvent> FakeMatchTransport::Drain() {
  return std::exchange(events_, {});
}

void FakeMatchTransport::Push(TransportEvent::Kind kind, match::SocketDisconnectType reason) {
  events_.push_back(TransportEvent{kind, {}, reason});
}

void FakeMatchTransport::PushConnected() {
  Push(TransportEvent::Kind::kConnected);
}

void FakeMatchTransport::PushConnectFailed() {
  open_ = false;
  Push(TransportEvent::Kind::kConnectFailed);
}

void FakeMatchTransport::PushDisconnected(match::SocketDisconnectType reason) {
  open_ = false;
  Push(TransportEvent::Kind::kDisconnected, reason);
}

void FakeMatchTransport::PushBytes(std::span<const std::uint8_t> bytes) {
  std::vector<match::ByteBuffer> frames;
  // Frames completed before the stream broke are still queued, ahead of the kBrokenStream event.
  bool framed = assembler_.Append(bytes, frames);
  for (match::ByteBuffer& frame : frames) {
    events_.push_back(TransportEvent{TransportEvent::Kind::kMessage, std::move(frame), {}});
  }
  if (!framed) {
    open_ = false;
    Push(TransportEvent::Kind::kBrokenStream);
  }
}

}  // namespace dobon::testing
