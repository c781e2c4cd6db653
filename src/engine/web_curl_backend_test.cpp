/*
 * Runs the curl backend against a loopback HTTPS server and checks how each kind of transfer ends.
 * One handler answers by path, and two backends that differ only in the CA file they trust send
 * eight requests between them. The requests are all sent first and then finished together by one
 * pump loop, because completions are delivered only from Poll on the calling thread. After that
 * the test reads results from the finished requests and counts what reached the server.
 */
#include "engine/web_curl_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/web_request.h"
#include "testing/https_test_server.h"
#include "testing/test_certificates.h"

namespace dobon::engine {
namespace {

using testing::HttpsTestServer;

// Polls like the frame loop until every request is done; a hang fails the test instead.
bool PumpUntilDone(const std::vector<std::shared_ptr<WebBackend>>& backends,
                   const std::vector<std::shared_ptr<WebRequest>>& requests) {
  // The steady clock keeps the 20 second limit unaffected by changes to the system time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    // Every backend is polled before the check, so a completion handed over in this round is seen
    // at once. A backend left out of the list would never finish its requests, and the loop would
    // run to the deadline.
    for (const auto& backend : backends) backend->Poll();
    if (std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->isDone(); }))
      return true;
    // The transfers run on the workers' own threads, so the pause costs them nothing and keeps
    // this loop from spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST(CurlWebBackendTest, TalksToALoopbackHttpsServerTrustingOnlyTheConfiguredCa) {
  testing::TestCertificates certificates;
  testing::TestCertificates otherAuthority;
  std::string base;  // set before any request is sent
  // The handler holds a reference to base, since the address is known only once the server exists.
  // A copy would stay empty and break both redirect targets.
  HttpsTestServer server(certificates, [&base](const HttpsTestServer::Request& request) {
    HttpsTestServer::Response response;
    if (request.path == "/to-plain" || request.path == "/to-secure") {
      const std::string target = request.path == "/to-plain"
                                     ? "http://" + base.substr(std::string("https://").size())
                                     : base;
      response.status = 302;
      response.headers = {{"Location", target + "/echo"}};
    } else if (request.path == "/echo") {
      std::string header;
      for (const auto& [name, value] : request.headers) {
        // The match is exact, so it relies on header names arriving in lower case.
        if (name == "content-type") header = value;
      }
      response.body = request.method + "|" + header + "|" + request.body;
      response.headers = {{"X-Served-By", "test"}};
    } else if (request.path == "/slow") {
      response.delayMs = 3000;
    } else {
      response.status = 404;
      response.body = "nothing here";
    }
    return response;
  });
  base = server.BaseUrl();
  testing::RefusingPort refusing;

  auto trusting =
      std::make_shared<CurlWebBackend>(CurlWebBackend::Options{certificates.caFile().string()});
  auto mistrusting =
      std::make_shared<CurlWebBackend>(CurlWebBackend::Options{otherAuthority.caFile().string()});

  auto echo = WebRequest::Post(server.BaseUrl() + "/echo", "body bytes");
  echo->SetRequestHeader("content-type", "application-test/json");
  auto missing = WebRequest::Get(server.BaseUrl() + "/missing");
  auto slow = WebRequest::Get(server.BaseUrl() + "/slow");
  // This limit has to run out well before the 3000 ms delay of the handler, or the request would
  // end with a normal answer.
  slow->SetTimeout(0.3);
  auto refused = WebRequest::Get("https://127.0.0.1:" + std::to_string(refusing.port()) + "/");
  auto wrongCa = WebRequest::Get(server.BaseUrl() + "/echo");
  auto notWeb = WebRequest::Get("file:///etc/hostname");
  // A secure request follows redirects only to secure addresses.
  auto toPlain = WebRequest::Get(server.BaseUrl() + "/to-plain");
  auto toSecure = WebRequest::Get(server.BaseUrl() + "/to-secure");
  // wrongCa is left out here because it must go through the other backend.
  for (const auto& request : {echo, missing, slow, refused, notWeb, toPlain, toSecure}) {
    request->Send(trusting);
  }
  wrongCa->Send(mistrusting);

  // An assertion, not an expectation: the checks below mean nothing for a request that is still
  // running.
  ASSERT_TRUE(PumpUntilDone({trusting, mistrusting},
                            {echo, missing, slow, refused, wrongCa, notWeb, toPlain, toSecure}));

  EXPECT_EQ(echo->errorKind(), WebError::kNone) << echo->error();
  EXPECT_EQ(echo->responseCode(), 200);
  EXPECT_EQ(echo->text(), "POST|application-test/json|body bytes");
  EXPECT_EQ(echo->GetResponseHeader("x-served-by"), "test");

  // A 404 is still a complete answer, so its code and body stay readable.
  EXPECT_TRUE(missing->isHttpError());
  EXPECT_EQ(missing->responseCode(), 404);
  EXPECT_EQ(missing->text(), "nothing here");

  EXPECT_EQ(slow->errorKind(), WebError::kTimeout) << slow->error();
  EXPECT_EQ(refused->errorKind(), WebError::kNetwork) << refused->error();
  EXPECT_EQ(wrongCa->errorKind(), WebError::kNetwork) << wrongCa->error();
  // Zero means that no response line was ever received.
  EXPECT_EQ(wrongCa->responseCode(), 0);
  EXPECT_EQ(notWeb->errorKind(), WebError::kNetwork) << notWeb->error();
  EXPECT_EQ(toPlain->errorKind(), WebError::kNetwork) << toPlain->error();
  // Refused by the client, not by the server it would have reached.
  EXPECT_NE(toPlain->error().find("\"http\""), std::string::npos) << toPlain->error();
  EXPECT_EQ(toSecure->errorKind(), WebError::kNone) << toSecure->error();
  // The redirect was followed as a GET with no content type and no body, which leaves both fields
  // after the method empty.
  EXPECT_EQ(toSecure->text(), "GET||");

  // Only the trusting client's requests reached the server (echo, missing, slow, both redirects
  // and the one secure redirect followed): the untrusted handshake never got as far as a request.
  EXPECT_EQ(server.requests().size(), 6u);
}

}  // namespace
}  // namespace dobon::engine
