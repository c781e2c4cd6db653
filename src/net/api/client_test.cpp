/*
 * Drives Client frame by frame against a scripted web backend and checks what goes out, in which
 * frame, and which result reaches the callback. A typical test scripts an answer, queues a command
 * and then steps the engine, because nothing is sent until a frame runs. Deliveries collect in
 * outcomes_ with their frame number while the backend keeps the requests, so the two can be
 * compared. Login state lives in the GameData singleton and switches the keep-alive on, so a test
 * that logs in queues a command before its first step unless it wants a keep-alive at once. The
 * last test uses the curl backend and a loopback HTTPS server instead.
 */
#include "net/api/client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/app_config.h"
#include "app/debug.h"
#include "app/game_data.h"
#include "app/json_based.h"
#include "app/master_data.h"
#include "app/rijndael_crypt.h"
#include "engine/game_object.h"
#include "engine/preferences.h"
#include "engine/web_curl_backend.h"
#include "net/api/server_transport.h"
#include "testing/engine_fixture.h"
#include "testing/fake_web_backend.h"
#include "testing/https_test_server.h"
#include "testing/recording_api_error_presenter.h"
#include "testing/recording_platform.h"
#include "testing/scripted_game_server.h"
#include "testing/test_certificates.h"
#include "testing/test_config.h"

namespace dobon::api {
namespace {

using app::GameData;
using testing::FakeWebBackend;
using R = RESULTTYPE;

// The fixture's destructor searches the whole log for this text and for kToken, so both must stay
// distinctive enough not to turn up by chance.
constexpr const char* kDeviceKey = "device-key-0123456789";
constexpr const char* kToken = "token-abcdef-secret";
// Has the form Client::serverURL holds: host, port and path, with no scheme and no trailing slash.
// It must match what the test configuration yields, or scripted URLs would not match the requests.
constexpr const char* kDefaultServer = "localhost:8443/dobon/npn";

std::string Encipher(std::string_view text) {
  return testing::ScriptedGameServer::Enciphered(text).body;
}

// Reads the pass phrase at the time of the call, so the configuration the request was built under
// must still be installed.
std::optional<std::string> Decipher(std::string_view text) {
  return app::Utility::Decrypt(text, app::AppConfig::Current().passPhraseServer);
}

// A command with keys of its own; its name picks the page it goes to.
class TestCommand : public Protocol {
 public:
  TestCommand() : Protocol("testCommand") {}
  // Send forwards its trailing arguments here. The name is replaced before the base adds the
  // shared keys, and the command's own keys follow them, which fixes the order on the wire. With
  // fail set, it returns false before any key is added, which stands for a command that cannot be
  // built.
  bool Create(std::string page, int level, bool fail = false) {
    name = std::move(page);
    if (fail || !Protocol::Create()) return false;
    return Add("level", level) && Add("label", "plain");
  }
  // The base has to accept the answer first; if it refuses, echo stays empty, which tests use as a
  // sign that nothing was read.
  bool Parse(const json::value& jo) override {
    if (!Protocol::Parse(jo)) return false;
    return app::ParseRecord(jo, [&](const app::JsonReader& r) { r("echo", echo); });
  }
  std::string echo;
};

// Gives each test one Client on a fake backend, a known user and a captured log. The Client
// belongs to its engine object, so the fixture holds only a plain pointer to it.
class ClientTest : public testing::EngineFixture {
 protected:
  // One delivered result. The shared pointer keeps the command readable after the client has moved
  // on to the next one, and frame is the engine frame in which the callback ran.
  struct Outcome {
    R result;
    std::shared_ptr<Protocol> protocol;
    std::uint64_t frame;
  };

  // The configuration and the backend are installed before the Client is created, and the table
  // versions are loaded before any request is built, since they are part of the envelope.
  ClientTest() {
    testing::UseTestConfig();
    engine::WebBackend::Install(backend_);
    app::Debug::SetSinkForTesting([this](app::Debug::Level, std::string_view message) {
      logged_.append(message).append("\n");
    });
    app::MasterData::Instance().GetVersionList(json::parse(
        R"({"masterVerList":[{"tableName":"mstIcon","version":3},{"tableName":"mstStamp","version":5}]})"));
    // Logged out by default, so that the keep-alive stays quiet unless a test logs in.
    GameData& data = GameData::Instance();
    // GameData is a singleton that outlives the test, so the fields that tests depend on are set
    // afresh here.
    data.deviceKey = kDeviceKey;
    data.userId = 7;
    data.encryptUserId = "pub-7";
    data.token.clear();
    client_ = engine.CreateObject("Client")->AddComponent<Client>();
  }

  ~ClientTest() override {
    // Whatever happened, no secret and no body reached the log.
    EXPECT_EQ(logged_.find(kToken), std::string::npos) << logged_;
    EXPECT_EQ(logged_.find(kDeviceKey), std::string::npos) << logged_;
    EXPECT_EQ(logged_.find("masterVerList"), std::string::npos) << logged_;
    // The sink captures this fixture, and the base class, which holds the engine, is destroyed
    // after the members. A message logged during that teardown would otherwise be appended to a
    // destroyed string.
    app::Debug::SetSinkForTesting(nullptr);
    engine::WebBackend::Install(nullptr);
  }

