/*
 * Runs the servers as child processes and follows them through a pipe on their standard output. A
 * start ends the former run, forks, and waits for the line that announces the port; that port is
 * remembered and passed to later starts, so clients find a restarted server where it was. The two
 * server classes build the argument lists and ask for port 0 only while no port is known. Kills
 * leave the data folder alone, which lets a new run take up what the last one stored.
 */
#include "testing/server_programs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/web_curl_backend.h"

namespace dobon::testing {
namespace {

// The base path the program takes from the repository's configuration ("localhost:8443/dobon").
constexpr std::string_view kBasePath = "/dobon";

std::string Configuration() {
  return std::string(DOBON_SOURCE_DIR) + "/config/dev.json";
}

}  // namespace

ServerProgram::ServerProgram(std::string program, std::string serving)
    : program_(std::move(program)), serving_(std::move(serving)) {}

ServerProgram::~ServerProgram() {
  Kill();
}

// Waiting for the child after SIGKILL reaps it, so its port and files are released before a new
// run wants them. Unread output goes too, or a line of the old run could answer a wait meant for
// the new one. The port is kept.
void ServerProgram::Kill() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  if (output_ >= 0) ::close(output_);
  output_ = -1;
  said_.clear();
}

bool ServerProgram::Start(const std::vector<std::string>& args) {
  Kill();
  int out[2];
  // Close-on-exec keeps the pipe out of other programs started meanwhile; a stray copy of the
  // write end would hide this program's end of output. The dup2 copy on standard output does not
  // carry the flag.
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "cannot start " << program_;
    return false;
  }
  std::vector<std::string> all = args;
  all.insert(all.begin(), program_);
  if (port_ > 0) all.insert(all.end(), {"--port", std::to_string(port_)});
  // The pointers lead into the strings of `all`, which must not change from here on. They are
  // gathered before the fork because the child of a threaded process should not allocate memory.
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::execv(program_.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  output_ = out[0];
  if (child < 0) {
    ADD_FAILURE() << "cannot start " << program_;
    Kill();
    return false;
  }
  pid_ = child;
  // The parent has closed its write end, so a program that exits early, or an execv that fails,
  // ends this wait at once instead of after 30 seconds.
  const std::optional<std::string> line = LineStartingWith(serving_, 30.0);
  if (!line) {
    ADD_FAILURE() << program_ << " did not start: " << said_;
    Kill();
    return false;
  }
  // atoi stops at the first character that is no digit: "40123/dobon" after the prefix gives
  // 40123.
  port_ = std::atoi(line->c_str() + serving_.size());
  return true;
}

bool ServerProgram::Said(std::string_view line, double seconds) {
  return LineStartingWith(line, seconds).has_value();
}

// Output is consumed in order. With "a", "b" and "c" buffered, a wait for "b" leaves only "c", and
// a later wait for "a" needs a new line; a wait that fails consumes nothing. Buffered lines are
// searched before the deadline is looked at, so zero seconds still finds them.
std::optional<std::string> ServerProgram::LineStartingWith(std::string_view line, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    // Whole lines only; what they said is dropped up to the one that matched.
    for (std::size_t start = 0, end; (end = said_.find('\n', start)) != std::string::npos;
         start = end + 1) {
      if (std::string_view(said_).substr(start, end - start).starts_with(line)) {
        std::string matched = said_.substr(start, end - start);
        said_.erase(0, end + 1);
        return matched;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (output_ < 0 || left.count() <= 0) return std::nullopt;
    pollfd ready{output_, POLLIN, 0};
    // A quiet slice of at most 100 ms, or an interrupted poll, goes round again and works out the
    // time left anew.
    if (::poll(&ready, 1, static_cast<int>(std::min<long>(left.count(), 100))) <= 0) continue;
    char chunk[512];
    const ssize_t got = ::read(output_, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;
    said_.append(chunk, static_cast<std::size_t>(got));
  }
}

GameServerProcess::GameServerProcess()
    : program_(DOBON_GAME_SERVER_PROGRAM, "dobon-server: serving https://127.0.0.1:") {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "dobon-server-process-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a temporary folder";
    return;
  }
  dataDir_ = pattern;
  std::ofstream(dataDir_ / "server.pem") << certificates_.ServerCertificatePem();
  std::ofstream(dataDir_ / "server.key") << certificates_.ServerKeyPem();
  Start();
}

GameServerProcess::~GameServerProcess() {
  // The program must be gone before its folder is removed, or it could still write there.
  program_.Kill();
  std::error_code ec;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

bool GameServerProcess::Start(const std::vector<std::string>& options) {
  if (dataDir_.empty()) return false;
  std::vector<std::string> args = {"--config",   Configuration(),
                                   "--data-dir", dataDir_.string(),
                                   "--cert",     (dataDir_ / "server.pem").string(),
                                   "--key",      (dataDir_ / "server.key").string(),
                                   "--log"};
  // Needed for the first start only; afterwards ServerProgram appends the known port itself.
  if (program_.port() == 0) args.insert(args.end(), {"--port", "0"});
  args.insert(args.end(), options.begin(), options.end());
  return program_.Start(args);
}

app::AppConfig GameServerProcess::ConfigFor(app::AppConfig config) const {
  const std::string host = "127.0.0.1:" + std::to_string(program_.port());
  config.gameServerHost = host + std::string(kBasePath);
  config.caFile = certificates_.caFile().string();
  config.textHost = host + "/text";
  return config;
}

std::shared_ptr<engine::WebBackend> GameServerProcess::MakeWebBackend() const {
  return std::make_shared<engine::CurlWebBackend>(
      engine::CurlWebBackend::Options{certificates_.caFile().string()});
}

MatchServerProcess::MatchServerProcess(std::filesystem::path gameDataDir,
                                       std::vector<std::string> options)
    : dataDir_(std::move(gameDataDir)),
      options_(std::move(options)),
      program_(DOBON_MATCH_SERVER_PROGRAM, "dobon-match-server: listening on 127.0.0.1:") {
  Start();
}

bool MatchServerProcess::Start() {
  std::vector<std::string> args = {"--config", Configuration(), "--data-dir", dataDir_.string(),
                                   "--log"};
  if (program_.port() == 0) args.insert(args.end(), {"--port", "0"});
  args.insert(args.end(), options_.begin(), options_.end());
  return program_.Start(args);
}

}  // namespace dobon::testing
