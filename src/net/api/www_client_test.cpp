/*
 * Drives WWWClient frame by frame against a scripted fake backend and checks which request it
 * builds and which callback it runs in which frame. Make connects the done, fail and disposed
 * callbacks to Record, which logs each as a name with the frame number. Frame advances the counter
 * and the clock, then polls the backend before it updates the client, and expectations such as
 * "done@3" rest on that order. Tests about the request's content, the headers or dropping the
 * client inside a callback build the client directly and do without the log.
 */
#include "net/api/www_client.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/fake_web_backend.h"

namespace dobon::api {
namespace {

using engine::WebMethod;
using engine::WebRequest;
using testing::FakeWebBackend;

constexpr const char* kUrl = "https://example.test/x.twl";
constexpr double kFrame = 0.25;  // exact in binary, so time-outs land on known frames

class WWWClientTest : public ::testing::Test {
 protected:
  // The callbacks capture the fixture, so the client must not outlive the test. A time-out of -1
  // means none, as 0 does.
  std::unique_ptr<WWWClient> Make(float timeout = -1) {
    auto www = std::make_unique<WWWClient>(kUrl, backend_);
    www->SetTimeout(timeout);
    www->OnDone([this](const std::shared_ptr<WebRequest>& r) { Record("done", r); });
    www->OnFail([this](const std::shared_ptr<WebRequest>& r) { Record("fail", r); });
    www->OnDisposed([this] { Record("disposed", nullptr); });
    return www;
  }

  // One frame as the engine runs it: the backend delivers first, then the owner steps.
  void Frame(WWWClient& www) {
    // Counted before the poll and the update, so a callback in the first frame is logged as "@1".
    ++frame_;
    now_ += kFrame;
    backend_->Poll();
    www.Update(now_);
  }
  void Frames(WWWClient& www, int count) {
    for (int i = 0; i < count; ++i) Frame(www);
  }

  // Holding the request in last_ lets a test read it after the callback has returned; a disposal
  // replaces it with null.
  void Record(std::string what, std::shared_ptr<WebRequest> request) {
    calls_.push_back(what + "@" + std::to_string(frame_));
    last_ = std::move(request);
  }

