// dobon-server-probe SCENARIO [COUNT]: bounded loopback load against the reference servers.
//
//   match-idle [N]     N connections (1000) that send nothing, held 15 s
//   match-noread [M]   one player sends M keep-alives (2,000,000) and never reads an answer
//   match-fdlimit      the servers' descriptor limit at 256 and 400 idle connections, then a
//                      new player
//   game-idle [N]      N connections that never start their TLS handshake, held 15 s
//   game-fdlimit       as match-fdlimit, the new player asking the game server for a file
//
// The servers run in this process; the clients run in a child forked before any thread starts,
// so that they count against their own descriptor limit. At each step the parent prints its
// resident memory and the CPU it used since the step before. Everything stays on 127.0.0.1 and
// every wait is bounded.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "match/frame_assembler.h"
#include "match/match_message_parser.h"
#include "match/match_messages.h"
#include "match/stream_cipher.h"
#include "testing/match_server/test_match_server.h"
#include "testing/test_config.h"
#include "testing/test_game_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The parent lowers its own limit to this when the child says "limit"; the child keeps its own
// limit, so it can open more sockets than the servers can accept.
constexpr int kDescriptorLimit = 256;
// Must stay above kDescriptorLimit: with 256 descriptors for 400 connections, at least 144 cannot
// be accepted.
constexpr int kOverLimit = 400;
constexpr auto kHold = 15s;
// Bounds the new player's wait, and Seconds prints it when nothing came, so the text and the
// time-out stay the same.
constexpr auto kNewPlayerWait = 30s;

// ---- the child's side: plain sockets, one thread

struct Setup {
  // The fields travel as one line of text: RunParent writes them in the order RunChild reads them,
  // so change both together. Blanks separate the values, so none may contain one.
  int gamePort = 0;
  int matchPort = 0;
  std::int64_t userId = 0;
  std::string token;
  std::int32_t authKey = 0;
  std::string caFile;
};

// Returns a blocking socket the caller must close, or -1. Success only means that the kernel
// completed the connection; the server may not have accepted it yet, which is what the descriptor
// tests rely on.
int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// How many of the connections the server has closed (a read gives end of stream or an error).
int CountClosed(const std::vector<int>& fds) {
  int closed = 0;
  for (int fd : fds) {
    // With a time-out of 0, poll only asks about the present: an open connection with nothing to
    // read gives 0 and counts as open.
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) continue;
    char byte;
    // MSG_PEEK leaves the byte in place, so a connection with an unread answer counts as open and
    // loses nothing. A reset by the server gives an error other than EAGAIN and counts as closed.
    const ssize_t got = ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
    if (got == 0 || (got < 0 && errno != EAGAIN)) ++closed;
  }
  return closed;
}

void CloseAll(std::vector<int>& fds) {
  for (int fd : fds) ::close(fd);
  fds.clear();
}

// The child's end of a line protocol over two pipes. After every line but "done" the child must
// hear one answer before it speaks again, or the two sides get out of step.
class Channel {
 public:
  Channel(int in, int out) : in_(fdopen(in, "r")), out_(out) {}
  void Say(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(out_, text.data(), text.size()) < 0) std::exit(1);
  }
  std::string Hear() {
    // One call takes at most 1023 characters, so a line of the protocol, the setup line included,
    // has to be shorter than that.
    char line[1024];
    // End of file means that the parent is gone; the child then ends instead of going on without
    // anyone to measure it.
    if (std::fgets(line, sizeof line, in_) == nullptr) std::exit(1);
    std::string text(line);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  // A step the parent measures; returns when it has.
  void Mark(const std::string& label) {
    // The child stands still until the answer comes, so the parent's figures belong to this step
    // and not to the start of the next.
    Say("mark " + label);
    Hear();
  }

 private:
  FILE* in_;
  int out_;
};

// Builds the message, seals it in place and copies the bytes out, so that the caller can send or
// repeat them after the buffer is gone. The decay_t removes const and reference from the deduced
// type, which is needed to name its kClear.
std::vector<std::uint8_t> Frame(dobon::match::StreamCipher& cipher, const auto& message) {
  dobon::match::ByteBuffer buffer = dobon::match::BuildMessage(cipher, message);
  cipher.Seal(buffer, std::decay_t<decltype(message)>::kClear);
  const auto bytes = buffer.Content();
  return {bytes.begin(), bytes.end()};
}

