#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "match/stream_cipher.h"
#include "testing/match_server/match_backend.h"

namespace dobon::match_server {

// The reference match server: the peer of the app's match connection for end-to-end tests and
// local play. It listens on 127.0.0.1, admits the players the game server named (their login
// token and entry key), offers the stream cipher, puts four entrants together (computer
// entrants fill the seats left after a wait), plays the match with the single-play rules as
// the authority, relays stamps and glow sticks, answers keep-alives, sends each player the
// result record the game server computes, and gives a player who comes back the snapshot of
// the match so far. Moves that the rules do not allow are refused and logged, never applied.
//
// Everything runs on one thread of its own; the public calls are safe from any thread.
class MatchServer {
 public:
  struct Options {
    int port = 0;  // 0: a free port
    std::string streamKeyPrefix;
    // The cipher offered at authentication; level none offers nothing.
    match::SocketSecurityLevel level = match::SocketSecurityLevel::level2;
    match::SocketSecurityType digest = match::SocketSecurityType::SHA256;
    // Computer entrants fill the seats this long after the first entrant; negative: never.
    std::chrono::milliseconds fillAfter{3000};
    // How long a computer seat thinks before each move.
    std::chrono::milliseconds computerThink{800};
    std::uint64_t seed = 0;  // of the deals and the computers' choices; 0: random
    // A connection not authenticated this long after it opened is closed.
    std::chrono::milliseconds authenticateWithin{10000};
    // An authenticated connection that sends nothing this long is closed (a client probes a
    // silent connection every few seconds).
    std::chrono::milliseconds idleAfter{60000};
    // A connection whose client leaves more than this many bytes of answers unread is closed.
    std::size_t maxQueuedBytes = 1 << 20;
    // Told every refusal, every broken message and every connection closed by the server
    // (never a token or key; what a client named, quoted), at most 100 lines in 10 seconds;
    // may be empty.
    std::function<void(std::string_view)> log;
  };

  MatchServer(Options options, std::shared_ptr<MatchBackend> backend);
  ~MatchServer();
  MatchServer(const MatchServer&) = delete;
  MatchServer& operator=(const MatchServer&) = delete;

  // Throws std::runtime_error when the port cannot be listened on.
  void Start();
  void Stop();
  int port() const { return port_; }

  // Closes every connection of the player, as a dropped network would, and returns once they
  // are closed (not from the server's own thread); the match goes on and waits for the
  // player's seat.
  void DropPlayer(std::int64_t userId);
  // What was refused or broken so far, oldest first (the newest thousand lines).
  std::vector<std::string> Refusals() const;
  // Matches played to their end.
  int FinishedMatches() const;

  // The server's state, on its own thread (match_server.cpp).
  struct Impl;

 private:
  Options options_;
  std::shared_ptr<MatchBackend> backend_;
  std::shared_ptr<Impl> impl_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace dobon::match_server
