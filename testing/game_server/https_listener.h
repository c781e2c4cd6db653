#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace dobon::game_server {

// An HTTPS/1.1 listener on 127.0.0.1 (Boost.Beast over OpenSSL) that hands each request to one
// handler. One io thread serves every connection, so the handler never runs twice at once.
// Connections are kept alive between requests; an idle one is closed after a while, one that
// sends nothing sooner. A body over 4 MiB is answered 413 and its connection closed.
class HttpsListener {
 public:
  struct Request {
    std::string method;
    std::string target;
    std::string contentType;
    std::string body;
    std::string host;  // the Host header
  };
  struct Response {
    int status = 200;
    std::string contentType;
    std::string body;
    // Wait this long before answering.
    std::chrono::milliseconds delay{0};
    // Never answer: the connection is held open until the client or the listener gives up.
    bool never = false;
  };
  using Handler = std::function<Response(const Request&)>;

  struct Options {
    int port = 0;                // 0: a free port of the system's choice
    std::string certificatePem;  // the server's certificate (its chain may follow)
    std::string keyPem;          // its private key
    // A new connection has this long to finish its handshake and send its first request; a
    // kept-alive one is closed after `idleAfter` without a request.
    std::chrono::milliseconds firstRequestWithin{10000};
    std::chrono::milliseconds idleAfter{60000};
  };

  HttpsListener(Options options, Handler handler);
  ~HttpsListener();  // stops
  HttpsListener(const HttpsListener&) = delete;
  HttpsListener& operator=(const HttpsListener&) = delete;

  // Binds and starts serving; throws std::runtime_error when the certificate, the key or the
  // port cannot be used.
  void Start();
  // Closes the port and every connection; a request being held or delayed gets no answer.
  void Stop();
  bool running() const { return thread_.joinable(); }
  int port() const { return port_; }

 private:
  struct Impl;
  Options options_;
  Handler handler_;
  std::unique_ptr<Impl> impl_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace dobon::game_server