  // Sets the state directly instead of sending a login command. It restores the user id too, so it
  // also brings back an account that an earlier answer has cleared.
  static void LogIn() {
    GameData& data = GameData::Instance();
    data.deviceKey = kDeviceKey;
    data.userId = 7;
    data.token = kToken;
  }
  // An empty token alone means logged out; the device key and user id stay as they were.
  static void LogOut() { GameData::Instance().token.clear(); }

  static std::string Url(const std::string& page, const std::string& server = kDefaultServer) {
    return "https://" + server + "/" + page + ".twl";
  }
  // Scripts the page on the default server only. With afterFrames at 1, a request sent in frame 5
  // is answered in frame 6.
  void Answer(const std::string& page, std::string_view answerJson, int afterFrames = 1) {
    backend_->Script(Url(page), FakeWebBackend::Ok(Encipher(answerJson), afterFrames));
  }

  // The callback captures this, so it must not run after the fixture is gone. It notes the frame
  // of delivery, not of queuing or sending.
  Client::OnResultDelegate Record() {
    return [this](R result, const std::shared_ptr<Protocol>& protocol) {
      outcomes_.push_back({result, protocol, engine.GetClock().FrameCount()});
    };
  }
  // True means only that the command was queued. The default check is kExempt, because the fixture
  // starts logged out and kRequired would be refused.
  bool Queue(const std::string& page, int level = 1,
             Client::LoginCheck check = Client::LoginCheck::kExempt) {
    return client_->Send<TestCommand>(check, Record(), page, level);
  }
  // Compares full URLs on the default server, so requests sent after a redirect are not found
  // here.
  std::vector<int> SentFrames(const std::string& page) const {
    std::vector<int> frames;
    for (const auto& sent : backend_->sent()) {
      if (sent.spec.url == Url(page)) frames.push_back(sent.frame);
    }
    return frames;
  }
  // The cast is unchecked: use it only for an outcome whose command is a TestCommand, not for a
  // timeProc one. An index out of range throws.
  const TestCommand& Command(std::size_t i) const {
    return static_cast<const TestCommand&>(*outcomes_.at(i).protocol);
  }

