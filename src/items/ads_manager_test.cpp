#include "items/ads_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/game_data.h"
#include "ui/popup_test_fixture.h"

namespace dobon::items {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Event = platform::RewardedVideoAds::Event;
using Result = AdsManager::AdsResult;

// Collects every delivered result in order, so a test can tell a missing report from a repeated
// one.
class AdsManagerTest : public ui::PopupTest {
 protected:
  // The player record is in place before the manager exists, and the one frame lets it prepare the
  // networks. Each test therefore begins with network A already loading a video.
  AdsManagerTest() {
    app::GameData::Instance()._userData = std::make_shared<app::userData>();
    manager = engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
    engine.Step(kFrame);
  }

  // adType takes the numbers of AdsManager::AdsType: 1 is network A alone, 2 network B alone, 3 A
  // then B, 4 B then A and 0 neither. The frame stepped here counts towards the five-second wait.
  void Request(int adType) {
    app::GameData::Instance()._userData->adType = adType;
    manager->ShowRewardedAd(5.0f, [this](Result result) { results.push_back(result); });
    engine.Step(kFrame);
  }
  bool Busy() const { return indicator->show; }

  AdsManager* manager = nullptr;
  std::vector<Result> results;
};

TEST_F(AdsManagerTest, PreparesBothNetworksOnceAndPreloadsAVideo) {
  EXPECT_EQ(platform.adNetworkA->initialized.size(), 1u);
  EXPECT_EQ(platform.adNetworkB->initialized.size(), 1u);
  // The preload must use the same unit id that the network was initialized with.
  EXPECT_THAT(platform.adNetworkA->loads, ElementsAre(platform.adNetworkA->initialized[0]));
  EXPECT_EQ(manager->stateA, AdsManager::NetworkAState::Loading);

  // A weak reference is needed because the second copy destroys itself, which would leave a plain
  // pointer dangling.
  engine::WeakRef<AdsManager> second =
      engine.CreateObject("AdsManager2")->AddComponent<AdsManager>();
  engine.Step(kFrame);
  EXPECT_EQ(second.Get(), nullptr);
  EXPECT_EQ(AdsManager::Instance(), manager);
  EXPECT_EQ(platform.adNetworkA->initialized.size(), 1u);
}

TEST_F(AdsManagerTest, NetworkAReportsFinishedOrSkippedAfterItsEvents) {
  struct Case {
    std::vector<Event> events;
    Result result;
  };
  // The reward alone decides between Finished and Skipped: network A's result is delivered once
  // the reward arrives, without waiting for the close, while a close with no reward counts as
  // skipped.
  for (const Case& c : {Case{{Event::kOpened, Event::kRewarded}, Result::Finished},
                        Case{{Event::kOpened, Event::kRewarded, Event::kClosed}, Result::Finished},
                        Case{{Event::kOpened, Event::kClosed}, Result::Skipped},
                        Case{{Event::kFailedToShow}, Result::Failed}}) {
    results.clear();
    // With a video loaded, the request shows it within the frame that Request steps.
    platform.adNetworkA->Emit(Event::kLoaded);
    Request(1);
    EXPECT_EQ(platform.adNetworkA->shows.size(), 1u);
    // Emptied so that the count of one holds for each case separately.
    platform.adNetworkA->shows.clear();
    EXPECT_THAT(results, IsEmpty());
    for (Event event : c.events) platform.adNetworkA->Emit(event);
    engine.Step(kFrame);
    EXPECT_THAT(results, ElementsAre(c.result));
    EXPECT_FALSE(manager->isShowing);
    EXPECT_FALSE(Busy());
    platform.adNetworkA->Emit(Event::kClosed);  // a late close changes no delivered result
    engine.Step(kFrame);
    EXPECT_THAT(results, ElementsAre(c.result));
  }
}

TEST_F(AdsManagerTest, NetworkBFirstFallsBackToNetworkAAfterTheTimeOut) {
  Request(4);
  // With the frame stepped in Request this stays just under the five seconds; the further 0.2 s
  // takes it past them.
  StepSeconds(4.9);
  EXPECT_THAT(results, IsEmpty());
  EXPECT_EQ(manager->adsState, AdsManager::AdsState::NetworkB);
  StepSeconds(0.2);
  EXPECT_EQ(manager->adsState, AdsManager::AdsState::NetworkA);  // waits for the preload
  EXPECT_THAT(results, IsEmpty());
  // The fall-back has no network left after it, so a failed load ends the request.
  platform.adNetworkA->Emit(Event::kFailedToLoad);
  engine.Step(kFrame);
  EXPECT_THAT(results, ElementsAre(Result::Failed));
  EXPECT_THAT(platform.adNetworkB->shows, IsEmpty());
}

TEST_F(AdsManagerTest, NetworkAWithoutANetworkGivesNetworkBTheWholeWait) {
  platform.reachability->reachability = platform::Reachability::kNotReachable;
  // Network A now has no video and no connection to load one, so type 3 starts on network B in the
  // first frame. The video arriving after 4.8 s is still in time, which shows that no part of the
  // wait was spent on network A.
  platform.adNetworkA->Emit(Event::kFailedToLoad);
  Request(3);
  EXPECT_EQ(manager->adsState, AdsManager::AdsState::NetworkB);
  StepSeconds(4.8);
  platform.adNetworkB->ready = true;
  engine.Step(kFrame);
  EXPECT_THAT(platform.adNetworkB->shows, ElementsAre(AdsManager::kPlacementB));
  EXPECT_FALSE(Busy());
  platform.adNetworkB->Emit(Event::kRewarded);
  engine.Step(kFrame);
  EXPECT_THAT(results, IsEmpty()) << "reported when the video closes";
  platform.adNetworkB->Emit(Event::kClosed);
  engine.Step(kFrame);
  EXPECT_THAT(results, ElementsAre(Result::Finished));
}

TEST_F(AdsManagerTest, NetworkBSkippedFailedOrNeverReady) {
  struct Case {
    int adType;
    std::vector<Event> events;
    bool ready;
    Result result;
  };
  for (const Case& c : {Case{2, {Event::kOpened, Event::kClosed}, true, Result::Skipped},
                        Case{2, {Event::kFailedToShow}, true, Result::Failed},
                        Case{2, {}, false, Result::Failed}, Case{3, {}, false, Result::Failed}}) {
    SCOPED_TRACE(c.adType);
    results.clear();
    platform.adNetworkA->Emit(Event::kFailedToLoad);  // type 3 goes on to network B at once
    platform.adNetworkB->ready = c.ready;
    Request(c.adType);
    for (Event event : c.events) platform.adNetworkB->Emit(event);
    // Runs out the wait in the cases with no ready video. In the others it also shows that no
    // second result follows the first.
    StepSeconds(5.1);
    EXPECT_THAT(results, ElementsAre(c.result));
  }
}

TEST_F(AdsManagerTest, LoadFailureOfNetworkADuringARequest) {
  struct Case {
    int adType;
    bool delivered;
    AdsManager::AdsState state;  // the network in use afterwards
  };
  // Types 1 and 4 fail on the next frame, type 4 without using up network B's wait. Type 3 moves
  // on to network B and type 2 was there from the start, so both stay undelivered.
  for (const Case& c :
       {Case{1, true, AdsManager::AdsState::None}, Case{4, true, AdsManager::AdsState::None},
        Case{3, false, AdsManager::AdsState::NetworkB},
        Case{2, false, AdsManager::AdsState::NetworkB}}) {
    SCOPED_TRACE(c.adType);
    results.clear();
    platform.adNetworkA->Emit(Event::kClosed);  // back to loading a video
    Request(c.adType);
    platform.adNetworkA->Emit(Event::kFailedToLoad);
    engine.Step(kFrame);
    EXPECT_EQ(results.size(), c.delivered ? 1u : 0u);
    if (c.delivered) {
      EXPECT_EQ(results[0], Result::Failed);
    }
    EXPECT_EQ(manager->adsState, c.state);
    EXPECT_EQ(manager->stateA, AdsManager::NetworkAState::None);
    // A video that loads later is not shown for a request that no longer waits for it.
    platform.adNetworkA->Emit(Event::kLoaded);
    engine.Step(kFrame);
    EXPECT_THAT(platform.adNetworkA->shows, IsEmpty());
    // A request still open here would make the manager ignore the next case's request.
    StepSeconds(5.1);  // the requests on network B run out
  }
}

TEST_F(AdsManagerTest, ASecondRequestIsIgnored) {
  Request(2);
  bool secondCalled = false;
  manager->ShowRewardedAd(5.0f, [&](Result) { secondCalled = true; });
  StepSeconds(5.1);
  EXPECT_THAT(results, ElementsAre(Result::Failed));
  EXPECT_FALSE(secondCalled);
}

TEST_F(AdsManagerTest, CancellingTheWaitReportsNothingAndPreloadsAgain) {
  // Type 1 waits for a load that does not come and type 0 names no network. Neither ends after
  // five seconds, since that limit applies to network B only.
  for (int adType : {1, 0}) {
    SCOPED_TRACE(adType);
    Request(adType);
    StepSeconds(5.1);
    EXPECT_TRUE(Busy()) << "waiting until the player cancels";
    Tap("Canvas/Indicator/btnCancel");
    EXPECT_FALSE(manager->isShowing);
    EXPECT_EQ(manager->stateA, AdsManager::NetworkAState::Loading);
    platform.adNetworkA->Emit(Event::kLoaded);
    StepSeconds(1.0);
    EXPECT_THAT(platform.adNetworkA->shows, IsEmpty());
  }
  // One load from the fixture's start and one after each of the two cancels.
  EXPECT_EQ(platform.adNetworkA->loads.size(), 3u);
  EXPECT_THAT(results, IsEmpty());
}

TEST_F(AdsManagerTest, EventsAndCancelAfterTheManagerIsGoneReachNothing) {
  Request(1);
  engine.Destroy(&manager->Owner());
  engine.Step(kFrame);
  // Emit returns false when no listener is left to receive the event.
  EXPECT_FALSE(platform.adNetworkA->Emit(Event::kLoaded));
  EXPECT_FALSE(platform.adNetworkB->Emit(Event::kClosed));
  // Called directly, as the indicator outlives the manager and may still hold its cancel handler.
  indicator->OnCancel();
  engine.Step(kFrame);
  EXPECT_THAT(results, IsEmpty());
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(AdsManagerTest, QuickMessageHidesTheIndicatorAndAsksForOk) {
  indicator->Show(0.0f);
  int oks = 0;
  AdsManager::ShowRewarded_Quick("メッセージ", [&] { ++oks; });
  engine.Step(kFrame);
  EXPECT_FALSE(Busy());
  Tap("Canvas/MenuPopup/DialogOK/OK");
  EXPECT_EQ(oks, 1);
}

}  // namespace
}  // namespace dobon::items
