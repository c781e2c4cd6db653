/*
 * Runs server commands against a fake web backend and checks what is sent, how the end is reported
 * and which addresses are accepted. The fixture supplies a ready call whose callbacks record their
 * outcome in its members, and a hand-driven clock stands in for the frame loop. A test scripts an
 * answer for a URL, sends the call, runs some frames and then reads those members. The address
 * test needs none of this, because the check is a pure function.
 */
#include "net/api/server_transport.h"

#include <gtest/gtest.h>

#include "app/app_config.h"
#include "app/debug.h"
#include "app/rijndael_crypt.h"
#include "testing/fake_web_backend.h"
#include "testing/scripted_game_server.h"
#include "testing/test_config.h"

namespace dobon::api {
namespace {

using engine::WebRequest;
using testing::FakeWebBackend;

// Holds a recognisable token, so a test can search the sent body for it.
constexpr const char* kRequestText = R"({"userId":7,"token":"secret-token"})";
constexpr const char* kAnswerText = R"({"resultType":0,"resultCode":0})";

std::string Encipher(std::string_view text) {
  return testing::ScriptedGameServer::Enciphered(text).body;
}

class ServerTransportTest : public ::testing::Test {
 protected:
  // Collects every debug message in logged_, so a test can show that an exchange logged nothing.
  void SetUp() override {
    testing::UseTestConfig();
    app::Debug::SetSinkForTesting(
        [this](app::Debug::Level, std::string_view message) { logged_ += message; });
  }
  // The sink captures this fixture, so it has to go before the fixture does.
  void TearDown() override { app::Debug::SetSinkForTesting(nullptr); }

  // The callbacks capture the fixture, and timeoutSec keeps its default of 10 seconds.
  ServerCommandCall Call() {
    ServerCommandCall call;
    call.serverURL = app::AppConfig::Current().gameServerHost;
    call.command = "login";
    call.requestText = kRequestText;
    call.onDone = [this](const std::shared_ptr<WebRequest>& www) { done_ = www; };
    call.onFail = [this](const std::shared_ptr<WebRequest>&) { ++failed_; };
    call.onDisposed = [this] { ++disposed_; };
    call.backend = backend_;
    return call;
  }

  // One pass is one frame: the clock moves, the backend delivers, then the client looks. Polling
  // before Update lets an answer be noticed in the frame it arrives.
  void Run(WWWClient& www, int frames, double frameSec = 1.0) {
    for (int i = 0; i < frames; ++i) {
      now_ += frameSec;
      backend_->Poll();
      www.Update(now_);
    }
  }

  std::shared_ptr<FakeWebBackend> backend_ = std::make_shared<FakeWebBackend>();
  double now_ = 0;
  std::shared_ptr<WebRequest> done_;
  int failed_ = 0;
  int disposed_ = 0;
  std::string logged_;
};

TEST_F(ServerTransportTest, PostsTheEncipheredCommandAndDeciphersTheAnswer) {
  const std::string url = "https://localhost:8443/dobon/login.twl";
  EXPECT_EQ(ServerCommandUrl("localhost:8443/dobon", "login"), url);
  backend_->Script(url, FakeWebBackend::Ok(Encipher(kAnswerText)));

  auto www = RequestServerCommand(Call(), now_);
  ASSERT_NE(www, nullptr);
  const auto& sent = backend_->last().spec;
  EXPECT_EQ(sent.url, url);
  EXPECT_EQ(sent.method, engine::WebMethod::kPost);
  // Compares the whole header list, so an additional header would fail here too.
  EXPECT_EQ(sent.headers, (engine::WebHeaders{{"content-type", "application-novaparade/json"}}));
  EXPECT_EQ(sent.body.find("secret-token"), std::string::npos);
  EXPECT_EQ(app::RijndaelCrypt(app::AppConfig::Current().passPhraseServer).Decrypt(sent.body),
            kRequestText);

  // One Update notices the finished exchange and the next one reports it, hence two frames.
  Run(*www, 2);
  ASSERT_NE(done_, nullptr);
  EXPECT_EQ(DecipherServerAnswer(*done_), kAnswerText);
  EXPECT_EQ(failed_ + disposed_, 0);
  EXPECT_EQ(logged_, "");
}

TEST_F(ServerTransportTest, AnAnswerThatIsNotOurCipherTextDecipheresToNone) {
  const std::string url = ServerCommandUrl("localhost:8443/dobon", "login");
  // The last body has only Base64 characters, but four of them carry at most three bytes, less
  // than one cipher block.
  for (const char* body : {"not base64 at all!", "", "QUJD"}) {
    SCOPED_TRACE(body);
    // Clears the previous round's answer, which would otherwise satisfy the check for a new one.
    done_.reset();
    backend_->Script(url, FakeWebBackend::Ok(body));
    auto www = RequestServerCommand(Call(), now_);
    Run(*www, 2);
    ASSERT_NE(done_, nullptr);
    EXPECT_EQ(DecipherServerAnswer(*done_), std::nullopt);
  }
}

TEST_F(ServerTransportTest, GivesUpAfterTheCallsTimeOut) {
  // The request goes out at time 0 with one second per frame, so 9 - 0 is still below the limit of
  // 10 and 10 - 0 reaches it.
  backend_->Script(ServerCommandUrl("localhost:8443/dobon", "login"), FakeWebBackend::Never());
  auto www = RequestServerCommand(Call(), now_);
  Run(*www, 10);  // the time-out is reached in the tenth frame and reported in the next
  EXPECT_EQ(disposed_, 0);
  Run(*www, 1);
  EXPECT_EQ(disposed_, 1);
  EXPECT_EQ(done_, nullptr);
  EXPECT_EQ(failed_, 0);
}

TEST(ServerAddressTest, OnlyAPlainHostWithOptionalPortAndBasePathIsAnAddress) {
  // Ports 1 and 65535 are the two ends of the accepted range; 0 and 65536 in the next list lie
  // just outside.
  for (const char* address : {"localhost:8443/dobon/npn", "10.0.0.2", "game.example.com/npn",
                              "a-b.example:1/x_y/z~1/v1.2", "h:65535"}) {
    EXPECT_TRUE(IsPlainServerAddress(address)) << address;
  }
  for (const char* address : {"",
                              "https://game.example.com/npn",
                              "game.example.com/",
                              "game.example.com//npn",
                              "h:0",
                              "h:65536",
                              "h:",
                              ":8443",
                              "h:84a3",
                              "game example.com",
                              "h/n pn",
                              "h/npn?x=1",
                              "h/npn#x",
                              "user@h",
                              "h/../npn",
                              "h/./npn",
                              "-h.example",
                              "h..example",
                              "[::1]:8443",
                              "h\\npn",
                              "h/%2e%2e",
                              "h\tx"}) {
    EXPECT_FALSE(IsPlainServerAddress(address)) << address;
  }
}

// Each case spoils one part and keeps the other valid, so both checks are exercised separately.
// The empty sent list shows that the refusal comes before anything reaches the backend.
TEST_F(ServerTransportTest, NothingIsSentToAnAddressOrPageOfAnotherShape) {
  for (auto [server, command] :
       {std::pair{"https://localhost:8443/dobon", "login"},
        std::pair{"localhost:8443/dobon", "login?x=1"}, std::pair{"localhost:8443/dobon", ""}}) {
    ServerCommandCall call = Call();
    call.serverURL = server;
    call.command = command;
    EXPECT_EQ(RequestServerCommand(std::move(call), now_), nullptr) << server << " " << command;
  }
  EXPECT_TRUE(backend_->sent().empty());
}

}  // namespace
}  // namespace dobon::api