  // Members are built before the constructor body runs and destroyed after the destructor body, so
  // both of these exist whenever that code uses the client.
  testing::RecordingPlatform platform_;
  testing::TempDataFolder folder_;
  std::shared_ptr<FakeWebBackend> backend_ = std::make_shared<FakeWebBackend>();
  Client* client_ = nullptr;
  std::vector<Outcome> outcomes_;
  std::string logged_;
};

TEST_F(ClientTest, RequestIsTheEncipheredEnvelopeBuiltWhenQueued) {
  LogIn();
  client_->version = "2.3.4";
  Answer("alpha", R"({"resultType":0,"resultCode":0,"echo":"hi"})");
  // Queued before the first step on purpose: the user is logged in and the keep-alive countdown
  // starts at 0, so stepping first would put a timeProc request ahead of this one and break the
  // count of one below.
  ASSERT_TRUE(Queue("alpha", 3));
  GameData::Instance().token = "token-set-after-queuing";
  StepFrames(4);

  ASSERT_EQ(backend_->sent().size(), 1u);
  const engine::WebTransferSpec& spec = backend_->sent()[0].spec;
  EXPECT_EQ(spec.url, "https://localhost:8443/dobon/npn/alpha.twl");
  EXPECT_EQ(spec.method, engine::WebMethod::kPost);
  EXPECT_EQ(spec.headers, (engine::WebHeaders{{"content-type", "application-novaparade/json"}}));
  EXPECT_EQ(spec.body.find(kToken), std::string::npos);

  json::object expected;  // keys in wire order
  expected["userId"] = 7;
  expected["encryptUserId"] = "pub-7";
  expected["deviceKey"] = kDeviceKey;
  expected["token"] = kToken;  // the token of the moment the command was queued
  expected["appVer"] = "2.3.4";
  expected["osType"] = 2;
  expected["osVer"] = GameData::Instance().osVer;
  expected["masterVerList"] =
      json::parse(R"([{"tableName":"mstIcon","version":3},{"tableName":"mstStamp","version":5}])");
  expected["level"] = 3;
  expected["label"] = "plain";
  // Compares the serialized text and not the parsed objects, so the order of the keys is checked
  // as well. If deciphering gives nothing, the empty optional differs from the text and the check
  // fails.
  EXPECT_EQ(Decipher(spec.body), json::serialize(expected));

  ASSERT_EQ(outcomes_.size(), 1u);
  EXPECT_EQ(outcomes_[0].result, R::SUCCESS);
  EXPECT_EQ(Command(0).echo, "hi");
  EXPECT_EQ(Command(0).resultType, 0);
  EXPECT_EQ(Command(0).joResult.at("echo"), "hi");
}

TEST_F(ClientTest, ACommandAddsEachKeyOnce) {
  struct Twice : Protocol {
    Twice() : Protocol("twice") {}
    // The base Create has already added userId, so this second Add returns false and makes the
    // whole Create fail. The first value, 7, must stay.
    bool Create() override { return Protocol::Create() && Add("userId", 8); }
  };
  Twice twice;
  EXPECT_FALSE(twice.Create());
  EXPECT_EQ(twice.joRequest.at("userId"), 7);
  // Both codes start at -1, so a command that never got a readable answer cannot be mistaken for
  // one with code 0.
  EXPECT_EQ(twice.resultType, -1);
  EXPECT_EQ(twice.resultCode, -1);
}

TEST_F(ClientTest, OneCommandInFlightFirstInFirstOut) {
  // The answers leave out resultType; with resultCode 0 they still count as SUCCESS.
  for (const char* page : {"alpha", "beta", "gamma"}) Answer(page, R"({"resultCode":0})");
  ASSERT_TRUE(client_->Send<TestCommand>(
      Client::LoginCheck::kExempt,
      [this](R result, const std::shared_ptr<Protocol>& protocol) {
        outcomes_.push_back({result, protocol, engine.GetClock().FrameCount()});
        // By the time a callback runs its command is no longer in flight, so the callback may
        // queue another. That one joins the end of the queue and does not overtake beta.
        EXPECT_FALSE(client_->IsInFlight());
        EXPECT_TRUE(Queue("gamma"));  // behind beta, queued before it ran
      },
      "alpha", 1));
  ASSERT_TRUE(Queue("beta"));
  StepFrames(16);

  // Sent in frame f, answered in f+1, reported by the request in f+2, delivered in f+3; the
  // next command goes out in f+4.
  EXPECT_EQ(SentFrames("alpha"), std::vector<int>{1});
  EXPECT_EQ(SentFrames("beta"), std::vector<int>{5});
  EXPECT_EQ(SentFrames("gamma"), std::vector<int>{9});
  ASSERT_EQ(outcomes_.size(), 3u);
  EXPECT_EQ(outcomes_[0].protocol->name, "alpha");
  EXPECT_EQ(outcomes_[1].protocol->name, "beta");
  EXPECT_EQ(outcomes_[2].protocol->name, "gamma");
  // With the steps above, alpha is sent in frame 1 and delivered in 4, beta goes out in 5 and
  // arrives in 8, and gamma is sent in 9 and delivered in 12.
  EXPECT_EQ(outcomes_[0].frame, 4u);
  EXPECT_EQ(outcomes_[1].frame, 8u);
  EXPECT_EQ(outcomes_[2].frame, 12u);
  for (const Outcome& outcome : outcomes_) EXPECT_EQ(outcome.result, R::SUCCESS);
}

TEST_F(ClientTest, KeepAliveCountsDownFromTheLastQueuedCommandWhileLoggedIn) {
  constexpr double kDt = 0.5;  // exact in binary, so 30 s is exactly 60 frames
  Answer("timeProc", R"({"resultCode":0})");
  Answer("alpha", R"({"resultCode":0})");
  LogIn();

  // The countdown starts at 0: the first keep-alive is queued in the first frame (and goes
  // out in the next), then every 30 s.
  StepFrames(125, kDt);
  // Keep-alives are queued in frames 1, 61 and 121, 60 frames apart, and each is sent one frame
  // later.
  EXPECT_EQ(SentFrames("timeProc"), (std::vector<int>{2, 62, 122}));

  // Any command pushes the next keep-alive back to 30 s after it was queued.
  ASSERT_TRUE(Queue("alpha"));
  StepFrames(65, kDt);
  EXPECT_EQ(SentFrames("alpha"), std::vector<int>{126});
  // Alpha was queued after frame 125, which restarts the 30 s. The next keep-alive is therefore
  // queued in frame 185 and sent in 186, not in 182.
  EXPECT_EQ(SentFrames("timeProc"), (std::vector<int>{2, 62, 122, 186}));
  // Frame 190 is now done. The countdown restarted in frame 185, and five frames of 0.5 s leave 30
  // - 2.5 = 27.5 s.
  EXPECT_FLOAT_EQ(client_->timeprocWait(), 27.5f);

  // Logged out, the countdown stands still; it goes on from where it was after the login.
  LogOut();
  StepFrames(200, kDt);
  EXPECT_FLOAT_EQ(client_->timeprocWait(), 27.5f);
  EXPECT_EQ(SentFrames("timeProc").size(), 4u);
  LogIn();
  StepFrames(60, kDt);
  // The login comes after frame 390. The remaining 27.5 s take 55 frames, so the keep-alive is
  // queued in frame 445 and sent in 446.
  EXPECT_EQ(SentFrames("timeProc").back(), 391 + 55);

  // Back in the foreground, it goes out at once.
  EXPECT_TRUE(client_->OnApplicationForeground());
  StepFrames(1, kDt);
  EXPECT_EQ(SentFrames("timeProc").back(), 451);
  LogOut();
  // Logged out, both ways of asking for a keep-alive refuse instead of queuing one.
  EXPECT_FALSE(client_->OnApplicationForeground());
  EXPECT_FALSE(client_->TimeProc(Record()));
}

// Seven keep-alive outcomes are crossed with ten queuing moments. In each of the 70 runs the
// keep-alive must end exactly once and alpha must follow it with its own answer.
TEST_F(ClientTest, ACommandQueuedAroundTheKeepAliveIsSentAndAnsweredWhateverTheKeepAliveGets) {
  struct Case {
    const char* what;
    FakeWebBackend::Answer keepAlive;
  };
  const Case cases[] = {
      {"answered", FakeWebBackend::Ok(Encipher(R"({"resultType":0,"resultCode":0})"))},
      {"answered late", FakeWebBackend::Ok(Encipher(R"({"resultType":0,"resultCode":0})"), 5)},
      {"refused", FakeWebBackend::Ok(Encipher(R"({"resultType":1,"resultCode":5})"))},
      {"unreadable", FakeWebBackend::Ok("not base64 at all!")},
      {"HTTP error", FakeWebBackend::Status(500)},
      {"network error", FakeWebBackend::Fail(engine::WebError::kNetwork)},
      {"never answered", FakeWebBackend::Never()},
  };
  client_->TimeoutSec = 0.5f;  // a keep-alive never answered gives up after 30 frames
  Answer("alpha", R"({"resultCode":0,"echo":"alpha"})");
  LogIn();
  for (const Case& c : cases) {
    // From the frame the keep-alive is queued (0) through its flight, report and delivery.
    for (int queuedAt = 0; queuedAt < 10; ++queuedAt) {
      SCOPED_TRACE(std::string(c.what) + ", queued in frame " + std::to_string(queuedAt));
      backend_->Script(Url("timeProc"), c.keepAlive);
      outcomes_.clear();
      const std::size_t sentBefore = backend_->sent().size();
      // Queuing here also restarts the 30 s countdown. A run lasts at most 69 short frames, so no
      // automatic keep-alive slips in and the count of two requests below holds.
      ASSERT_TRUE(client_->TimeProc(Record()));
      StepFrames(queuedAt);
      ASSERT_TRUE(Queue("alpha"));
      // Long enough for the slowest case: sent in the first frame, given up 30 frames later and
      // delivered two frames after that, the keep-alive still leaves over twenty frames for
      // alpha's four.
      StepFrames(60);

      ASSERT_EQ(outcomes_.size(), 2u);
      EXPECT_EQ(outcomes_[0].protocol->name, "timeProc");
      EXPECT_EQ(outcomes_[1].protocol->name, "alpha");
      EXPECT_EQ(outcomes_[1].result, R::SUCCESS);
      EXPECT_EQ(Command(1).echo, "alpha");
      EXPECT_EQ(backend_->sent().size(), sentBefore + 2);
      EXPECT_FALSE(client_->IsInFlight());
      EXPECT_EQ(client_->QueuedCount(), 0u);
    }
  }
}

// Pins the border of the time-out: an answer due in the very frame the 10 s run out still wins,
// and one frame later it is too late.
TEST_F(ClientTest, TimesOutAtExactlyTheTimeOutOfEngineTime) {
  constexpr double kDt = 0.5;  // 10 s is exactly 20 frames
  struct Case {
    FakeWebBackend::Answer answer;
    R expected;
  };
  const Case cases[] = {
      {FakeWebBackend::Ok(Encipher(R"({"resultCode":0})"), 19), R::SUCCESS},
      {FakeWebBackend::Ok(Encipher(R"({"resultCode":0})"), 20), R::SUCCESS},  // same frame
      {FakeWebBackend::Ok(Encipher(R"({"resultCode":0})"), 21), R::WWW_TIMEOUT},
      {FakeWebBackend::Never(), R::WWW_TIMEOUT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.afterFrames);
    outcomes_.clear();
    backend_->Script(Url("alpha"), c.answer);
    ASSERT_TRUE(Queue("alpha"));
    // A single step sends the command, so the last request the backend holds is this one and its
    // frame is the start of the 10 s.
    StepFrames(1, kDt);
    const int sentFrame = backend_->last().frame;
    StepFrames(22, kDt);
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].result, c.expected);
    // Given up in the frame 10 s after sending, reported one frame later, delivered the next.
    if (c.expected == R::WWW_TIMEOUT) {
      EXPECT_EQ(outcomes_[0].frame, static_cast<std::uint64_t>(sentFrame + 22));
    }
    EXPECT_EQ(backend_->running(), 0u);  // nothing left to answer late
    // A few more frames show that an outcome is delivered once and that nothing follows it.
    StepFrames(5, kDt);
    EXPECT_EQ(outcomes_.size(), 1u);
  }
}

