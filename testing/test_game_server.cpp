/*
 * Runs the game server inside the test process and connects the app to it. Options gathers what a
 * server needs from the test configuration and this object's fields, so each new server is built
 * from their current state. The folder, certificates, seed and clock offset outlive a single
 * server, which is how a restart carries on from the last one.
 */
#include "testing/test_game_server.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/app_config.h"
#include "engine/web_backend.h"
#include "engine/web_curl_backend.h"
#include "testing/test_config.h"

namespace dobon::testing {

TestGameServer::TestGameServer() : TestGameServer(0) {}

TestGameServer::TestGameServer(std::uint64_t seed) : TestGameServer(seed, {}) {}

TestGameServer::TestGameServer(std::uint64_t seed, std::filesystem::path catalogueDir)
    : seed_(seed), catalogueDir_(std::move(catalogueDir)) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "dobon-server-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a temporary folder";
  }
  dataDir_ = pattern;
  server_ = std::make_unique<game_server::GameServer>(Options(0));
  server_->Start();
}

TestGameServer::~TestGameServer() {
  // Uninstalled only while it is still the current one; a backend that someone installed later
  // stays.
  if (backend_ && engine::WebBackend::Current() == backend_) engine::WebBackend::Install(nullptr);
  backend_.reset();
  // The server goes before the folder it works in.
  server_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

game_server::GameServer::Options TestGameServer::Options(int port) const {
  UseTestConfig();
  const app::AppConfig& config = app::AppConfig::Current();
  game_server::GameServer::Options options;
  options.dataDir = dataDir_;
  options.catalogueDir = catalogueDir_;
  options.port = port;
  options.seed = seed_;
  options.certificatePem = certificates_.ServerCertificatePem();
  options.keyPem = certificates_.ServerKeyPem();
  options.passPhrase = config.passPhraseServer;
  options.cipherIv = config.cipherIv;
  options.loginBonus = loginBonus_;
  // The callback shares ownership of the offset, so AdvanceClock reaches a running server and the
  // shift survives a restart. Moves add up: two of 86400 seconds put the clock 172800 seconds
  // ahead.
  options.now = [offset = clockOffset_] {
    return std::chrono::system_clock::now() + std::chrono::seconds(offset->load());
  };
  return options;
}

void TestGameServer::EnableLoginBonus() {
  // The flag is read when a server is built, hence the restart.
  loginBonus_ = true;
  Restart();
}

void TestGameServer::AdvanceClock(std::chrono::seconds by) {
  clockOffset_->fetch_add(by.count());
}

void TestGameServer::Restart() {
  // Read first, as the old server must be destroyed, and its port freed, before the new one can
  // listen there.
  const int port = server_->port();
  server_.reset();
  server_ = std::make_unique<game_server::GameServer>(Options(port));
  server_->Start();
}

void TestGameServer::UseAsGameServer() {
  UseTestConfig();
  app::AppConfig::Install(ConfigFor(app::AppConfig::Current()));
  // Kept so that the destructor can tell whether the installed backend is this one.
  backend_ = MakeWebBackend();
  engine::WebBackend::Install(backend_);
}

app::AppConfig TestGameServer::ConfigFor(app::AppConfig config) const {
  config.gameServerHost = Host();
  config.caFile = caFile().string();
  config.textHost = Host() + "/text";
  return config;
}

std::shared_ptr<engine::WebBackend> TestGameServer::MakeWebBackend() const {
  return std::make_shared<engine::CurlWebBackend>(
      engine::CurlWebBackend::Options{caFile().string()});
}

}  // namespace dobon::testing
