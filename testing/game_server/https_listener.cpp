/*
 * Serves HTTPS on the loopback address from a single io thread. Start loads the certificate, binds
 * the port, queues the first accept and only then launches the thread; each accepted connection
 * becomes a session that waits for bytes, shakes hands, reads a request, calls the handler and
 * writes the answer, then reads again or closes. A session is owned only by the callbacks of its
 * pending operations, so it is destroyed once none is left. The handler runs on the io thread
 * itself, so a slow one holds up every connection. Sessions refer to the listener's handler and
 * TLS context, which have to outlive the thread.
 */
#include "testing/game_server/https_listener.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <optional>
#include <stdexcept>

namespace dobon::game_server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// 4 << 20 is 4,194,304 bytes. A body of exactly this size is still taken; one byte more is
// refused.
constexpr std::uint64_t kMaxBodyBytes = 4 << 20;
// How long the accept loop rests after a failure (no descriptor left, no memory).
constexpr auto kAcceptRest = std::chrono::milliseconds(100);

// One connection. It has to be created through make_shared, since Run and every later step take a
// shared or weak pointer to it.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, ssl::context& context, const HttpsListener::Handler& handler,
          const HttpsListener::Options& options)
      : socket_(std::move(socket)),
        context_(context),
        timer_(socket_.get_executor()),
        handler_(handler),
        firstRequestWithin_(options.firstRequestWithin),
        idleAfter_(options.idleAfter) {}

  // The TLS state (some 80 KiB) is made only once the client sends its first bytes, so that a
  // connection that sends nothing holds little more than its descriptor until it is closed.
  void Run() {
    timer_.expires_after(firstRequestWithin_);
    // The timer holds only a weak pointer, so it never keeps a finished session alive. Once
    // stream_ exists the socket has moved into it, and an expiry that was already queued when the
    // timer was cancelled must do nothing.
    timer_.async_wait([weak = weak_from_this()](beast::error_code ec) {
      auto self = weak.lock();
      if (ec || !self || self->stream_) return;
      beast::error_code ignored;
      // Closing the socket ends the wait below with an error; that callback skips the handshake
      // and lets go of the last reference.
      self->socket_.close(ignored);
    });
    // Waits until the socket is readable without taking any bytes, so the handshake finds the
    // client's first message whole.
    socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](beast::error_code ec) {
      self->timer_.cancel();
      if (!ec) self->Handshake();
    });
  }

 private:
  void Handshake() {
    stream_.emplace(std::move(socket_), context_);
    // The time-out starts afresh at each step: the first bytes, the handshake and the first
    // request each get the full firstRequestWithin_.
    beast::get_lowest_layer(*stream_).expires_after(firstRequestWithin_);
    stream_->async_handshake(ssl::stream_base::server,
                             [self = shared_from_this()](beast::error_code ec) {
                               if (!ec) self->Read(self->firstRequestWithin_);
                             });
  }

  void Read(std::chrono::milliseconds timeout) {
    // A parser serves one message only, so each request gets a new one. buffer_ is kept, because
    // it may already hold the start of the next request.
    parser_.emplace();
    parser_->body_limit(kMaxBodyBytes);
    beast::get_lowest_layer(*stream_).expires_after(timeout);
    http::async_read(
        *stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
  }

  // A client that closes between requests gets an orderly TLS shutdown and an oversized body gets
  // a 413. After any other error no new operation is started, which ends the session.
  void OnRead(beast::error_code ec) {
    if (ec == http::error::end_of_stream) return Close();
    if (ec == http::error::body_limit) return Refuse(http::status::payload_too_large);
    if (ec) return;
    http::request<http::string_body> request = parser_->release();
    HttpsListener::Request in;
    in.method = std::string(request.method_string());
    in.target = std::string(request.target());
    in.contentType = std::string(request[http::field::content_type]);
    in.body = std::move(request.body());
    in.host = std::string(request[http::field::host]);

    HttpsListener::Response out;
    // An exception that left this callback would escape from io->run() and terminate the process,
    // so it becomes a 500.
    try {
      out = handler_(in);
    } catch (...) {
      out = HttpsListener::Response{};
      out.status = 500;
    }
    keepAlive_ = request.keep_alive();
    response_ = {};
    response_.version(request.version());
    response_.result(static_cast<http::status>(out.status));
    response_.set(http::field::server, "dobon-server");
    if (!out.contentType.empty()) response_.set(http::field::content_type, out.contentType);
    response_.keep_alive(keepAlive_);
    response_.body() = std::move(out.body);
    // Sets the Content-Length from the body, so it has to come after the body is in place.
    response_.prepare_payload();

    // A held or delayed answer must not be cut by the read time-out.
    beast::get_lowest_layer(*stream_).expires_never();
    if (out.never) {
      // Nothing is due to happen, but the pending wait holds the reference that keeps the session
      // and its connection open.
      timer_.expires_at(asio::steady_timer::time_point::max());
      timer_.async_wait([self = shared_from_this()](beast::error_code) {});
      return;
    }
    if (out.delay.count() > 0) {
      // The delay is a timer and not a sleep, so the io thread goes on serving the other
      // connections.
      timer_.expires_after(out.delay);
      timer_.async_wait([self = shared_from_this()](beast::error_code wait) {
        if (!wait) self->Write();
      });
      return;
    }
    Write();
  }

  // Answers a request that cannot be taken in and closes the connection: the rest of its body
  // is never read.
  void Refuse(http::status status) {
    // With keepAlive_ false the end of the write leads to Close instead of another read.
    keepAlive_ = false;
    response_ = {};
    response_.version(parser_->get().version());
    response_.result(status);
    response_.set(http::field::server, "dobon-server");
    response_.keep_alive(false);
    response_.prepare_payload();
    Write();
  }

  void Write() {
    // Puts a limit back after OnRead switched it off, so a client that stops reading cannot hold
    // the session for good.
    beast::get_lowest_layer(*stream_).expires_after(idleAfter_);
    http::async_write(*stream_, response_,
                      [self = shared_from_this()](beast::error_code ec, std::size_t) {
                        if (ec) return;
                        if (self->keepAlive_) {
                          self->Read(self->idleAfter_);
                        } else {
                          self->Close();
                        }
                      });
  }

  void Close() {
    beast::get_lowest_layer(*stream_).expires_after(firstRequestWithin_);
    // Waits for the client's side of the TLS shutdown, within the limit set above. The result does
    // not matter: when the callback returns the session goes and the socket with it.
    stream_->async_shutdown([self = shared_from_this()](beast::error_code) {});
  }

  tcp::socket socket_;  // until the first bytes come
  ssl::context& context_;
  std::optional<beast::ssl_stream<beast::tcp_stream>> stream_;
  // Declared after socket_, whose executor it is built from.
  asio::steady_timer timer_;
  const HttpsListener::Handler& handler_;
  std::chrono::milliseconds firstRequestWithin_;
  std::chrono::milliseconds idleAfter_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  // A member, because the asynchronous write reads from it until its callback runs.
  http::response<http::string_body> response_;
  bool keepAlive_ = false;
};

}  // namespace

