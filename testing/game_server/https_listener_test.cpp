// The listener under clients that send too much or nothing at all, over loopback TLS.
#include "testing/game_server/https_listener.h"

#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <poll.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <string>

#include "testing/test_certificates.h"

namespace dobon::game_server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

class HttpsListenerTest : public ::testing::Test {
 protected:
  // Starts a listener with the test certificate and the given time-outs. Its handler answers with
  // the size of the body it got, which shows that a large body arrived whole without sending it
  // back.
  void Start(HttpsListener::Options options = {}) {
    options.certificatePem = certificates_.ServerCertificatePem();
    options.keyPem = certificates_.ServerKeyPem();
    listener_ = std::make_unique<HttpsListener>(options, [](const HttpsListener::Request& r) {
      HttpsListener::Response response;
      response.body = std::to_string(r.body.size());
      return response;
    });
    listener_->Start();
  }

  // A TLS connection that checks the server's certificate; every wait is bounded.
  struct Client {
    Client(const testing::TestCertificates& certificates, int port)
        : context(ssl::context::tls_client), stream(io, context) {
      context.load_verify_file(certificates.caFile().string());
      context.set_verify_mode(ssl::verify_peer);
      // The connection goes to the bare loopback address, so the server name has to be given
      // separately for the handshake.
      SSL_set_tlsext_host_name(stream.native_handle(), "localhost");
      beast::get_lowest_layer(stream).expires_after(10s);
      beast::get_lowest_layer(stream).connect(
          tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)));
      stream.handshake(ssl::stream_base::client);
    }
    // Sends the request's head and `sent` bytes of a body of `length`, then reads the answer.
    beast::error_code Post(std::size_t length, std::size_t sent,
                           http::response<http::string_body>& answer) {
      http::request<http::string_body> request{http::verb::post, "/npn/timeProc.twl", 11};
      request.set(http::field::host, "localhost");
      request.body().assign(sent, 'x');
      // Set apart from the body, so the head can promise more than is sent. Post(kLimit + 1, 1000,
      // answer) announces 4,194,305 bytes and sends 1,000, and an answer can then only come from
      // the announced length.
      request.content_length(length);
      beast::error_code ec;
      http::request_serializer<http::string_body> out(request);
      http::write(stream, out, ec);
      if (ec) return ec;
      http::read(stream, buffer, answer, ec);
      return ec;
    }
    // Whether the server ends the connection (rather than the wait running out).
    bool Ended() {
      char byte;
      beast::error_code ec;
      stream.read_some(asio::buffer(&byte, 1), ec);
      return ec && ec != beast::error::timeout;
    }
    // io and context stand before stream, which is built from both and has to be destroyed first.
    asio::io_context io;
    ssl::context context;
    beast::ssl_stream<beast::tcp_stream> stream;
    beast::flat_buffer buffer;
  };

  testing::TestCertificates certificates_;
  std::unique_ptr<HttpsListener> listener_;
};

TEST_F(HttpsListenerTest, ABodyOverFourMebibytesIsAnswered413AndTheConnectionClosed) {
  Start();
  constexpr std::size_t kLimit = 4 << 20;
  {
    // The inner scope drops this connection before the oversized request opens its own.
    Client client(certificates_, listener_->port());
    http::response<http::string_body> answer;
    ASSERT_FALSE(client.Post(kLimit, kLimit, answer));
    EXPECT_EQ(answer.result_int(), 200);
    EXPECT_EQ(answer.body(), std::to_string(kLimit)) << "a body at the limit is whole";
  }
  Client client(certificates_, listener_->port());
  http::response<http::string_body> answer;
  // The missing bytes never follow, so a server that waited for the whole body would not get as
  // far as answering.
  ASSERT_FALSE(client.Post(kLimit + 1, 1000, answer)) << "answered before the body is read";
  EXPECT_EQ(answer.result_int(), 413);
  EXPECT_FALSE(answer.keep_alive());
  // The refused body was never read to its end, so the connection cannot carry another request and
  // has to close.
  EXPECT_TRUE(client.Ended());
}

TEST_F(HttpsListenerTest, AConnectionThatSendsNothingIsClosedAndSoIsAnIdleOne) {
  HttpsListener::Options options;
  // The two limits differ and are short, so each of the three connections below runs into its own
  // within a fraction of a second: 100 ms before a first request, 300 ms between requests.
  options.firstRequestWithin = 100ms;
  options.idleAfter = 300ms;
  Start(options);
  // No handshake at all: closed before any TLS state is made.
  asio::io_context io;
  // A plain TCP socket, because a TLS client would send its first handshake message and so end the
  // silence.
  tcp::socket silent(io);
  silent.connect(tcp::endpoint(asio::ip::address_v4::loopback(),
                               static_cast<unsigned short>(listener_->port())));
  // A socket closed by the other side counts as readable, so poll returns 1 at the close, and its
  // 10 seconds bound the wait. The read that follows then gives end of file and no bytes.
  pollfd p{silent.native_handle(), POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 10000), 1);
  char byte;
  beast::error_code ec;
  EXPECT_EQ(silent.read_some(asio::buffer(&byte, 1), ec), 0u);
  EXPECT_EQ(ec, asio::error::eof);

  // This client gets past the wait for first bytes and the handshake, so what closes it is the
  // limit on the first read.
  Client handshaken(certificates_, listener_->port());
  EXPECT_TRUE(handshaken.Ended()) << "a handshake and no request";

  Client served(certificates_, listener_->port());
  http::response<http::string_body> answer;
  // One complete request moves the connection on to the idle limit. The answer still offers to
  // keep it alive, so the close that follows comes from the silence and not from the answer.
  ASSERT_FALSE(served.Post(3, 3, answer));
  EXPECT_TRUE(answer.keep_alive());
  EXPECT_TRUE(served.Ended()) << "kept alive, then idle";
}

}  // namespace
}  // namespace dobon::game_server
