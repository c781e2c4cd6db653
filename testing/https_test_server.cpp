/*
 * Runs a small HTTPS server on loopback, with one thread that accepts and one more for each
 * connection. A connection does the TLS handshake, gathers bytes until the head and the announced
 * body are there, records the request, and sends back what the handler returns before closing. The
 * mutex guards the recorded requests and the list of connection threads, while the stop flag ends
 * the accept loop and any delayed answer. Destruction joins all threads before it releases the
 * socket and TLS context they use. A second class holds a port on which nobody listens.
 */
#include "testing/https_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace dobon::testing {
namespace {

constexpr int kSocketTimeoutSec = 5;
constexpr std::size_t kMaxRequestBytes = 1 << 20;

// Binds a TCP socket to 127.0.0.1 on a port of the system's choice.
int BindLoopback(int* port) {
  // SOCK_CLOEXEC keeps the descriptor out of programs that the test process starts.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("test server: socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  // Port 0 asks the system for a free port; getsockname then tells which one it chose, in network
  // byte order.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    throw std::runtime_error("test server: bind");
  }
  *port = ntohs(address.sin_port);
  return fd;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t\r");
  // Text of blanks alone has no first character to keep and gives an empty string.
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Parses the head of a request; false when it is not HTTP.
bool ParseHead(const std::string& head, HttpsTestServer::Request* request,
               std::size_t* contentLength) {
  std::size_t lineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, lineEnd);
  const auto space1 = requestLine.find(' ');
  // Without any space, space1 + 1 wraps round to 0 and this search fails as well, so the check
  // below covers both cases.
  const auto space2 = requestLine.find(' ', space1 + 1);
  if (space1 == std::string::npos || space2 == std::string::npos) return false;
  request->method = requestLine.substr(0, space1);
  request->path = requestLine.substr(space1 + 1, space2 - space1 - 1);
  *contentLength = 0;
  // The head passed in ends with the last header's line break, so the loop stops once nothing
  // follows a break. "GET / HTTP/1.1\r\n" has its break at 14 and a size of 16, and so no headers.
  while (lineEnd != std::string::npos && lineEnd + 2 < head.size()) {
    const std::size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string line = head.substr(start, lineEnd - start);
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = Lower(Trim(line.substr(0, colon)));
    std::string value = Trim(line.substr(colon + 1));
    // Names are already in lower case here, so the client's spelling of the header does not
    // matter. Text that is not a number counts as 0.
    if (name == "content-length") *contentLength = std::strtoul(value.c_str(), nullptr, 10);
    request->headers.emplace_back(std::move(name), std::move(value));
  }
  // A larger announced body is refused before any more of it is read.
  return *contentLength <= kMaxRequestBytes;
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

HttpsTestServer::HttpsTestServer(const TestCertificates& certificates, Handler handler)
    : handler_(std::move(handler)) {
  // A client that gives up closes its end; writing to it must not kill the test process.
  std::signal(SIGPIPE, SIG_IGN);
  context_ = SSL_CTX_new(TLS_server_method());
  if (context_ == nullptr ||
      SSL_CTX_use_certificate(context_, certificates.serverCertificate()) != 1 ||
      SSL_CTX_use_PrivateKey(context_, certificates.serverKey()) != 1) {
    SSL_CTX_free(context_);
    throw std::runtime_error("test server: TLS context");
  }
  listenFd_ = BindLoopback(&port_);
  if (listen(listenFd_, 16) != 0) {
    close(listenFd_);
    SSL_CTX_free(context_);
    throw std::runtime_error("test server: listen");
  }
  // The thread starts last because it uses the listening socket and the context at once.
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

HttpsTestServer::~HttpsTestServer() {
  stop_ = true;
  // Once the acceptor has ended, no new connection thread can be added, so the list taken below is
  // complete.
  acceptor_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mutex_);
    // The threads are moved out and joined without the lock, since a connection still at work may
    // need it to record its request.
    connections.swap(connections_);
  }
  for (auto& connection : connections) connection.join();
  close(listenFd_);
  SSL_CTX_free(context_);
}

std::string HttpsTestServer::BaseUrl() const {
  return "https://127.0.0.1:" + std::to_string(port_);
}

std::vector<HttpsTestServer::Request> HttpsTestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void HttpsTestServer::AcceptLoop() {
  while (!stop_) {
    pollfd waiting{listenFd_, POLLIN, 0};
    // The wait is cut to 50 ms so that the loop notices the stop flag even when no client comes.
    if (poll(&waiting, 1, 50) <= 0) continue;
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    timeval timeout{kSocketTimeoutSec, 0};
    // A silent client holds a read for at most five seconds, which also keeps the destructor's
    // join from waiting on it for ever.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    std::lock_guard lock(mutex_);
    // Finished threads stay in the list until the destructor joins them.
    connections_.emplace_back([this, fd] { Serve(fd); });
  }
}

void HttpsTestServer::Serve(int fd) {
  SSL* ssl = SSL_new(context_);
  SSL_set_fd(ssl, fd);
  // A client that does not trust us breaks off the handshake; that ends the connection.
  if (SSL_accept(ssl) == 1) {
    std::string data;
    std::size_t headEnd = std::string::npos;
    Request request;
    std::size_t contentLength = 0;
    bool complete = false;
    char buffer[4096];
    // The limit is twice that of a body, which leaves room for the head beside the largest body
    // accepted.
    while (data.size() <= kMaxRequestBytes * 2) {
      if (headEnd == std::string::npos) {
        headEnd = data.find("\r\n\r\n");
        if (headEnd != std::string::npos &&
            !ParseHead(data.substr(0, headEnd + 2), &request, &contentLength))
          break;
      }
      // The 4 is the length of the blank line's "\r\n\r\n". With the head ending at 100 and a
      // length of 20, the request is complete at 124 bytes; anything beyond is ignored.
      if (headEnd != std::string::npos && data.size() >= headEnd + 4 + contentLength) {
        request.body = data.substr(headEnd + 4, contentLength);
        complete = true;
        break;
      }
      const int read = SSL_read(ssl, buffer, sizeof buffer);
      if (read <= 0) break;
      data.append(buffer, static_cast<std::size_t>(read));
    }
    if (complete) {
      {
        std::lock_guard lock(mutex_);
        // Recorded before the handler runs, so a client that has its answer can count on the
        // request being in the list.
        requests_.push_back(request);
      }
      // Called without the lock and on the connection's own thread, so a handler may run for
      // several requests at once.
      const Response response = handler_(request);
      const auto until =
          std::chrono::steady_clock::now() + std::chrono::milliseconds(response.delayMs);
      // Sleeping in steps of 10 ms lets a shutdown cut a long delay short; no answer is written
      // then.
      while (!stop_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " +
                        Reason(response.status) +
                        "\r\nContent-Length: " + std::to_string(response.body.size()) +
                        "\r\nConnection: close\r\n";
      for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
      out += "\r\n" + response.body;
      if (!stop_) SSL_write(ssl, out.data(), static_cast<int>(out.size()));
      SSL_shutdown(ssl);
    }
  }
  SSL_free(ssl);
  // SSL_set_fd leaves the descriptor with the caller, so SSL_free does not close it.
  close(fd);
  ERR_clear_error();
}

RefusingPort::RefusingPort() {
  // The socket is bound but never listens, so connections to it are refused while no other program
  // can take the port.
  fd_ = BindLoopback(&port_);
}

RefusingPort::~RefusingPort() {
  close(fd_);
}

}  // namespace dobon::testing