// Alpha's answer is due 80 frames after sending, but the client gives up after about 60 and moves
// on. The 120 frames run past the due time, so a late answer would have shown up, for instance as
// beta's result.
TEST_F(ClientTest, ALateAnswerAfterTheTimeOutReachesNoOne) {
  client_->TimeoutSec = 1;
  Answer("alpha", R"({"resultCode":0,"echo":"late"})", 80);  // after the time-out
  Answer("beta", R"({"resultCode":0,"echo":"beta"})", 1);
  ASSERT_TRUE(Queue("alpha"));
  ASSERT_TRUE(Queue("beta"));
  StepFrames(120);

  ASSERT_EQ(outcomes_.size(), 2u);
  EXPECT_EQ(outcomes_[0].result, R::WWW_TIMEOUT);
  // The empty echo and the code of -1 show that the late text was never parsed into the abandoned
  // command.
  EXPECT_EQ(Command(0).echo, "");
  EXPECT_EQ(Command(0).resultCode, -1);
  EXPECT_EQ(outcomes_[1].result, R::SUCCESS);
  EXPECT_EQ(Command(1).echo, "beta");
  EXPECT_TRUE(backend_->sent()[0].cancelled);
}

// Separates the two kinds of failure: API_FIALED when a body arrived but could not be read as an
// answer, WWW_FAILED when the transfer itself failed. The HTTP 500 case carries a well-formed
// enciphered body, which must be ignored, so its code stays -1 as well.
TEST_F(ClientTest, AnswersThatCannotBeReadOrNeverCame) {
  struct Case {
    const char* what;
    FakeWebBackend::Answer answer;
    R expected;
    int resultCode;
  };
  const Case cases[] = {
      {"not Base64", FakeWebBackend::Ok("not base64 at all!"), R::API_FIALED, -1},
      {"empty body", FakeWebBackend::Ok(""), R::API_FIALED, -1},
      {"Base64 but not our cipher", FakeWebBackend::Ok("QUJD"), R::API_FIALED, -1},
      {"not JSON", FakeWebBackend::Ok(Encipher("resultCode=0")), R::API_FIALED, -1},
      {"JSON null", FakeWebBackend::Ok(Encipher("null")), R::API_FIALED, -1},
      {"not an object", FakeWebBackend::Ok(Encipher("[0,0]")), R::API_FIALED, -1},
      {"bad UTF-8", FakeWebBackend::Ok(Encipher("{\"dialogMsg\":\"\xff\"}")), R::API_FIALED, -1},
      {"wrong type", FakeWebBackend::Ok(Encipher(R"({"resultType":"ok"})")), R::API_FIALED, -1},
      {"HTTP error", FakeWebBackend::Status(500, Encipher(R"({"resultCode":0})")), R::WWW_FAILED,
       -1},
      {"network error", FakeWebBackend::Fail(engine::WebError::kNetwork), R::WWW_FAILED, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    outcomes_.clear();
    backend_->Script(Url("alpha"), c.answer);
    ASSERT_TRUE(Queue("alpha"));
    StepFrames(4);
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].result, c.expected);
    EXPECT_EQ(Command(0).resultCode, c.resultCode);
  }
}

