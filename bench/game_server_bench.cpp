// Commands per second that the reference game server answers over loopback HTTPS: a login
// and a read command (the present box) per iteration, each enciphered by the client and
// deciphered from the answer. The baseline does the same exchange against a bare Boost.Beast
// server that only deciphers the request, parses it and enciphers, per request, an answer of
// the same size as the server's own answer to that command (recorded before timing), so that
// the ratio is the cost of the server's command layer and its SQLite store. The same pair
// without the network measures the request handling alone.
//
// BM_HandleAtScale: one command (login, the present box, the player ranking) handed to a server
// whose store holds 1, 111 or 30,000 players with presents, play history and points; the
// player measured sits in the middle of the ranking. 111 players already fill the ranking's
// answer (the first hundred places and the eleven around the player), so 111 against 30,000
// compares the same answer over a store 270 times larger.
#include <benchmark/benchmark.h>
#include <openssl/ssl.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/json.hpp>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "app/app_config.h"
#include "bare_openssl.h"
#include "match/random_source.h"
#include "testing/game_server/store.h"
#include "testing/test_certificates.h"
#include "testing/test_config.h"
#include "testing/test_game_server.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
namespace json = boost::json;
using tcp = asio::ip::tcp;

std::string Encipher(std::string_view text) {
  const auto& config = dobon::app::AppConfig::Current();
  return dobon::bench::BareBase64Encode(
      dobon::bench::BareAesCbc(true, config.passPhraseServer, config.cipherIv, text));
}

std::string Decipher(std::string_view text) {
  const auto& config = dobon::app::AppConfig::Current();
  return dobon::bench::BareAesCbc(false, config.passPhraseServer, config.cipherIv,
                                  dobon::bench::BareBase64Decode(text));
}

// One kept-alive HTTPS connection to 127.0.0.1 that checks the server's certificate.
class LoopbackClient {
 public:
  LoopbackClient(int port, const std::string& caFile) : context_(ssl::context::tls_client) {
    context_.load_verify_file(caFile);
    context_.set_verify_mode(ssl::verify_peer);
    stream_ = std::make_unique<beast::ssl_stream<beast::tcp_stream>>(io_, context_);
    SSL_set_tlsext_host_name(stream_->native_handle(), "localhost");
    stream_->set_verify_callback(ssl::host_name_verification("localhost"));
    beast::get_lowest_layer(*stream_).connect(
        tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)));
    stream_->handshake(ssl::stream_base::client);
  }

  // The deciphered answer of one command.
  json::object Send(std::string_view command, const json::object& request) {
    http::request<http::string_body> out{http::verb::post, "/npn/" + std::string(command) + ".twl",
                                         11};
    out.set(http::field::host, "localhost");
    out.set(http::field::content_type, "application-novaparade/json");
    out.body() = Encipher(json::serialize(request));
    out.prepare_payload();
    http::write(*stream_, out);
    http::response<http::string_body> in;
    http::read(*stream_, buffer_, in);
    json::value answer = json::parse(Decipher(in.body()));
    return answer.is_object() ? std::move(answer.as_object()) : json::object{};
  }

 private:
  asio::io_context io_;
  ssl::context context_;
  std::unique_ptr<beast::ssl_stream<beast::tcp_stream>> stream_;
  beast::flat_buffer buffer_;
};

// The plain text of the server's answer to each command, by command name.
using Answers = std::map<std::string, std::string, std::less<>>;

// The command a request's target names ("/npn/<command>.twl").
std::string_view CommandOf(std::string_view target) {
  const auto slash = target.rfind('/');
  const auto dot = target.rfind('.');
  return slash == std::string_view::npos || dot < slash ? target
                                                        : target.substr(slash + 1, dot - slash - 1);
}

// The baseline server: one connection, served on its own thread until it closes.
class BareServer {
 public:
  BareServer(const dobon::testing::TestCertificates& certificates, Answers answers)
      : context_(ssl::context::tls_server),
        acceptor_(io_, {asio::ip::address_v4::loopback(), 0}),
        answers_(std::move(answers)) {
    SSL_CTX_use_certificate(context_.native_handle(), certificates.serverCertificate());
    SSL_CTX_use_PrivateKey(context_.native_handle(), certificates.serverKey());
    thread_ = std::thread([this] { Serve(); });
  }
  ~BareServer() { thread_.join(); }
  int port() const { return acceptor_.local_endpoint().port(); }

