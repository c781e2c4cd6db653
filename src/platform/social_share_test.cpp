/*
 * Checks the address built for a shared text, and the results a post gives when the page opens and
 * when it cannot. The post tests use a recording browser, so they can see which addresses were
 * opened, and step a frame to receive the results.
 */
#include "platform/social_share.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/engine_fixture.h"
#include "testing/recording_platform.h"

namespace dobon::platform {
namespace {

using Result = SocialShare::Result;

TEST(WebShareUrlTest, TheTextIsOneEncodedQueryValue) {
  // Every byte that could end the value, start another key, or break the address is escaped;
  // the text is UTF-8.
  const std::string text = "招待 a&b=c #x+y%\n?/~-._";
  // The two Japanese characters take three UTF-8 bytes each, hence six escapes before the first
  // %20. A percent sign in the text becomes %25, so it cannot be read as an escape, and ~-._ stay
  // as they are.
  const std::string encoded = "%E6%8B%9B%E5%BE%85%20a%26b%3Dc%20%23x%2By%25%0A%3F%2F~-._";
  EXPECT_EQ(WebShareUrl(SocialService::kTwitter, "https://twitter.com", text),
            "https://twitter.com/intent/tweet?text=" + encoded);
  EXPECT_EQ(WebShareUrl(SocialService::kLine, "https://line.me", text),
            "https://line.me/R/share?text=" + encoded);
}

class DesktopSocialShareTest : public testing::EngineFixture {
 protected:
  std::shared_ptr<testing::RecordingBrowser> browser_ =
      std::make_shared<testing::RecordingBrowser>();
  std::vector<Result> results_;
  // The callback captures the fixture, so its results land in results_ in the order they are
  // delivered.
  SocialShare::ResultCallback Record() {
    return [this](Result result) { results_.push_back(result); };
  }
};

TEST_F(DesktopSocialShareTest, PostsOpenTheWebSharePageAndAnswerOnTheNextFrame) {
  DesktopSocialShare share(browser_,
                           {.line = "https://line.example", .twitter = "http://tw.example"});
  // The text holds an address with its own query. Its & must come out as %26, or b=2 would become
  // a second key of the share page.
  share.Post(SocialService::kLine, "join me: https://x.example/?a=1&b=2", Record());
  share.Post(SocialService::kTwitter, "hi there", Record());
  // No result has arrived yet, but the browser has both addresses already: opening happens inside
  // Post, the answer a frame later.
  EXPECT_TRUE(results_.empty());
  EXPECT_EQ(browser_->opened,
            (std::vector<std::string>{
                "https://line.example/R/"
                "share?text=join%20me%3A%20https%3A%2F%2Fx.example%2F%3Fa%3D1%26b%3D2",
                "http://tw.example/intent/tweet?text=hi%20there"}));
  StepFrames(1);
  EXPECT_EQ(results_, (std::vector<Result>{Result::kSuccess, Result::kSuccess}));
}

TEST_F(DesktopSocialShareTest, WhatCannotBeOpenedIsAnError) {
  struct Case {
    const char* host;
    const char* text;
  };
  const Case cases[] = {
      {"https://twitter.com", ""},  // nothing to post
      {"file:///tmp", "x"},         // a host setting that is no web address
      {"mailto:someone@example.invalid", "x"},
      {"javascript:alert(1)//", "x"},
  };
  for (const auto& c : cases) {
    results_.clear();
    // The same host is given to both services, so whichever one Post picks, the bad setting is
    // met.
    DesktopSocialShare share(browser_, {.line = c.host, .twitter = c.host});
    share.Post(SocialService::kTwitter, c.text, Record());
    share.Post(SocialService::kLine, c.text, Record());
    StepFrames(1);
    EXPECT_EQ(results_, (std::vector<Result>{Result::kError, Result::kError})) << c.host;
  }
  // These cases must fail before the browser is asked, not because it refused.
  EXPECT_TRUE(browser_->opened.empty());

  // A browser that refuses the address.
  class RefusingBrowser : public Browser {
   public:
    bool OpenURL(const std::string&) override { return false; }
  };
  results_.clear();
  // The default hosts are web addresses, so the error here comes from the browser's refusal.
  DesktopSocialShare refused(std::make_shared<RefusingBrowser>());
  refused.Post(SocialService::kTwitter, "x", Record());
  refused.Post(SocialService::kTwitter, "no one listens", nullptr);
  StepFrames(1);
  // Two posts but one result: the second has no callback, so no answer is queued for it.
  EXPECT_EQ(results_, std::vector<Result>{Result::kError});
}

}  // namespace
}  // namespace dobon::platform
