/*
 * Drives WebRequest through a scripted backend, where one Poll stands for one frame and nothing
 * touches a real network. A test scripts an answer for an address, configures and sends a request,
 * polls a set number of times and then reads the request's state. The backend also records the
 * last transfer, which shows what was sent and whether it was cancelled. Scripts must be in place
 * before the poll that is to deliver them.
 */
#include "engine/web_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/bundle_fixture.h"
#include "testing/fake_web_backend.h"

namespace dobon::engine {
namespace {

using testing::FakeWebBackend;

class WebRequestTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so scripts and recorded transfers do not carry
  // over from one to the next.
  std::shared_ptr<FakeWebBackend> backend_ = std::make_shared<FakeWebBackend>();
};

TEST_F(WebRequestTest, AnswersOnTheScriptedFrameWithWhatWasSent) {
  auto answer = FakeWebBackend::Ok("hello", 3);
  answer.headers = {{"Content-Type", "text/plain"}};
  backend_->Script("https://example.test/a", answer);

  auto request = WebRequest::Post("https://example.test/a", "payload");
  request->SetRequestHeader("content-type", "application/test");
  request->SetTimeout(5);
  ASSERT_TRUE(request->Send(backend_));
  // The second Send must be refused without disturbing the transfer that is already running.
  EXPECT_FALSE(request->Send(backend_));

  const auto& sent = backend_->last().spec;
  EXPECT_EQ(sent.method, WebMethod::kPost);
  EXPECT_EQ(sent.body, "payload");
  EXPECT_EQ(sent.headers, (WebHeaders{{"content-type", "application/test"}}));
  EXPECT_EQ(sent.timeoutSec, 5);

  // The answer is scripted for frame 3: polls 1 and 2 must leave the request running, and the poll
  // after the loop completes it.
  for (int frame = 1; frame < 3; ++frame) {
    backend_->Poll();
    EXPECT_FALSE(request->isDone()) << "frame " << frame;
  }
  backend_->Poll();
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->errorKind(), WebError::kNone);
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "hello");
  EXPECT_EQ(request->downloadedBytes(), 5u);
  // The server's name was scripted as "Content-Type", so this finds it only if letter case is
  // ignored.
  EXPECT_EQ(request->GetResponseHeader("content-type"), "text/plain");
  EXPECT_EQ(request->GetResponseHeader("x-missing"), std::nullopt);
}

TEST_F(WebRequestTest, KeepsNetworkAndHttpErrorsApart) {
  struct Case {
    const char* name;
    FakeWebBackend::Answer answer;
    WebError error;
    bool network;
    bool http;
    long code;
  };
  // The line between success and kHttp lies at 400, so 204 and 304 pass while 404 and 503 fail.
  // The two transport failures carry no status and leave the code at 0.
  const std::vector<Case> cases = {
      {"ok", FakeWebBackend::Status(204), WebError::kNone, false, false, 204},
      {"redirect status", FakeWebBackend::Status(304), WebError::kNone, false, false, 304},
      {"not found", FakeWebBackend::Status(404, "gone"), WebError::kHttp, false, true, 404},
      {"server error", FakeWebBackend::Status(503), WebError::kHttp, false, true, 503},
      {"refused", FakeWebBackend::Fail(WebError::kNetwork), WebError::kNetwork, true, false, 0},
      {"time-out", FakeWebBackend::Fail(WebError::kTimeout), WebError::kTimeout, true, false, 0},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message; the ASSERT below leaves the whole test, so the cases
    // after a failing one would not run.
    SCOPED_TRACE(c.name);
    backend_->Script("https://example.test/e", c.answer);
    auto request = WebRequest::Get("https://example.test/e");
    request->Send(backend_);
    backend_->Poll();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->errorKind(), c.error);
    EXPECT_EQ(request->isNetworkError(), c.network);
    EXPECT_EQ(request->isHttpError(), c.http);
    EXPECT_EQ(request->responseCode(), c.code);
    // OnWebComplete fills in a text of its own when the backend gives none, so an empty text
    // always means success here.
    EXPECT_EQ(request->error().empty(), c.error == WebError::kNone);
  }
}

TEST_F(WebRequestTest, AnUnscriptedAddressOrAMissingBackendFailsAsANetworkError) {
  auto unscripted = WebRequest::Get("https://example.test/nobody");
  unscripted->Send(backend_);
  backend_->Poll();
  EXPECT_TRUE(unscripted->isDone());
  EXPECT_TRUE(unscripted->isNetworkError());

  // With nothing installed, Send without an argument finds no backend and ends the request itself;
  // that is why no poll follows, unlike for the unscripted address above.
  WebBackend::Install(nullptr);
  auto orphan = WebRequest::Get("https://example.test/x");
  EXPECT_FALSE(orphan->Send());
  EXPECT_TRUE(orphan->isDone());
  EXPECT_TRUE(orphan->isNetworkError());
}

TEST_F(WebRequestTest, UsesTheInstalledBackendAndItsFrameHook) {
  backend_->Script("https://example.test/i", FakeWebBackend::Ok("x"));
  WebBackend::Install(backend_);
  auto request = WebRequest::Get("https://example.test/i");
  EXPECT_TRUE(request->Send());
  WebBackend::PollCurrent();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->text(), "x");
  // The installed backend is shared by the whole process and would reach later tests. The checks
  // above are EXPECTs, so this line runs even when one of them fails.
  WebBackend::Install(nullptr);
}