// A wrong pass phrase in the configuration shows only the generic error on screen; standard
// error says what is wrong, once, without the answer's text.
TEST_F(ClientTest, AnAnswerThatCannotBeDecipheredIsSaidOnceOnStandardError) {
  const std::string foreign = "QUJDREVGR0hJSktMTU5PUA==";
  backend_->Script(Url("alpha"), FakeWebBackend::Ok(foreign));
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(Queue("alpha"));
    StepFrames(4);
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("answer to alpha could not be deciphered"), std::string::npos) << err;
  // Counting line breaks catches a second report from the second round as well as any other extra
  // line.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.find(foreign), std::string::npos);
}

// SUCCESS needs both codes to be 0, and only then is userData applied. A redirect takes a bare
// host and path as the new address; an empty one, or one with a scheme, a space or a query, leaves
// the address alone and fails. Code 302 clears the account, even with resultType 0.
TEST_F(ClientTest, WholeAppResultCodes) {
  struct Case {
    const char* answer;
    R expected;
    std::string serverAfter;
    bool cleared;
    bool userDataApplied;
  };
  const std::string moved = "moved.example:9443/npn";
  const Case cases[] = {
      {R"({"resultType":0,"resultCode":0,"userData":{"playerName":"Aoi"}})", R::SUCCESS,
       kDefaultServer, false, true},
      {R"({"resultType":0,"resultCode":4,"serverIp":"moved.example:9443/npn",
           "userData":{"playerName":"Aoi"}})",
       R::REDIRECT, moved, false, false},
      {R"({"resultType":1,"resultCode":4,"serverIp":""})", R::API_FIALED, kDefaultServer, false,
       false},
      {R"({"resultType":1,"resultCode":4,"serverIp":"https://moved.example/npn"})", R::API_FIALED,
       kDefaultServer, false, false},
      {R"({"resultType":1,"resultCode":4,"serverIp":"moved.example/n pn"})", R::API_FIALED,
       kDefaultServer, false, false},
      {R"({"resultType":1,"resultCode":4,"serverIp":"moved.example/npn?x=1"})", R::API_FIALED,
       kDefaultServer, false, false},
      {R"({"resultType":0,"resultCode":302,"userData":{"playerName":"Aoi"}})", R::API_FIALED,
       kDefaultServer, true, false},
      {R"({"resultType":1,"resultCode":5})", R::API_FIALED, kDefaultServer, false, false},
      {R"({"resultType":2,"resultCode":102,"nextSceneType":3,"newContractVerId":9})", R::API_FIALED,
       kDefaultServer, false, false},
      {R"({"resultType":1,"resultCode":503,"dialogMsg":"停止中"})", R::API_FIALED, kDefaultServer,
       false, false},
      {R"({"resultType":1,"resultCode":504,"dialogMsg":"停止中"})", R::API_FIALED, kDefaultServer,
       false, false},
      {R"({"resultType":1,"resultCode":0,"userData":{"playerName":"Aoi"}})", R::API_FIALED,
       kDefaultServer, false, false},
      // A record that fails part-way keeps what it read and fails nothing else.
      {R"({"resultType":0,"resultCode":0,"userData":{"playerName":"Aoi","playerRank":"x"}})",
       R::SUCCESS, kDefaultServer, false, true},
      {R"({"resultType":0,"resultCode":0,"userData":{"playerName":"Aoi"},"userInfo":7})",
       R::SUCCESS, kDefaultServer, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    LogIn();
    // A name other than the answer's is put in before each case, so an Aoi left by an earlier case
    // cannot pass for one applied now.
    GameData::Instance()._userData->playerName = "before";
    GameData::Instance().newContractVerId = 0;
    // Undoes the redirect case. Otherwise the later requests would go to the moved address, where
    // no answer is scripted.
    client_->serverURL = kDefaultServer;
    outcomes_.clear();
    Answer("alpha", c.answer);
    ASSERT_TRUE(Queue("alpha"));
    StepFrames(4);

    ASSERT_EQ(outcomes_.size(), 1u);
    const json::object expected = json::parse(c.answer).as_object();
    EXPECT_EQ(outcomes_[0].result, c.expected);
    EXPECT_EQ(client_->serverURL, c.serverAfter);
    EXPECT_EQ(GameData::Instance().userId == 0, c.cleared);
    EXPECT_EQ(GameData::Instance().token.empty(), c.cleared);
    EXPECT_EQ(GameData::Instance()._userData->playerName == "Aoi", c.userDataApplied);
    const Protocol& answer = *outcomes_[0].protocol;
    EXPECT_EQ(answer.resultCode, expected.at("resultCode").to_number<int>());
    EXPECT_EQ(answer.resultType, expected.at("resultType").to_number<int>());
    // The raw answer is kept whole on the command, whether it succeeded or failed.
    EXPECT_EQ(answer.joResult, expected);
    // What the dialogs act on stays on the command; the user state keeps its terms version.
    if (const auto* msg = expected.if_contains("dialogMsg")) {
      EXPECT_EQ(answer.dialogMsg, msg->as_string().c_str());
    }
    if (expected.contains("newContractVerId")) {
      EXPECT_EQ(answer.newContractVerId, 9);
      EXPECT_EQ(answer.nextSceneType, 3);
      EXPECT_EQ(GameData::Instance().newContractVerId, 0);
    }
  }
}