// What exists only while the listener runs. io comes first because the acceptor and the timer are
// built on it and must be destroyed before it.
struct HttpsListener::Impl {
  asio::io_context io{1};
  ssl::context context{ssl::context::tls_server};
  tcp::acceptor acceptor{io};
  asio::steady_timer acceptTimer{io};

  void Accept(const Handler& handler, const Options& options) {
    acceptor.async_accept(asio::make_strand(io), [this, &handler, &options](beast::error_code ec,
                                                                            tcp::socket socket) {
      if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
      if (ec) {
        // Out of descriptors or memory: the waiting connection stays queued, so trying again
        // at once would spin. Rest, and let closed connections give their share back.
        acceptTimer.expires_after(kAcceptRest);
        acceptTimer.async_wait([this, &handler, &options](beast::error_code wait) {
          if (!wait) Accept(handler, options);
        });
        return;
      }
      // The session outlives this statement through the callbacks that Run registers. The next
      // accept is queued only now, so one is pending at a time.
      std::make_shared<Session>(std::move(socket), context, handler, options)->Run();
      Accept(handler, options);
    });
  }
};

HttpsListener::HttpsListener(Options options, Handler handler)
    : options_(std::move(options)), handler_(std::move(handler)) {}

HttpsListener::~HttpsListener() {
  Stop();
}

void HttpsListener::Start() {
  if (running()) return;
  // Kept local until everything has worked: after a throw impl_ is still empty and running()
  // false, so Start can be called again.
  auto impl = std::make_unique<Impl>();
  try {
    impl->context.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                              ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                              ssl::context::no_tlsv1_1);
    impl->context.use_certificate_chain(
        asio::buffer(options_.certificatePem.data(), options_.certificatePem.size()));
    impl->context.use_private_key(asio::buffer(options_.keyPem.data(), options_.keyPem.size()),
                                  ssl::context::pem);
  } catch (const boost::system::system_error& e) {
    throw std::runtime_error(std::string("certificate or key not usable: ") + e.what());
  }
  try {
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(),
                                 static_cast<unsigned short>(options_.port));
    impl->acceptor.open(endpoint.protocol());
    // Must be set before the bind, so that a fixed port can be taken again soon after a restart.
    impl->acceptor.set_option(asio::socket_base::reuse_address(true));
    impl->acceptor.bind(endpoint);
    impl->acceptor.listen();
  } catch (const boost::system::system_error& e) {
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(options_.port) + ": " +
                             e.what());
  }
  // Asked of the socket, since with port 0 the system has only now picked the number.
  port_ = impl->acceptor.local_endpoint().port();
  // Queued before the thread starts, because run() returns at once when there is no work.
  impl->Accept(handler_, options_);
  impl_ = std::move(impl);
  thread_ = std::thread([io = &impl_->io] { io->run(); });
}

// Must not be called from the handler, as the io thread would then be joining itself. The join
// comes before the reset, so nothing still runs on the context when it is destroyed.
void HttpsListener::Stop() {
  if (!running()) return;
  impl_->io.stop();
  thread_.join();
  // Destroying the context destroys the pending handlers and with them every session.
  impl_.reset();
}

}  // namespace dobon::game_server