 private:
  void Serve() {
    tcp::socket socket = acceptor_.accept();
    beast::ssl_stream<beast::tcp_stream> stream(std::move(socket), context_);
    stream.handshake(ssl::stream_base::server);
    beast::flat_buffer buffer;
    for (;;) {
      http::request<http::string_body> in;
      beast::error_code ec;
      http::read(stream, buffer, in, ec);
      if (ec) return;
      benchmark::DoNotOptimize(json::parse(Decipher(in.body())));
      http::response<http::string_body> out{http::status::ok, 11};
      out.set(http::field::content_type, "application-novaparade/json");
      out.body() = Encipher(answers_.find(CommandOf(in.target()))->second);
      out.prepare_payload();
      http::write(stream, out, ec);
      if (ec) return;
    }
  }

  asio::io_context io_;
  ssl::context context_;
  tcp::acceptor acceptor_;
  Answers answers_;
  std::thread thread_;
};

json::object Common(std::int64_t userId, const std::string& deviceKey, const std::string& token) {
  return {{"userId", userId},       {"encryptUserId", ""},
          {"deviceKey", deviceKey}, {"token", token},
          {"appVer", "1.0.0"},      {"osType", 2},
          {"osVer", "bench"},       {"masterVerList", json::array()}};
}

// A player of the server, made through its own commands.
struct Player {
  std::int64_t userId = 0;
  std::string deviceKey;
};

template <class SendFn>
Player SignUp(SendFn&& send) {
  Player player;
  json::object key = Common(0, "", "");
  key["clientDeviceKey"] = "bench";
  player.deviceKey = std::string(send("createDeviceKey", key).at("deviceKey").as_string());
  json::object user = Common(0, player.deviceKey, "");
  user["deviceName"] = "bench";
  user["playerName"] = "ベンチ";
  player.userId = send("createUser", user).at("userId").as_int64();
  return player;
}

// One login and one read command.
template <class SendFn>
void LoginAndRead(SendFn&& send, const Player& player) {
  json::object login = Common(player.userId, player.deviceKey, "");
  login["contractVerId"] = 1;
  login["clientDeviceKey"] = "bench";
  const json::object answer = send("login", login);
  const json::value* token = answer.if_contains("token");
  json::object read =
      Common(player.userId, player.deviceKey, token ? std::string(token->as_string()) : "");
  read["presentSeq"] = 0;
  benchmark::DoNotOptimize(send("getPresentBoxInfo", read));
}

// Sends through the server's own request handling, without the network.
auto HandleWith(dobon::testing::TestGameServer& server) {
  return [&server](std::string_view command, const json::object& request) {
    const auto response = server->Handle({"POST", "/npn/" + std::string(command) + ".twl",
                                          "application-novaparade/json",
                                          Encipher(json::serialize(request)), "localhost"});
    json::value answer = json::parse(Decipher(response.body));
    return answer.is_object() ? std::move(answer.as_object()) : json::object{};
  };
}

// The server's answers to one login and read, as the baselines send them.
Answers RecordAnswers() {
  dobon::testing::TestGameServer server;
  auto handle = HandleWith(server);
  Answers answers;
  auto record = [&](std::string_view command, const json::object& request) {
    json::object answer = handle(command, request);
    answers[std::string(command)] = json::serialize(answer);
    return answer;
  };
  LoginAndRead(record, SignUp(handle));
  return answers;
}

