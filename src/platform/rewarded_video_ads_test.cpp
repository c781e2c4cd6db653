/*
 * Checks that the desktop ad service reports a failed load and a failed show through its handler,
 * a frame after the calls.
 */
#include "platform/rewarded_video_ads.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/engine_fixture.h"

namespace dobon::platform {
namespace {

using Event = RewardedVideoAds::Event;

class DesktopRewardedVideoAdsTest : public testing::EngineFixture {
 protected:
  DesktopRewardedVideoAds ads_;
  std::vector<Event> events_;
};

TEST_F(DesktopRewardedVideoAdsTest, LoadsFailAndNothingShowsOnTheNextFrame) {
  ads_.Initialize("app-id");
  ads_.SetEventHandler([this](Event event) { events_.push_back(event); });
  ads_.Load("unit");
  EXPECT_FALSE(ads_.IsReady("unit"));
  ads_.Show("unit");
  // Both calls have been made, yet nothing is delivered until a frame runs; the events then come
  // in the order of the calls.
  EXPECT_TRUE(events_.empty());
  StepFrames(1);
  EXPECT_EQ(events_, (std::vector<Event>{Event::kFailedToLoad, Event::kFailedToShow}));
  EXPECT_FALSE(ads_.IsReady("unit"));
}

TEST_F(DesktopRewardedVideoAdsTest, AHandlerClearedBeforeDeliveryHearsNothing) {
  ads_.SetEventHandler([this](Event event) { events_.push_back(event); });
  ads_.Load("unit");
  // The failure is already pending here, so clearing the handler must drop it as well as stop
  // later events.
  ads_.SetEventHandler(nullptr);
  StepFrames(1);
  EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace dobon::platform
