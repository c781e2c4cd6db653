#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "testing/test_certificates.h"

typedef struct ssl_ctx_st SSL_CTX;

namespace dobon::testing {

// A small HTTPS/1.1 server on 127.0.0.1 at a port the system picks, for tests of the real web
// transport. One thread accepts; each connection is served on its own thread, answers once and
// closes. Every socket has a time-out, so a test that goes wrong fails instead of hanging.
class HttpsTestServer {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;
  struct Request {
    std::string method;
    std::string path;
    Headers headers;  // names in lower case
    std::string body;
  };
  struct Response {
    int status = 200;
    std::string body;
    Headers headers;
    int delayMs = 0;  // wait before answering (to provoke a client time-out)
  };
  // Runs on a server thread.
  using Handler = std::function<Response(const Request&)>;

  HttpsTestServer(const TestCertificates& certificates, Handler handler);
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  int port() const { return port_; }
  // "https://127.0.0.1:<port>"
  std::string BaseUrl() const;
  // The requests served so far, in arrival order.
  std::vector<Request> requests() const;

 private:
  void AcceptLoop();
  void Serve(int fd);

  Handler handler_;
  SSL_CTX* context_ = nullptr;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;  // guards connections_ and requests_
  std::vector<std::thread> connections_;
  std::vector<Request> requests_;
};

// A loopback port that refuses connections: bound, but not listening, for as long as it lives.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace dobon::testing
