#pragma once

#include <memory>

#include "match/match_transport.h"

namespace dobon::match {

// The match connection over Boost.Asio. One io thread owns the socket: connect, reads, writes
// and the close all run there; the main thread only posts to it and drains the event queue.
// Each connection's state is shared by its pending completions, so a close or the destruction
// of the transport while a completion runs is harmless, and events of a replaced connection
// are dropped by their generation.
class AsioMatchTransport : public MatchTransport {
 public:
  AsioMatchTransport();
  ~AsioMatchTransport() override;
  AsioMatchTransport(const AsioMatchTransport&) = delete;
  AsioMatchTransport& operator=(const AsioMatchTransport&) = delete;

  bool Connect(const std::string& host, int port) override;
  void Send(std::vector<std::uint8_t> frame) override;
  void Close() override;
  std::vector<TransportEvent> Drain() override;
  std::uint64_t Generation() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dobon::match
