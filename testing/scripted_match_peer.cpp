/*
 * Plays the far end of a match connection over a real loopback socket, following a test's script.
 * The constructor listens before it returns, so port() is ready for the client at once; a second
 * thread then accepts one connection and passes the script a session on it. The session cuts the
 * byte stream into frames by their length prefix.
 */
#include "testing/scripted_match_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace dobon::testing {

namespace {
// Bounds each single wait, not a whole frame: the count starts afresh whenever bytes arrive.
constexpr int kWaitMs = 5000;

bool WaitReadable(int fd) {
  pollfd p{fd, POLLIN, 0};
  int r;
  do {
    r = ::poll(&p, 1, kWaitMs);
  } while (r < 0 && errno == EINTR);
  return r > 0;
}
}  // namespace

bool PeerSession::Write(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a departed client into an error, where SIGPIPE would end the
    // test process.
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

bool PeerSession::ReadExactly(std::uint8_t* out, std::size_t n) {
  while (n > 0) {
    if (!WaitReadable(fd_)) return false;
    ssize_t got = ::recv(fd_, out, n, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> PeerSession::ReadFrame() {
  std::vector<std::uint8_t> frame(4);
  if (!ReadExactly(frame.data(), 4)) return std::nullopt;
  // The length is big-endian and counts its own four bytes: 00 00 00 09 means five more to read.
  std::uint32_t length = (std::uint32_t{frame[0]} << 24) | (std::uint32_t{frame[1]} << 16) |
                         (std::uint32_t{frame[2]} << 8) | frame[3];
  // Checked before the resize, so a corrupt length cannot ask for a huge buffer; 5 leaves at least
  // one byte after the prefix.
  if (length < 5 || length > 131072) return std::nullopt;
  frame.resize(length);
  if (!ReadExactly(frame.data() + 4, length - 4)) return std::nullopt;
  return frame;
}

bool PeerSession::WaitForClose() {
  std::uint8_t byte;
  while (WaitReadable(fd_)) {
    ssize_t got = ::recv(fd_, &byte, 1, 0);
    if (got < 0 && errno == EINTR) continue;
    // Bytes still arriving are dropped one by one until here; a reset connection counts as closed
    // too.
    if (got <= 0) return true;
  }
  return false;
}

void PeerSession::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Lets the script close the session itself, since the thread closes it again afterwards.
  fd_ = -1;
}

ScriptedMatchPeer::ScriptedMatchPeer(std::function<void(PeerSession&)> script) {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listen_fd_ < 0) throw std::runtime_error("peer socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof(addr);
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
      ::listen(listen_fd_, 1) != 0 ||
      ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(listen_fd_);
    throw std::runtime_error("peer bind");
  }
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this, script = std::move(script)] {
    if (!WaitReadable(listen_fd_)) return;
    int fd = ::accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) return;
    PeerSession session(fd);
    script(session);
    session.Close();
  });
}

ScriptedMatchPeer::~ScriptedMatchPeer() {
  // The thread may still be waiting on the listening socket, so it must end before that is closed.
  Join();
  ::close(listen_fd_);
}

void ScriptedMatchPeer::Join() {
  if (thread_.joinable()) thread_.join();
}

bool WaitUntil(const std::function<bool()>& step, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!step()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace dobon::testing
