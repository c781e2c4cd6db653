#pragma once

// The reference game server as a program of its own (dobon-server) on a fresh data folder, a
// throw-away CA's certificate and a free loopback port: for tests that kill it (SIGKILL) in the
// middle of a request and start it again on the same folder and port, as a crash and a restart
// of the real program would.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_config.h"
#include "testing/test_certificates.h"

namespace dobon::engine {
class WebBackend;
}

namespace dobon::testing {

class GameServerProcess {
 public:
  // Starts the program; a failure fails the test (see running()).
  GameServerProcess();
  ~GameServerProcess();
  GameServerProcess(const GameServerProcess&) = delete;
  GameServerProcess& operator=(const GameServerProcess&) = delete;

  bool running() const { return pid_ > 0; }
  // SIGKILL, and the wait for its end.
  void Kill();
  // Starts the program again on the same folder and port, with `options` of the program
  // ("--late", "login:30000"), and waits until it serves; false (with a test failure) when it
  // does not. Its log of commands is on (see Said).
  bool Start(const std::vector<std::string>& options = {});
  // Waits up to `seconds` of real time for a line of the program's output that starts with
  // `line` ("login " once it has done a login); whether one came.
  bool Said(std::string_view line, double seconds = 30.0);

  const std::filesystem::path& dataDir() const { return dataDir_; }
  // A configuration like `config` that names this server and trusts its CA.
  app::AppConfig ConfigFor(app::AppConfig config) const;
  // A real web backend (curl, certificates checked) that trusts this server's CA.
  std::shared_ptr<engine::WebBackend> MakeWebBackend() const;

 private:
  // The first such line, whole; none when none came in time.
  std::optional<std::string> LineStartingWith(std::string_view line, double seconds = 30.0);

  TestCertificates certificates_;
  std::filesystem::path dataDir_;
  int port_ = 0;  // 0 until the first start has chosen one
  pid_t pid_ = -1;
  int output_ = -1;   // the program's standard output
  std::string said_;  // what it wrote since it started, not yet matched by Said
};

}  // namespace dobon::testing