TEST_F(ClientTest, AfterARedirectCommandsGoToTheNewAddress) {
  Answer("alpha", R"({"resultType":0,"resultCode":4,"serverIp":"10.0.0.2:9443/base/npn"})");
  ASSERT_TRUE(Queue("alpha"));
  StepFrames(4);
  ASSERT_EQ(outcomes_.size(), 1u);
  EXPECT_EQ(outcomes_[0].result, R::REDIRECT);
  ASSERT_TRUE(Queue("alpha"));
  StepFrames(1);
  // Only the outgoing URL matters here, so one frame is enough and no answer is scripted at the
  // new address.
  EXPECT_EQ(backend_->last().spec.url, "https://10.0.0.2:9443/base/npn/alpha.twl");
}

// The first answer is a refusal, resultType 1 with resultCode 5, and still updates the shared
// state.
TEST_F(ClientTest, EveryAnswerRefreshesTheDisplaySwitchesAndTheUserId) {
  GameData& data = GameData::Instance();
  Answer("alpha", R"({"resultType":1,"resultCode":5,"needDispButton":true,
                      "needDispAutoDeckButton":true,"currentDate":"2024/01/02 03:04:05",
                      "userId":99})");
  ASSERT_TRUE(Queue("alpha"));
  StepFrames(4);
  EXPECT_TRUE(data.needDispButton);
  EXPECT_TRUE(outcomes_.at(0).protocol->needDispButton);
  EXPECT_TRUE(data.needDispAutoDeckButton);
  EXPECT_EQ(data.serverDate, "2024/01/02 03:04:05");
  EXPECT_EQ(data.userId, 99);
  // Opens a store of its own on the preferences file, so the new id must have been written out and
  // not just held in memory.
  EXPECT_EQ(engine::KeyValueStore(engine::Preferences::Instance().file(), 0644).GetInt("userId0"),
            99);

  Answer("alpha", R"({"resultType":0,"resultCode":0,"userId":0})");
  ASSERT_TRUE(Queue("alpha"));
  StepFrames(4);
  // The second answer leaves out the switch and the date, which resets them instead of keeping the
  // old values. A userId of 0, or the negative one below, is ignored and 99 stays.
  EXPECT_FALSE(data.needDispButton);
  EXPECT_EQ(data.serverDate, "");
  EXPECT_EQ(data.userId, 99);

  Answer("alpha", R"({"resultType":0,"resultCode":0,"userId":-5})");
  ASSERT_TRUE(Queue("alpha"));
  StepFrames(4);
  EXPECT_EQ(data.userId, 99);
}