  std::shared_ptr<FakeWebBackend> backend_ = std::make_shared<FakeWebBackend>();
  int frame_ = 0;
  double now_ = 0;
  std::vector<std::string> calls_;
  std::shared_ptr<WebRequest> last_;
};

// Each case checks one step of the choice: a non-empty raw body wins, then form data, and with
// neither the request is a GET.
TEST_F(WWWClientTest, ChoosesRawBodyThenFormThenGet) {
  // The leading zero byte would cut a body handled as a C string, which is why the expected
  // strings give their length of 3.
  const std::vector<std::uint8_t> bytes = {0x00, 0xff, 0x10};
  struct Case {
    const char* name;
    std::function<void(WWWClient&)> configure;
    WebMethod method;
    std::string body;
    std::string contentType;  // the header sent, "" for none
  };
  const std::vector<Case> cases = {
      {"raw text", [](WWWClient& w) { w.setEntity("abc"); }, WebMethod::kPost, "abc", ""},
      {"raw bytes", [&](WWWClient& w) { w.setEntity(std::span(bytes)); }, WebMethod::kPost,
       std::string("\x00\xff\x10", 3), ""},
      {"raw body beats form",
       [](WWWClient& w) {
         w.setEntity("raw");
         w.AddData("a", "1");
       },
       WebMethod::kPost, "raw", ""},
      {"empty raw body is none",
       [](WWWClient& w) {
         w.setEntity("");
         // Form encoding turns the space into "+" and the "&" into "%26", so the value cannot be
         // taken for a second field.
         w.AddData("name", "a b&c");
         w.AddData("n", "2");
       },
       WebMethod::kPost, "name=a+b%26c&n=2", "application/x-www-form-urlencoded"},
      {"binary form",
       [&](WWWClient& w) { w.AddBinaryData("file", std::span(bytes), "f.bin", "image/png"); },
       WebMethod::kPost,
       "--dobon-form-boundary-0\r\nContent-Disposition: form-data; name=\"file\"; "
       "filename=\"f.bin\"\r\nContent-Type: image/png\r\n\r\n" +
           std::string("\x00\xff\x10", 3) + "\r\n--dobon-form-boundary-0--\r\n",
       "multipart/form-data; boundary=dobon-form-boundary-0"},
      {"nothing", [](WWWClient&) {}, WebMethod::kGet, "", ""},
      {"only an empty raw body", [](WWWClient& w) { w.setEntity(""); }, WebMethod::kGet, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WWWClient www(kUrl, backend_);
    www.AddHeader("X-Test", "1");
    c.configure(www);
    www.Request(0);
    const auto& sent = backend_->last().spec;
    EXPECT_EQ(sent.method, c.method);
    EXPECT_EQ(sent.body, c.body);
    // X-Test was added before the body, yet a generated Content-Type is expected ahead of it.
    engine::WebHeaders expected;
    if (!c.contentType.empty()) expected.emplace_back("Content-Type", c.contentType);
    expected.emplace_back("X-Test", "1");
    EXPECT_EQ(sent.headers, expected);
  }
}

TEST_F(WWWClientTest, AHeaderNameIsAddedOnce) {
  WWWClient www(kUrl, backend_);
  EXPECT_TRUE(www.AddHeader("content-type", "a"));
  EXPECT_FALSE(www.AddHeader("content-type", "b"));
  EXPECT_EQ(www.Headers().at("content-type"), "a");
}

TEST_F(WWWClientTest, ReportsDoneOneFrameAfterTheAnswer) {
  backend_->Script(kUrl, FakeWebBackend::Ok("answer", 2));
  auto www = Make(10);
  www->setEntity("body");
  www->Request(now_);
  // Two frames beyond the report, so that a repeated callback would show as a second entry.
  Frames(*www, 5);
  EXPECT_EQ(calls_, (std::vector<std::string>{"done@3"}));
  ASSERT_NE(last_, nullptr);
  EXPECT_EQ(last_->text(), "answer");
  EXPECT_TRUE(www->isEnded());
}

TEST_F(WWWClientTest, HttpErrorsAndNetworkErrorsFail) {
  for (const auto& answer :
       {FakeWebBackend::Status(500), FakeWebBackend::Fail(engine::WebError::kNetwork)}) {
    calls_.clear();
    // The counter restarts so that both answers expect "fail@2"; now_ runs on, as each request
    // starts from the current time.
    frame_ = 0;
    backend_->Script(kUrl, answer);
    auto www = Make(10);
    www->setEntity("body");
    www->Request(now_);
    Frames(*www, 3);
    EXPECT_EQ(calls_, (std::vector<std::string>{"fail@2"}));
    ASSERT_NE(last_, nullptr);
    // On two bools, != is an exclusive or: exactly one kind of error may be set.
    EXPECT_TRUE(last_->isHttpError() != last_->isNetworkError());
  }
}

TEST_F(WWWClientTest, TimeOutGivesUpAndALateAnswerIsIgnored) {
  backend_->Script(kUrl, FakeWebBackend::Ok("late", 6));
  auto www = Make(1.0f);  // reached at frame 4
  www->setEntity("body");
  www->Request(now_);
  // Four frames of 0.25 reach the time-out of 1.0 and the disposal is reported in frame 5. The
  // answer scripted for frame 6 still falls within the ten frames, so the test would see it if it
  // were reported.
  Frames(*www, 10);
  EXPECT_EQ(calls_, (std::vector<std::string>{"disposed@5"}));
  // Given up, not aborted: the exchange ran to its end.
  EXPECT_FALSE(backend_->last().cancelled);
  EXPECT_TRUE(backend_->last().finished);
}

// The answer and the time-out both fall in frame 4. The poll comes before the update, so the
// client finds the answer already there, and done wins.
TEST_F(WWWClientTest, AnAnswerInTheFrameOfTheTimeOutCountsAsDone) {
  backend_->Script(kUrl, FakeWebBackend::Ok("just in time", 4));
  auto www = Make(1.0f);
  www->setEntity("body");
  www->Request(now_);
  Frames(*www, 6);
  EXPECT_EQ(calls_, (std::vector<std::string>{"done@5"}));
}

TEST_F(WWWClientTest, WithoutATimeOutItWaitsForever) {
  backend_->Script(kUrl, FakeWebBackend::Never());
  for (float timeout : {-1.0f, 0.0f}) {
    auto www = Make(timeout);
    www->Request(now_);
    // 400 frames are 100 seconds on the test's clock.
    Frames(*www, 400);
    EXPECT_TRUE(calls_.empty());
    EXPECT_FALSE(www->isEnded());
  }
}

TEST_F(WWWClientTest, DisposeEndsThroughOnDisposedWithoutAbortingTheExchange) {
  backend_->Script(kUrl, FakeWebBackend::Never());
  auto www = Make(10);
  www->Dispose();  // nothing to give up before the request exists
  www->Request(now_);
  Frame(*www);
  // Called between frames 1 and 2, this is reported in frame 3 and not from inside Dispose.
  www->Dispose();
  Frames(*www, 3);
  EXPECT_EQ(calls_, (std::vector<std::string>{"disposed@3"}));
  EXPECT_FALSE(backend_->last().cancelled);
  // Dropping the client is what finally stops the exchange.
  www.reset();
  EXPECT_TRUE(backend_->last().cancelled);
}

TEST_F(WWWClientTest, TheOwnerMayDropTheClientInsideItsCallback) {
  backend_->Script(kUrl, FakeWebBackend::Ok("x"));
  auto www = std::make_unique<WWWClient>(kUrl, backend_);
  bool called = false;
  www->OnDone([&](const std::shared_ptr<WebRequest>& request) {
    // Destroys the client while its own callback runs. The text is read afterwards on purpose: the
    // request has to stay valid without the client.
    www.reset();
    called = request->text() == "x";
  });
  www->setEntity("body");
  www->Request(0);
  backend_->Poll();
  www->Update(1);
  // The callback runs in this second update, a step after the answer was taken in; www is null
  // once it returns.
  www->Update(2);
  EXPECT_TRUE(called);
  EXPECT_EQ(www, nullptr);
}

}  // namespace
}  // namespace dobon::api
