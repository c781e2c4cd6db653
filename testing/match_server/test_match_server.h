#pragma once

// Test support: the reference match server started in-process beside a TestGameServer, and
// the players a test makes on the game server to play against it.

#include <cstdint>
#include <memory>
#include <string>

#include "testing/match_server/match_server.h"
#include "testing/test_game_server.h"

namespace dobon::testing {

// A player of the game server with what the match server asks of it.
struct MatchPlayer {
  std::int64_t userId = 0;
  std::string publicId;
  std::string token;
  std::int32_t authKey = 0;
};

// Makes a player on the game server with a login token and an entry key for the match server.
MatchPlayer MakeMatchPlayer(TestGameServer& game, const std::string& name);

// The match server for one test, on a free loopback port, admitting the game server's players
// and named by its online-mode commands. The test configuration's stream key prefix; computer
// entrants fill after `fillAfter` and move at once unless the options say otherwise.
class TestMatchServer {
 public:
  explicit TestMatchServer(TestGameServer& game, match_server::MatchServer::Options options = {});
  ~TestMatchServer();
  TestMatchServer(const TestMatchServer&) = delete;
  TestMatchServer& operator=(const TestMatchServer&) = delete;

  match_server::MatchServer* operator->() { return server_.get(); }
  match_server::MatchServer& server() { return *server_; }
  int port() const { return server_->port(); }

  // Options for tests: no wait before filling, computers that move at once.
  static match_server::MatchServer::Options QuickOptions();

 private:
  TestGameServer& game_;
  std::unique_ptr<match_server::MatchServer> server_;
};

}  // namespace dobon::testing
