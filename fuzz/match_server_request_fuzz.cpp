// The reference match server's request reader, over a real loopback connection: frame
// cutting, the message names and every client message reader, before and after
// authentication. The first byte's lowest bit puts a valid authentication of a player in
// front of the rest, which follows as raw bytes; then the test closes its side. Properties:
// whatever was sent, the server ends the connection once the client has closed its side, or
// at least still serves the next connection (it never hangs or dies, which the sanitizers
// would show).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/app_config.h"
#include "fuzz/fuzz_input.h"
#include "match/match_messages.h"
#include "match/stream_cipher.h"
#include "testing/match_server/test_match_server.h"
#include "testing/test_config.h"
#include "testing/test_game_server.h"

namespace {

using namespace dobon;

std::unique_ptr<dobon::testing::TestGameServer> game;
std::unique_ptr<dobon::testing::TestMatchServer> server;
std::vector<std::uint8_t> authentication;

bool WriteAll(int fd, const std::uint8_t* p, std::size_t n) {
  while (n > 0) {
    const ssize_t sent = ::send(fd, p, n, MSG_NOSIGNAL);
    if (sent <= 0) return false;  // the server may close first: a broken message
    p += sent;
    n -= static_cast<std::size_t>(sent);
  }
  return true;
}

int Connect() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  FUZZ_CHECK(fd >= 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(server->port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  FUZZ_CHECK(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
  timeval wait{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  return fd;
}

// Closes the client's side and reads until the server ends the connection; false when it has
// not within the wait. The descriptor is closed either way.
bool EndsAfterClosing(int fd) {
  ::shutdown(fd, SHUT_WR);
  std::uint8_t sink[4096];
  ssize_t n = 0;
  while ((n = ::recv(fd, sink, sizeof sink, 0)) > 0) {
  }
  ::close(fd);
  return n == 0 || errno == ECONNRESET;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dobon::testing::UseTestConfig();
  game = std::make_unique<dobon::testing::TestGameServer>(5);
  auto options = dobon::testing::TestMatchServer::QuickOptions();
  options.level = match::SocketSecurityLevel::none;  // the rest of the input is read as sent
  options.fillAfter = std::chrono::milliseconds(-1);
  server = std::make_unique<dobon::testing::TestMatchServer>(*game, options);
  const dobon::testing::MatchPlayer player = dobon::testing::MakeMatchPlayer(*game, "fuzz");
  match::AuthenticateMessage auth;
  auth.userId = static_cast<std::int32_t>(player.userId);
  auth.deviceKey = "fuzz-device";
  auth.multiToken = player.token;
  auth.appVer = "1.0.0";
  auth.multiAuthKey = player.authKey;
  match::StreamCipher cipher(app::AppConfig::Current().streamKeyPrefix);
  match::ByteBuffer frame = match::BuildMessage(cipher, auth);
  cipher.Seal(frame, match::AuthenticateMessage::kClear);
  const auto bytes = frame.Content();
  authentication.assign(bytes.begin(), bytes.end());
  // The servers stop before the leak check at exit, so their threads end and give back what
  // they hold.
  std::atexit([] {
    server.reset();
    game.reset();
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  const bool authenticate = in.Bool();
  const std::string_view rest = in.Rest();
  const int fd = Connect();
  bool open = true;
  if (authenticate) open = WriteAll(fd, authentication.data(), authentication.size());
  if (open) WriteAll(fd, reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
  if (!EndsAfterClosing(fd)) {
    // Not closed in time (a loaded machine); the server must at least still serve: a message
    // before authentication ends a new connection at once.
    const int probe = Connect();
    const std::uint8_t broken[] = {0, 0, 0, 1, 0};
    WriteAll(probe, broken, sizeof broken);
    FUZZ_CHECK(EndsAfterClosing(probe));
  }
  return 0;
}