TEST_F(ClientTest, KeepAliveShowsTheErrorDialogOnlyForAWipedAccount) {
  testing::RecordingApiErrorPresenter::Installed dialog;
  const auto& shown = dialog.recorder->shown;

  LogIn();
  backend_->Script(Url("timeProc"), FakeWebBackend::Never());
  ASSERT_TRUE(client_->OnApplicationForeground());
  // With 1 s frames the request is sent in frame 1, given up in 11 and delivered in 13. Fifteen
  // frames cover that and stay below the 30 s to the next automatic keep-alive.
  StepFrames(15, 1.0);
  ASSERT_FALSE(client_->IsInFlight());
  EXPECT_TRUE(shown.empty());  // timed out: nothing to show

  Answer("timeProc", R"({"resultType":1,"resultCode":5})");
  ASSERT_TRUE(client_->OnApplicationForeground());
  StepFrames(4);
  EXPECT_TRUE(shown.empty());

  Answer("timeProc", R"({"resultType":2,"resultCode":302,"nextSceneType":3})");
  ASSERT_TRUE(client_->OnApplicationForeground());
  StepFrames(4);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].result, R::API_FIALED);
  EXPECT_EQ(shown[0].protocol->name, "timeProc");
  EXPECT_EQ(shown[0].protocol->resultCode, 302);
  EXPECT_FALSE(shown[0].onFinish);
  EXPECT_FALSE(shown[0].topmost);
  EXPECT_FALSE(Client::isLogin());  // the account is gone; the keep-alive stops
  // Two minutes would bring several more keep-alives if the user still counted as logged in; the
  // total stays at the three sent above.
  StepFrames(120, 1.0);
  EXPECT_EQ(SentFrames("timeProc").size(), 3u);
}

// A page name that gives no valid URL fails in the frame it would have been sent, without the
// usual three frames of delay. Nothing reaches the backend, and beta goes out in the next frame.
TEST_F(ClientTest, ARequestThatCannotBeBuiltEndsAtOnceAndTheQueueMovesOn) {
  Answer("beta", R"({"resultCode":0})");
  ASSERT_TRUE(Queue("no such/page"));
  ASSERT_TRUE(Queue("beta"));
  StepFrames(1);
  ASSERT_EQ(outcomes_.size(), 1u);
  EXPECT_EQ(outcomes_[0].result, R::WWW_FAILED);
  EXPECT_EQ(outcomes_[0].frame, 1u);
  EXPECT_TRUE(backend_->sent().empty());
  StepFrames(4);
  EXPECT_EQ(SentFrames("beta"), std::vector<int>{2});
  ASSERT_EQ(outcomes_.size(), 2u);
  EXPECT_EQ(outcomes_[1].result, R::SUCCESS);

  // The client puts the scheme in front itself, so an address that already has one gives a URL
  // that cannot be used.
  client_->serverURL = "https://" + std::string(kDefaultServer);
  ASSERT_TRUE(Queue("beta"));
  StepFrames(1);
  ASSERT_EQ(outcomes_.size(), 3u);
  EXPECT_EQ(outcomes_[2].result, R::WWW_FAILED);
  EXPECT_FALSE(client_->IsInFlight());
}

// Covers three refusals: a login is required but missing, Create fails, and the command is null.
// The counts at the end show that none of them left anything in the queue.
TEST_F(ClientTest, NothingIsQueuedWhenACommandCannotBe) {
  EXPECT_FALSE(Queue("alpha", 1, Client::LoginCheck::kRequired));  // logged out
  EXPECT_FALSE(client_->Send<TestCommand>(Client::LoginCheck::kExempt, Record(), "alpha", 1,
                                          /*fail=*/true));
  EXPECT_FALSE(client_->RequestAPI(nullptr, Record()));
  LogIn();
  EXPECT_TRUE(Queue("alpha", 1, Client::LoginCheck::kRequired));
  EXPECT_EQ(client_->QueuedCount(), 1u);
  StepFrames(5);
  EXPECT_EQ(backend_->sent().size(), 1u);
  EXPECT_EQ(outcomes_.size(), 1u);
}

