#pragma once

// Test support: an entrant of an online match played by the test, over loopback TCP with the
// client's own message codec and stream cipher. It authenticates, asks for matching, and on
// its own thread plays each turn with a playable card (or draws, then passes), chooses a suit
// after an eight, always declares dobon when offered and sends a stamp on its first turn.

#include <array>
#include <atomic>
#include <boost/json.hpp>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "match/byte_buffer.h"
#include "match/command.h"
#include "match/dobon_logic.h"
#include "match/fixed_list.h"
#include "match/random_source.h"
#include "match/stream_cipher.h"
#include "testing/match_server/test_match_server.h"

namespace dobon::testing {

class TestEntrant {
 public:
  TestEntrant(int port, MatchPlayer player, std::uint64_t seed = 1);
  ~TestEntrant();
  TestEntrant(const TestEntrant&) = delete;
  TestEntrant& operator=(const TestEntrant&) = delete;

  // Connects and starts playing on its own thread; false when it cannot connect.
  bool Start();
  // Waits for the end of its match (the result notice, an error or a closed connection).
  bool WaitForEnd(std::chrono::milliseconds timeout);

  // Asks for the snapshot of a running match after authenticating, instead of matching.
  bool rejoin = false;
  // The deck support total its matching message names, in tenths of a percent.
  std::int32_t totalPctg = 0;
  // Runs on the entrant's thread with each notice before the entrant handles it, until it gives
  // true; a test sends what a misbehaving client would with SendRaw.
  std::function<bool(TestEntrant&, const match::Command& notice)> misbehave;
  // One message with any payload, under the connection's cipher (from the entrant's thread).
  void SendRaw(std::string_view name, std::span<const std::uint8_t> payload);
  const match::CardList& hand() const { return hand_; }
  int seat() const { return outcome_.seat; }

  // What it saw; read after the end.
  struct Outcome {
    bool ended = false;
    int seat = -1;
    std::optional<boost::json::object> result;
    std::vector<std::string> errors;  // error notices' texts and broken messages
    int moves = 0;
    int stampsSent = 0;
    int stampsReceived = 0;
    int notices = 0;
    // Each seat's support percentage and goods as the matching notice gave them.
    std::array<float, 4> support{};
    std::array<std::vector<int32_t>, 4> goods;
  };
  Outcome outcome() const;

 private:
  void Run();
  void Handle(const std::string& name, match::ByteBuffer& payload);
  void Act();
  void Write(const match::ByteBuffer& buffer);
  template <class Message>
  void Send(const Message& message);
  bool Mine(int32_t seat) const { return seat == outcome_.seat; }

  int port_;
  MatchPlayer player_;
  match::RandomSource random_;
  match::StreamCipher cipher_;
  int fd_ = -1;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;  // guards outcome_
  Outcome outcome_;

  match::CardList hand_;
  match::FieldView field_;
  std::vector<int32_t> stamps_;
  bool took_ = false;
  bool stamped_ = false;
};

}  // namespace dobon::testing
