#pragma once

// The reference servers as programs of their own (dobon-server, dobon-match-server), for tests
// that kill them (SIGKILL) in the middle of a request and start them again on the same data
// folder and port, as a crash and a restart of the real programs would. Loopback only.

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

// One run of a server program at a time, with its standard output read by the test.
class ServerProgram {
 public:
  // `serving`: the start of the line by which the program says it listens, followed by its port.
  ServerProgram(std::string program, std::string serving);
  ~ServerProgram();
  ServerProgram(const ServerProgram&) = delete;
  ServerProgram& operator=(const ServerProgram&) = delete;

  bool running() const { return pid_ > 0; }
  int port() const { return port_; }
  // SIGKILL, and the wait for its end.
  void Kill();
  // Starts the program with `args` (after a kill of the run before) and waits until it says
  // it listens; false (with a test failure) when it does not.
  bool Start(const std::vector<std::string>& args);
  // Waits up to `seconds` of real time for a line of the program's output that starts with
  // `line`; whether one came.
  bool Said(std::string_view line, double seconds = 30.0);

 private:
  // The first such line, whole; none when none came in time.
  std::optional<std::string> LineStartingWith(std::string_view line, double seconds);

  std::string program_;
  std::string serving_;
  int port_ = 0;
  pid_t pid_ = -1;
  int output_ = -1;   // the program's standard output
  std::string said_;  // what it wrote since it started, not yet passed by Said
};

// dobon-server on a fresh data folder, a throw-away CA's certificate and a free port.
class GameServerProcess {
 public:
  // Starts the program; a failure fails the test (see running()).
  GameServerProcess();
  ~GameServerProcess();
  GameServerProcess(const GameServerProcess&) = delete;
  GameServerProcess& operator=(const GameServerProcess&) = delete;

  bool running() const { return program_.running(); }
  void Kill() { program_.Kill(); }
  // Starts the program again on the same folder and port, with `options` of the program
  // ("--late", "login:30000"). Its log of commands is on: Said("login ") waits for a login.
  bool Start(const std::vector<std::string>& options = {});
  bool Said(std::string_view line, double seconds = 30.0) { return program_.Said(line, seconds); }

  const std::filesystem::path& dataDir() const { return dataDir_; }
  // A configuration like `config` that names this server and trusts its CA.
  app::AppConfig ConfigFor(app::AppConfig config) const;
  // A real web backend (curl, certificates checked) that trusts this server's CA.
  std::shared_ptr<engine::WebBackend> MakeWebBackend() const;

 private:
  TestCertificates certificates_;
  std::filesystem::path dataDir_;
  ServerProgram program_;
};

// dobon-match-server on a game server's data folder (it shares the game server's store), with
// its log on.
class MatchServerProcess {
 public:
  // Starts the program with `options` ("--fill-after-ms", "0"); see running().
  MatchServerProcess(std::filesystem::path gameDataDir, std::vector<std::string> options);
  bool running() const { return program_.running(); }
  int port() const { return program_.port(); }
  void Kill() { program_.Kill(); }
  // Again on the same port, with the same options.
  bool Start();
  bool Said(std::string_view line, double seconds = 30.0) { return program_.Said(line, seconds); }

 private:
  std::filesystem::path dataDir_;
  std::vector<std::string> options_;
  ServerProgram program_;
};

}  // namespace dobon::testing
