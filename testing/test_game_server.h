#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app_config.h"
#include "testing/game_server/game_server.h"
#include "testing/test_certificates.h"

namespace dobon::engine {
class WebBackend;
}

namespace dobon::testing {

// The reference game server for one test: a fresh data folder, certificates of a throw-away
// CA, the test configuration's cipher, a free loopback port. UseAsGameServer points the app's
// configuration at it and trusts its CA.
class TestGameServer {
 public:
  TestGameServer();
  // One whose deals, transaction ids and draws follow `seed`, for a test that needs the same
  // match on every run.
  explicit TestGameServer(std::uint64_t seed);
  // One that serves the catalogue in `catalogueDir` instead of the repository's.
  TestGameServer(std::uint64_t seed, std::filesystem::path catalogueDir);
  ~TestGameServer();
  TestGameServer(const TestGameServer&) = delete;
  TestGameServer& operator=(const TestGameServer&) = delete;

  game_server::GameServer& server() { return *server_; }
  game_server::GameServer* operator->() { return server_.get(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  const std::filesystem::path& caFile() const { return certificates_.caFile(); }
  // "127.0.0.1:<port>"
  std::string Host() const { return server_->Host(); }

  // Stops the server and starts a new one on the same data folder and port, as a restart of
  // the program would.
  void Restart();
  // Lets the first login of a day grant the day's login bonus (off by default, so that a
  // test's balances and home page stay as the starter kit left them); restarts the server.
  void EnableLoginBonus();
  // Moves the server's clock on (a day later for the day's login bonus); it starts at the
  // system's time.
  void AdvanceClock(std::chrono::seconds by);

  // Installs the test configuration with this server as the game server and its CA as the
  // one to trust, and a real web backend (curl, certificates checked) that trusts it.
  void UseAsGameServer();
  // A configuration like `config` that names this server and trusts its CA.
  app::AppConfig ConfigFor(app::AppConfig config) const;
  // A real web backend (curl, certificates checked) that trusts this server's CA.
  std::shared_ptr<engine::WebBackend> MakeWebBackend() const;

 private:
  game_server::GameServer::Options Options(int port) const;

  TestCertificates certificates_;
  std::filesystem::path dataDir_;
  std::uint64_t seed_ = 0;
  std::filesystem::path catalogueDir_;
  bool loginBonus_ = false;
  // Read by the server's threads while the test moves it.
  std::shared_ptr<std::atomic<std::int64_t>> clockOffset_ =
      std::make_shared<std::atomic<std::int64_t>>(0);
  std::unique_ptr<game_server::GameServer> server_;
  std::shared_ptr<engine::WebBackend> backend_;
};

}  // namespace dobon::testing