// A send may take only part of the bytes, so the loop goes on from where it stopped. False means
// that the connection failed, possibly after part of the data went out.
bool SendAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // Without MSG_NOSIGNAL, writing to a connection the server has closed would end the child with
    // SIGPIPE instead of giving an error to report.
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Authenticates and waits for the server's first answer; the seconds it took, or -1.
double Authenticate(const Setup& s, int fd, std::chrono::seconds wait) {
  const auto start = Clock::now();
  // No key is installed, neither here nor after the answer: RunParent starts the match server with
  // security level none.
  dobon::match::StreamCipher cipher("");
  dobon::match::AuthenticateMessage auth;
  auth.userId = static_cast<std::int32_t>(s.userId);
  auth.deviceKey = "probe";
  auth.multiToken = s.token;
  auth.appVer = "1.0.0";
  auth.multiAuthKey = s.authKey;
  if (!SendAll(fd, Frame(cipher, auth))) return -1;
  pollfd p{fd, POLLIN, 0};
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
  // Waits for the first bytes of an answer. Their content is not decoded, so the result is the
  // time to any answer. A server that never accepted the connection leaves poll to run out, which
  // gives -1.
  if (::poll(&p, 1, static_cast<int>(left)) <= 0) return -1;
  char buffer[256];
  if (::recv(fd, buffer, sizeof buffer, 0) <= 0) return -1;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One HTTPS request for a file; the seconds it took, or -1.
double FetchFile(const Setup& s, std::chrono::seconds wait) {
  namespace asio = boost::asio;
  namespace beast = boost::beast;
  namespace http = beast::http;
  // Taken before the TLS context is set up, so the time covers loading the certificate file,
  // connecting, the handshake and the whole answer.
  const auto start = Clock::now();
  try {
    asio::io_context io;
    asio::ssl::context context(asio::ssl::context::tls_client);
    context.load_verify_file(s.caFile);
    context.set_verify_mode(asio::ssl::verify_peer);
    beast::ssl_stream<beast::tcp_stream> stream(io, context);
    SSL_set_tlsext_host_name(stream.native_handle(), "localhost");
    auto& tcp = beast::get_lowest_layer(stream);
    // One deadline for the handshake and the request together: it is set once and not renewed
    // between them.
    tcp.expires_after(wait);
    // A blocking call, but on loopback the kernel completes it from the listen queue even while
    // the server cannot accept. The wait then shows up in the handshake.
    tcp.connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(),
                                        static_cast<unsigned short>(s.gamePort)));
    // Bounded by the stream's expiry through the asynchronous calls.
    beast::error_code ec;
    stream.async_handshake(asio::ssl::stream_base::client, [&](beast::error_code e) { ec = e; });
    io.run();
    if (ec) return -1;
    // The first run ended for lack of work and left the context stopped; without restart the
    // second run would return at once and the request would never be sent.
    io.restart();
    http::request<http::empty_body> request{http::verb::get, "/no-such-file", 11};
    request.set(http::field::host, "localhost");
    http::response<http::string_body> response;
    beast::flat_buffer buffer;
    // The read starts from the write's handler, so run returns only when both are done or one has
    // failed. The request, response and buffer must live until then. The status is not looked at:
    // any complete answer counts as served.
    http::async_write(stream, request, [&](beast::error_code e, std::size_t) {
      ec = e;
      if (!e)
        http::async_read(stream, buffer, response,
                         [&](beast::error_code r, std::size_t) { ec = r; });
    });
    io.run();
    if (ec) return -1;
  } catch (const std::exception&) {
    // Loading the certificate file and connecting report failure by exception; to the caller this
    // is the same as no answer.
    return -1;
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Negative means not served. Two decimals otherwise: 0.5 gives "served after 0.50 s".
std::string Seconds(double s) {
  if (s < 0) return "not served within " + std::to_string(kNewPlayerWait.count()) + " s";
  std::ostringstream out;
  out.precision(2);
  out << std::fixed << "served after " << s << " s";
  return out.str();
}

// Failed connections are left out and the label gives the number really open, which may be below
// the count asked for.
void Idle(Channel& parent, int port, int count) {
  std::vector<int> fds;
  for (int i = 0; i < count; ++i) {
    const int fd = Connect(port);
    if (fd >= 0) fds.push_back(fd);
  }
  std::this_thread::sleep_for(1s);  // let the server accept them all
  parent.Mark(std::to_string(fds.size()) + " idle connections open");
  std::this_thread::sleep_for(kHold);
  parent.Mark("after " + std::to_string(kHold.count()) + " s: " + std::to_string(CountClosed(fds)) +
              " of them closed by the server");
  CloseAll(fds);
  // Gives the server time to see the closed connections, so the last mark shows what memory it
  // gives back.
  std::this_thread::sleep_for(1s);
  parent.Mark("all closed by the client");
}

void NoRead(Channel& parent, const Setup& s, long count) {
  const int fd = Connect(s.matchPort);
  // Five seconds are enough for a server without load; if this fails, the one mark reports it and
  // the scenario ends.
  if (fd < 0 || Authenticate(s, fd, 5s) < 0) return parent.Mark("could not authenticate");
  parent.Mark("authenticated");
  dobon::match::StreamCipher cipher("");
  const auto one = Frame(cipher, dobon::match::ServerKeepAliveMessage{});
  std::vector<std::uint8_t> batch;
  constexpr int kBatch = 1000;
  // The frame is built once and copied, so each SendAll carries 1000 keep-alives.
  for (int i = 0; i < kBatch; ++i) batch.insert(batch.end(), one.begin(), one.end());
  long sent = 0;
  bool refused = false;
  // Looked at between batches only, so it ends a long run but does not interrupt a send.
  const auto until = Clock::now() + 60s;
  // Whole batches are sent, so the count is rounded up: 1500 sends 2000.
  while (sent < count && Clock::now() < until) {
    // Fails once the server has closed the connection. The batch that failed is not added to the
    // total, although part of it may have gone out.
    if (!SendAll(fd, batch)) {
      refused = true;
      break;
    }
    sent += kBatch;
  }
  std::this_thread::sleep_for(1s);
  parent.Mark(std::to_string(sent) + " keep-alives sent, none read; " +
              (refused ? "the server closed the connection" : "the connection still open"));
  ::close(fd);
  std::this_thread::sleep_for(1s);
  parent.Mark("closed by the client");
}

void FdLimit(Channel& parent, const Setup& s, bool game) {
  // Not a mark: the parent changes its limit and answers. Waiting for that answer puts the limit
  // in force before the first connection is made.
  parent.Say("limit " + std::to_string(kDescriptorLimit));
  parent.Hear();
  const int port = game ? s.gamePort : s.matchPort;
  std::vector<int> fds;
  for (int i = 0; i < kOverLimit; ++i) {
    const int fd = Connect(port);
    if (fd >= 0) fds.push_back(fd);
  }
  std::this_thread::sleep_for(1s);
  parent.Mark(std::to_string(fds.size()) + " idle connections against a limit of " +
              std::to_string(kDescriptorLimit));
  // Nothing new happens in these seconds, so the next mark's CPU share shows what the server
  // spends while it cannot accept: a loop that retried without resting would stand out here.
  std::this_thread::sleep_for(3s);
  parent.Mark("3 s at the limit");
  // Stays -1 if the new player cannot even connect, which Seconds prints as not served.
  double took = -1;
  if (game) {
    took = FetchFile(s, kNewPlayerWait);
  } else {
    const int fd = Connect(port);
    if (fd >= 0) took = Authenticate(s, fd, kNewPlayerWait);
    if (fd >= 0) ::close(fd);
  }
  // The number of idle connections closed shows whether the server made room for the new player by
  // dropping them. Count before CloseAll, which empties the list.
  parent.Mark("a new player: " + Seconds(took) + "; " + std::to_string(CountClosed(fds)) +
              " idle ones closed by the server");
  CloseAll(fds);
}

void RunChild(Channel& parent, const std::string& scenario, long count) {
  // Blocks until the parent sends the setup line, which it does only after both servers are up, so
  // the ports can be connected to.
  std::istringstream in(parent.Hear());
  Setup s;
  in >> s.gamePort >> s.matchPort >> s.userId >> s.token >> s.authKey >> s.caFile;
  // A count of 0, also what atol gives for text that is no number, selects the default. An unknown
  // scenario matches none of these lines and goes straight to "done".
  if (scenario == "match-idle") Idle(parent, s.matchPort, count > 0 ? count : 1000);
  if (scenario == "game-idle") Idle(parent, s.gamePort, count > 0 ? count : 1000);
  if (scenario == "match-noread") NoRead(parent, s, count > 0 ? count : 2000000);
  if (scenario == "match-fdlimit") FdLimit(parent, s, false);
  if (scenario == "game-fdlimit") FdLimit(parent, s, true);
  // Ends the parent's loop; no answer comes, so none is waited for.
  parent.Say("done");
}

// ---- the parent's side: the servers

// Opened once: at the descriptor limit no new file can be opened.
long ResidentKiB() {
  static const int status = ::open("/proc/self/status", O_RDONLY);
  char text[4096];
  // Reading from offset 0 each time gives fresh figures from the one open descriptor; a plain read
  // would go on from the end of the last one. One byte is kept for the terminator.
  const ssize_t got = ::pread(status, text, sizeof text - 1, 0);
  if (got <= 0) return -1;
  text[got] = '\0';
  const char* line = std::strstr(text, "VmRSS:");
  // Skips the six characters of "VmRSS:"; atol passes over the blanks and stops at the unit, so
  // "VmRSS:   5120 kB" gives 5120.
  return line ? std::atol(line + 6) : -1;
}

// User and system time of all threads of this process. The clients run in another process, so
// their cost is not in it.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int RunParent(int toChild, FILE* fromChild) {
  dobon::testing::UseTestConfig();
  // Declared before the match server, which is built on it, and so destroyed after it.
  dobon::testing::TestGameServer game(1);
  auto options = dobon::testing::TestMatchServer::QuickOptions();
  options.level = dobon::match::SocketSecurityLevel::none;
  options.fillAfter = -1ms;  // nobody is matched: the connections only wait
  dobon::testing::TestMatchServer match(game, options);
  const auto player = dobon::testing::MakeMatchPlayer(game, "probe");
  std::ostringstream setup;
  setup << game->port() << ' ' << match.port() << ' ' << player.userId << ' ' << player.token << ' '
        << player.authKey << ' ' << game.caFile().string() << '\n';
  auto say = [&](const std::string& text) {
    if (::write(toChild, text.data(), text.size()) < 0) std::exit(1);
  };
  say(setup.str());
  // Besides printing the starting figure, this first call opens the status file while descriptors
  // are still free.
  std::printf("servers started: %ld KiB resident\n", ResidentKiB());
  auto lastWall = Clock::now();
  double lastCpu = CpuSeconds();
  char line[1024];
  while (std::fgets(line, sizeof line, fromChild) != nullptr) {
    std::string text(line);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    if (text == "done") break;
    if (text.rfind("limit ", 0) == 0) {
      // Only the soft limit changes, for the whole process. Descriptors already open stay open;
      // new ones fail once their number would reach the limit.
      rlimit limit{};
      getrlimit(RLIMIT_NOFILE, &limit);
      limit.rlim_cur = std::strtoul(text.c_str() + 6, nullptr, 10);
      setrlimit(RLIMIT_NOFILE, &limit);
    } else if (text.rfind("mark ", 0) == 0) {
      const auto wall = Clock::now();
      const double cpu = CpuSeconds();
      // CPU time over wall time: 0.5 s of CPU in 2 s gives 25%. Several busy threads can bring it
      // above 100%.
      const double share =
          100.0 * (cpu - lastCpu) / std::chrono::duration<double>(wall - lastWall).count();
      std::printf("%-78s %8ld KiB resident, CPU %5.1f%% since the step before\n", text.c_str() + 5,
                  ResidentKiB(), share);
      std::fflush(stdout);
      lastWall = wall;
      lastCpu = cpu;
    }
    // Sent for every line but "done", known or not, because the child is blocked until it comes.
    say("go\n");
  }
  const auto refusals = match->Refusals();
  std::printf("match server log: %zu lines kept\n", refusals.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: dobon-server-probe match-idle|match-noread|match-fdlimit|game-idle|"
                 "game-fdlimit [COUNT]\n");
    return 2;
  }
  const std::string scenario = argv[1];
  const long count = argc > 2 ? std::atol(argv[2]) : 0;
  // "down" carries lines to the child and "up" to the parent. Each side closes the two ends it
  // does not use; a reader that kept the writing end open would never see end of file when the
  // other side dies.
  int down[2], up[2];
  if (::pipe(down) != 0 || ::pipe(up) != 0) return 1;
  const pid_t child = ::fork();
  if (child < 0) return 1;
  if (child == 0) {
    ::close(down[1]);
    ::close(up[0]);
    Channel parent(down[0], up[1]);
    RunChild(parent, scenario, count);
    // Leaves without running exit handlers or flushing stdio buffers that were copied from the
    // parent by the fork.
    std::_Exit(0);
  }
  ::close(down[0]);
  ::close(up[1]);
  // The servers are stopped and destroyed inside this call, before the child is waited for.
  const int result = RunParent(down[1], fdopen(up[0], "r"));
  ::close(down[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return result;
}