// The answer is due on the second poll and the abort comes after the first. The two polls that
// follow pass the due frame, so a late answer would show up as a changed error or a body.
TEST_F(WebRequestTest, AbortEndsAtOnceAndLateAnswersAreIgnored) {
  backend_->Script("https://example.test/slow", FakeWebBackend::Ok("late", 2));
  auto request = WebRequest::Get("https://example.test/slow");
  request->Send(backend_);
  backend_->Poll();
  request->Abort();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->errorKind(), WebError::kAborted);
  EXPECT_TRUE(backend_->last().cancelled);
  backend_->Poll();
  backend_->Poll();
  EXPECT_EQ(request->errorKind(), WebError::kAborted);
  EXPECT_EQ(request->text(), "");
}

TEST_F(WebRequestTest, DroppingARunningRequestCancelsItsTransfer) {
  backend_->Script("https://example.test/n", FakeWebBackend::Never());
  {
    auto request = WebRequest::Get("https://example.test/n");
    request->Send(backend_);
    backend_->Poll();
    EXPECT_EQ(backend_->running(), 1u);
  }
  // The only reference went with the block above, and the destructor, finding the request sent but
  // not done, cancelled the transfer.
  EXPECT_EQ(backend_->running(), 0u);
  EXPECT_TRUE(backend_->last().cancelled);
  // One more frame after the request is gone: the backend must cope with a receiver that no longer
  // exists.
  backend_->Poll();
}

// Eight bytes in chunks of 3 arrive as 3 + 3 + 2, one piece a poll, and the request is done with
// the last. downloadedBytes counts them all, while text() stays empty.
TEST_F(WebRequestTest, ChunkedAnswersArriveInPiecesAndAreNotKept) {
  auto answer = FakeWebBackend::Ok("abcdefgh");
  answer.chunkSize = 3;
  backend_->Script("https://example.test/c", answer);

  std::vector<std::string> chunks;
  auto request = WebRequest::Get("https://example.test/c");
  // Copies each piece into a string, so the later comparisons do not depend on the view after the
  // call.
  request->ReceiveChunks([&](std::string_view chunk) { chunks.emplace_back(chunk); });
  request->Send(backend_);

  backend_->Poll();
  EXPECT_EQ(chunks, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(request->downloadedBytes(), 3u);
  EXPECT_FALSE(request->isDone());
  backend_->Poll();
  backend_->Poll();
  EXPECT_EQ(chunks, (std::vector<std::string>{"abc", "def", "gh"}));
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->downloadedBytes(), 8u);
  EXPECT_EQ(request->text(), "");
}

TEST_F(WebRequestTest, AChunkHandlerMayAbortItsOwnRequest) {
  auto answer = FakeWebBackend::Ok("abcdef");
  answer.chunkSize = 2;
  backend_->Script("https://example.test/c", answer);

  auto request = WebRequest::Get("https://example.test/c");
  int calls = 0;
  // Captures the request by reference. A shared_ptr captured by value would make the request own
  // itself through its handler until Finish dropped the handler.
  request->ReceiveChunks([&](std::string_view) {
    ++calls;
    request->Abort();
  });
  request->Send(backend_);
  // Six bytes in twos would make three calls; four polls leave room for all of them, so a count of
  // 1 shows that the abort stopped the rest.
  for (int i = 0; i < 4; ++i) backend_->Poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(request->errorKind(), WebError::kAborted);
  request.reset();  // the handler held nothing that outlives it
}

// Three outcomes of an image request: a picture, a successful answer that does not decode, and a
// 404 whose body must not be decoded at all.
TEST_F(WebRequestTest, DecodesImageAnswers) {
  backend_->Script("https://example.test/p.png", FakeWebBackend::Ok(testing::TinyPng()));
  backend_->Script("https://example.test/bad.png", FakeWebBackend::Ok("not a picture"));
  backend_->Script("https://example.test/missing.png", FakeWebBackend::Status(404, "<html>"));

  auto good = WebRequest::Get("https://example.test/p.png");
  auto bad = WebRequest::Get("https://example.test/bad.png");
  auto missing = WebRequest::Get("https://example.test/missing.png");
  for (auto* r : {&good, &bad, &missing}) {
    (*r)->ReceiveImage();
    (*r)->Send(backend_);
  }
  EXPECT_EQ(good->image(), nullptr);
  backend_->Poll();

  ASSERT_TRUE(good->isDone());
  // An ASSERT, because the lines below dereference the pointer.
  ASSERT_NE(good->image(), nullptr);
  EXPECT_EQ(good->image()->width, 2);
  EXPECT_EQ(good->image()->height, 1);
  // Two pixels of four bytes, 2 x 1 x 4 = 8: opaque red, then blue with an alpha of 128.
  EXPECT_EQ(good->image()->rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));

  EXPECT_EQ(bad->errorKind(), WebError::kDecode);
  EXPECT_EQ(bad->image(), nullptr);
  EXPECT_EQ(missing->errorKind(), WebError::kHttp);
  EXPECT_EQ(missing->image(), nullptr);
}

// The five bytes pass through OnWebData, which counts them before it looks at where the body goes.
TEST_F(WebRequestTest, DiscardedAnswersAreOnlyCounted) {
  backend_->Script("https://example.test/d", FakeWebBackend::Ok("12345"));
  auto request = WebRequest::Get("https://example.test/d");
  request->DiscardBody();
  request->Send(backend_);
  backend_->Poll();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->downloadedBytes(), 5u);
  EXPECT_EQ(request->text(), "");
}

}  // namespace
}  // namespace dobon::engine
