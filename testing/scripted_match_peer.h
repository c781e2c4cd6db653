#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace dobon::testing {

// The peer's side of one accepted connection, used from the peer's script. Every wait gives up
// after a few seconds so a broken client cannot hang the test.
class PeerSession {
 public:
  explicit PeerSession(int fd) : fd_(fd) {}

  // Writes every byte; false when the connection is gone.
  bool Write(std::span<const std::uint8_t> bytes);
  // One whole frame (its four length bytes included), or none on close or time-out.
  std::optional<std::vector<std::uint8_t>> ReadFrame();
  // True when the client closed its end (a read sees end of stream) within the wait.
  bool WaitForClose();
  void Close();

 private:
  bool ReadExactly(std::uint8_t* out, std::size_t n);

  int fd_;
};

// A tiny match server for loopback tests: listens on 127.0.0.1 at a free port, accepts one
// client and runs the script with it on its own thread.
class ScriptedMatchPeer {
 public:
  explicit ScriptedMatchPeer(std::function<void(PeerSession&)> script);
  ~ScriptedMatchPeer();
  ScriptedMatchPeer(const ScriptedMatchPeer&) = delete;
  ScriptedMatchPeer& operator=(const ScriptedMatchPeer&) = delete;

  int port() const { return port_; }
  // Waits for the script to end.
  void Join();

 private:
  int listen_fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// Calls `step` until it gives true or `timeout` passes; false on time-out.
bool WaitUntil(const std::function<bool()>& step,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace dobon::testing