TEST_F(ClientTest, ASecondClientDestroysItselfAndTheFirstKeepsItsQueue) {
  ASSERT_TRUE(Queue("alpha"));
  engine::GameObject* other = engine.CreateObject("Client2");
  // The second component is gone by the time AddComponent returns, so the caller gets null and the
  // singleton still points to the first.
  EXPECT_EQ(other->AddComponent<Client>(), nullptr);
  EXPECT_EQ(Client::Instance(), client_);
  EXPECT_EQ(client_->QueuedCount(), 1u);
}

TEST_F(ClientTest, NoCallbackReachesAnyoneOnceTheClientIsGone) {
  Answer("alpha", R"({"resultCode":0})", 3);
  ASSERT_TRUE(Queue("alpha"));
  ASSERT_TRUE(Queue("beta"));
  StepFrames(2);
  // After two frames alpha is in flight, its answer due in frame 4, and beta is still waiting.
  // Destroying the owner must cancel the one and drop the other. client_ is not used again after
  // this.
  engine::Destroy(&client_->Owner());
  StepFrames(10);
  EXPECT_EQ(Client::Instance(), nullptr);
  EXPECT_TRUE(outcomes_.empty());
  EXPECT_TRUE(backend_->sent()[0].cancelled);
  EXPECT_EQ(backend_->sent().size(), 1u);
}

// The real transport: the curl backend against a loopback HTTPS server whose certificate
// comes from a CA made for this test; the peer is verified.
TEST_F(ClientTest, TalksToALoopbackServerOverVerifiedHttps) {
  testing::TestCertificates certificates;
  testing::TestCertificates otherAuthority;
  // Copied into locals because the handler runs later, after a changed configuration has been
  // installed.
  const std::string phrase = app::AppConfig::Current().passPhraseServer;
  const std::string iv = app::AppConfig::Current().cipherIv;
  testing::HttpsTestServer server(certificates, [&](const testing::HttpsTestServer::Request& in) {
    testing::HttpsTestServer::Response out;
    std::optional<std::string> text;
    try {
      text = app::RijndaelCrypt(phrase, iv).Decrypt(in.body);
    } catch (const std::exception&) {
    }
    // The handler reports success only if method, path and deciphered token all match. A body that
    // cannot be deciphered leaves text empty and gets code 900, so SUCCESS in the client proves
    // the whole round trip.
    const bool ok = in.method == "POST" && in.path == "/dobon/npn/timeProc.twl" && text &&
                    text->find(kToken) != std::string::npos;
    out.body =
        *app::RijndaelCrypt(phrase, iv)
             .Encrypt(ok ? R"({"resultType":0,"resultCode":0,"currentDate":"2024/05/06 07:08:09"})"
                         : R"({"resultType":1,"resultCode":900})");
    return out;
  });

  app::AppConfig config = app::AppConfig::Current();
  config.gameServerHost = "127.0.0.1:" + std::to_string(server.port()) + "/dobon";
  app::AppConfig::Install(config);
  // The old Client has to go first, since a second one destroys itself. The new one is created
  // after Install so that it takes up the loopback address; the client adds the npn part of the
  // path to the configured host.
  engine::DestroyImmediate(&client_->Owner());
  client_ = engine.CreateObject("Client")->AddComponent<Client>();
  LogIn();

  auto run = [&](const std::string& caFile) {
    engine::WebBackend::Install(
        std::make_shared<engine::CurlWebBackend>(engine::CurlWebBackend::Options{caFile}));
    outcomes_.clear();
    EXPECT_TRUE(client_->TimeProc(Record()));
    // Real sockets need real time, so each pass steps 2 ms of engine time and sleeps as long. The
    // 8 s limit lies below the client's 10 s time-out, so WWW_FAILED can only come from the
    // transfer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (outcomes_.empty() && std::chrono::steady_clock::now() < deadline) {
      engine.Step(0.002);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return outcomes_.empty() ? std::optional<R>() : outcomes_[0].result;
  };

  EXPECT_EQ(run(certificates.caFile().string()), R::SUCCESS);
  EXPECT_EQ(GameData::Instance().serverDate, "2024/05/06 07:08:09");
  EXPECT_EQ(server.requests().size(), 1u);
  const std::vector<testing::HttpsTestServer::Request> requests = server.requests();
  ASSERT_FALSE(requests.empty());
  for (const auto& [name, value] : requests[0].headers) {
    if (name == "content-type") {
      EXPECT_EQ(value, "application-novaparade/json");
    }
  }

  EXPECT_EQ(run(otherAuthority.caFile().string()), R::WWW_FAILED);  // wrong CA: refused
  // The count is still one: the connection was refused during the handshake, before any request
  // reached the handler.
  EXPECT_EQ(server.requests().size(), 1u);
  // Puts the usual test configuration back, because the loopback port dies with this test.
  testing::UseTestConfig();
}

}  // namespace
}  // namespace dobon::api
