/*
 * Checks that the recording fakes take the place of the shared platform's services while they are
 * in scope, and that they work when reached through it. One test compares pointers before, during
 * and after the fakes' lifetime; the other makes calls through the interfaces, then triggers the
 * answers from the fakes and looks at what they recorded.
 */
#include "testing/recording_platform.h"

#include <gtest/gtest.h>

namespace dobon::platform {
namespace {

// Screen tests reach the fakes through the registry, as the app does.
TEST(RecordingPlatformTest, InstallsEveryFakeAndPutsTheDesktopBack) {
  // A copy, not a reference: it keeps the original pointers for the comparison below, while the
  // shared object is changed underneath.
  Platform before = Platform::Get();
  {
    // The inner block ends the fakes' lifetime, which is what must put the earlier services back.
    testing::RecordingPlatform fakes;
    Platform& p = Platform::Get();
    EXPECT_EQ(p.browser, fakes.browser);
    EXPECT_EQ(p.vibrator, fakes.vibrator);
    EXPECT_EQ(p.deviceIds, fakes.deviceIds);
    EXPECT_EQ(p.adNetworkA, fakes.adNetworkA);
    EXPECT_EQ(p.adNetworkB, fakes.adNetworkB);
    // Two distinct fakes, or an event meant for one network could not be told from the other's.
    EXPECT_NE(fakes.adNetworkA, fakes.adNetworkB);
    EXPECT_EQ(p.lineLogin, fakes.lineLogin);
    EXPECT_EQ(p.socialShare, fakes.socialShare);
    EXPECT_EQ(p.clipboard, fakes.clipboard);
    EXPECT_EQ(p.notifications, fakes.notifications);
    EXPECT_EQ(p.launchLinks, fakes.launchLinks);
    EXPECT_EQ(p.appStore, fakes.appStore);
    EXPECT_EQ(p.reachability, fakes.reachability);
    EXPECT_EQ(p.videoPlayer, fakes.videoPlayer);
  }
  Platform& after = Platform::Get();
  EXPECT_EQ(after.browser, before.browser);
  EXPECT_EQ(after.adNetworkB, before.adNetworkB);
  EXPECT_EQ(after.videoPlayer, before.videoPlayer);
}

// The fakes answer when the test says so, and keep what a device would hold.
TEST(RecordingPlatformTest, FakesAnswerWhenTheTestSays) {
  testing::RecordingPlatform fakes;
  Platform& p = Platform::Get();

  std::vector<RewardedVideoAds::Event> events;
  p.adNetworkA->SetEventHandler([&](RewardedVideoAds::Event e) { events.push_back(e); });
  p.adNetworkA->Load("unit");
  EXPECT_TRUE(fakes.adNetworkA->Emit(RewardedVideoAds::Event::kLoaded));
  // Network B was given no handler, so its event reaches no one and Emit reports false; the list
  // below holds just the event of A.
  EXPECT_FALSE(fakes.adNetworkB->Emit(RewardedVideoAds::Event::kLoaded));
  EXPECT_EQ(events, std::vector<RewardedVideoAds::Event>{RewardedVideoAds::Event::kLoaded});
  EXPECT_EQ(fakes.adNetworkA->loads, std::vector<std::string>{"unit"});

  std::string token;
  p.lineLogin->Login(LineLogin::DefaultScopes(),
                     [&](const LineLogin::LoginAnswer& a) { token = a.accessToken; });
  // The returned count shows that exactly one login was waiting for an answer.
  EXPECT_EQ(fakes.lineLogin->AnswerLogin("token"), 1u);
  EXPECT_EQ(token, "token");

  // Id 2 is sent twice, so the second replaces the first, and id 3 is cancelled. One notification
  // stays scheduled, with the body "later", while the record of sent ones still counts all 3.
  p.notifications->Send("body", "title", "ticker", 60, 2);
  p.notifications->Send("later", "title", "ticker", 90, 2);
  p.notifications->Send("other", "title", "ticker", 30, 3);
  p.notifications->Cancel(3);
  ASSERT_EQ(fakes.notifications->scheduled.size(), 1u);
  EXPECT_EQ(fakes.notifications->scheduled.at(2).body, "later");
  EXPECT_EQ(fakes.notifications->sent.size(), 3u);

  std::vector<std::string> log;
  p.videoPlayer->Play(
      "movie", {[&] { log.push_back("started"); }, [&] { log.push_back("ended"); }, nullptr});
  EXPECT_TRUE(fakes.videoPlayer->Start());
  EXPECT_TRUE(fakes.videoPlayer->End());
  // The movie has already ended, so a second End has nothing to finish and the log keeps a single
  // "ended".
  EXPECT_FALSE(fakes.videoPlayer->End());
  EXPECT_EQ(log, (std::vector<std::string>{"started", "ended"}));
}

}  // namespace
}  // namespace dobon::platform