void BM_ServerLoginAndRead(benchmark::State& state) {
  dobon::testing::TestGameServer server;
  LoopbackClient client(server->port(), server.caFile().string());
  auto send = [&](std::string_view command, const json::object& request) {
    return client.Send(command, request);
  };
  const Player player = SignUp(send);
  for (auto _ : state) LoginAndRead(send, player);
  state.SetItemsProcessed(state.iterations() * 2);
}
// The server works on its own thread: wall time is the measure.
BENCHMARK(BM_ServerLoginAndRead)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareServerLoginAndRead(benchmark::State& state) {
  dobon::testing::UseTestConfig();
  dobon::testing::TestCertificates certificates;
  BareServer server(certificates, RecordAnswers());
  {
    LoopbackClient client(server.port(), certificates.caFile().string());
    auto send = [&](std::string_view command, const json::object& request) {
      return client.Send(command, request);
    };
    const Player player{100000001, "bench-device"};
    for (auto _ : state) LoginAndRead(send, player);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_BareServerLoginAndRead)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same commands handed to the server as its listener does: no TLS, no sockets.
void BM_HandleLoginAndRead(benchmark::State& state) {
  dobon::testing::TestGameServer server;
  auto send = HandleWith(server);
  const Player player = SignUp(send);
  for (auto _ : state) LoginAndRead(send, player);
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HandleLoginAndRead)->Unit(benchmark::kMicrosecond);

void BM_BareHandleLoginAndRead(benchmark::State& state) {
  dobon::testing::UseTestConfig();
  const Answers answers = RecordAnswers();
  auto send = [&](std::string_view command, const json::object& request) {
    benchmark::DoNotOptimize(json::parse(Decipher(Encipher(json::serialize(request)))));
    json::value parsed = json::parse(Decipher(Encipher(answers.find(command)->second)));
    return std::move(parsed.as_object());
  };
  const Player player{100000001, "bench-device"};
  for (auto _ : state) LoginAndRead(send, player);
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_BareHandleLoginAndRead)->Unit(benchmark::kMicrosecond);

// Fills the store with `others` players besides `player`: the starter kit (cards, items,
// presents), a few matches of play history each, and points spread over the ranking, the
// player's own in the middle.
void Fill(dobon::testing::TestGameServer& server, const Player& player, std::int64_t others) {
  server->WithStore([&](dobon::game_server::Store& store) {
    dobon::game_server::Database::Transaction transaction(store.db());
    dobon::match::RandomSource random(42);
    const std::string device = store.CreateDevice("crowd", "2026-01-01 00:00:00");
    for (std::int64_t i = 0; i < others; ++i) {
      const std::int64_t id = store.CreateUser(device, "P" + std::to_string(i), "bench",
                                               server->catalogue(), "2026-01-01 00:00:00");
      store.SetUserValue(id, "event_point", 1 + static_cast<std::int64_t>(random.Next() % 20000));
      store.SetUserValue(id, "member_id", 1 + static_cast<std::int64_t>(random.Next() % 9));
      for (int match = 0; match < 5; ++match) {
        store.db()
            .Prepare(
                "INSERT INTO game_history(user_id, elapsed_dt, heart_cnt, coin_up_ticket_id, "
                "card_exp_up_ticket_id, oshi_member_pt) VALUES (?, '2026/01/01 00:00:00', 1, 0, "
                "0, 0)")
            .Bind(1, id)
            .Run();
      }
    }
    store.SetUserValue(player.userId, "event_point", 10000);
    transaction.Commit();
  });
}

void BM_HandleAtScale(benchmark::State& state, std::string command) {
  dobon::testing::TestGameServer server;
  auto send = HandleWith(server);
  const Player player = SignUp(send);
  Fill(server, player, state.range(0) - 1);
  json::object login = Common(player.userId, player.deviceKey, "");
  login["contractVerId"] = 1;
  login["clientDeviceKey"] = "bench";
  const std::string token(send("login", login).at("token").as_string());
  json::object request = Common(player.userId, player.deviceKey, token);
  if (command == "login") request = login;
  if (command == "getPresentBoxInfo") request["presentSeq"] = 0;
  if (command == "getGameRanking") {
    request["rankingType"] = 100;
    request["memberId"] = 0;
  }
  for (auto _ : state) benchmark::DoNotOptimize(send(command, request));
  state.counters["players"] = static_cast<double>(state.range(0));
}
BENCHMARK_CAPTURE(BM_HandleAtScale, login, std::string("login"))
    ->Arg(1)
    ->Arg(111)
    ->Arg(30000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HandleAtScale, presentBox, std::string("getPresentBoxInfo"))
    ->Arg(1)
    ->Arg(111)
    ->Arg(30000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HandleAtScale, ranking, std::string("getGameRanking"))
    ->Arg(1)
    ->Arg(111)
    ->Arg(30000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
