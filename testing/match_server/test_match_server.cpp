/*
 * Prepares both sides of a match test: a player with credentials in the game server's store, and
 * an in-process match server whose backend reaches that same store through WithStore.
 */
#include "testing/match_server/test_match_server.h"

#include "app/app_config.h"
#include "testing/game_server/match_entry.h"
#include "testing/match_server/match_backend.h"

namespace dobon::testing {

// The login sends userId, token and authKey, while publicId is what the entrant looks for to find
// its seat.
MatchPlayer MakeMatchPlayer(TestGameServer& game, const std::string& name) {
  return game->WithStore([&](game_server::Store& store) {
    MatchPlayer player;
    const std::string device = store.CreateDevice("test-device", "2026-01-01 00:00:00");
    player.userId =
        store.CreateUser(device, name, "test", game->catalogue(), "2026-01-01 00:00:00");
    player.publicId = store.UserText(player.userId, "public_id");
    player.token = store.IssueToken(player.userId);
    player.authKey = game_server::IssueMatchEntry(store, player.userId);
    return player;
  });
}

match_server::MatchServer::Options TestMatchServer::QuickOptions() {
  match_server::MatchServer::Options options;
  options.fillAfter = std::chrono::milliseconds(0);
  options.computerThink = std::chrono::milliseconds(0);
  options.seed = 7;
  return options;
}

TestMatchServer::TestMatchServer(TestGameServer& game, match_server::MatchServer::Options options)
    : game_(game) {
  // Replaces whatever prefix the caller gave, so the server and TestEntrant's cipher take theirs
  // from the same configuration.
  options.streamKeyPrefix = app::AppConfig::Current().streamKeyPrefix;
  auto backend = std::make_shared<match_server::StoreMatchBackend>(
      [&game](const match_server::StoreMatchBackend::StoreCall& call) {
        game->WithStore([&](game_server::Store& store) { call(store); });
      },
      game->catalogue());
  server_ = std::make_unique<match_server::MatchServer>(std::move(options), std::move(backend));
  server_->Start();
  // Announced only after Start, when the port is known.
  game->SetMatchServer("127.0.0.1", server_->port());
}

// Withdraws the address first, so the game server stops naming a match server that is about to go.
TestMatchServer::~TestMatchServer() {
  game_->SetMatchServer("", 0);
  server_.reset();
}

}  // namespace dobon::testing
