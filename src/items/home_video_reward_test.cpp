/*
 * Follows the rewarded video from the button to the server command and back, with the
 * advertisement network, the reachability and the game server all simulated. A test picks a
 * network through adType, emits its events by hand and steps the engine so that timers and answers
 * can run. Outcomes are read from three places: the command types sent, the log of callbacks and
 * the text of the dialog.
 */
#include "items/home_video_reward.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/const_language.h"
#include "app/game_data.h"
#include "app/rijndael_crypt.h"
#include "app/utility.h"
#include "engine/text.h"
#include "items/ads_manager.h"
#include "net/api/client.h"
#include "testing/fake_web_backend.h"
#include "testing/scripted_game_server.h"
#include "ui/popup_test_fixture.h"

namespace dobon::items {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Event = platform::RewardedVideoAds::Event;

class HomeVideoRewardTest : public ui::PopupTest {
 protected:
  // The backend goes in before the client is created, and the player's keys are set before any
  // command is sent. Both callbacks only write to one log, so a test can check their order as well
  // as their number. The last step gives the new components a frame before the test starts.
  HomeVideoRewardTest() {
    engine::WebBackend::Install(backend);
    app::GameData& data = app::GameData::Instance();
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    data.token = "token-abcdef";
    data._userData = std::make_shared<app::userData>();
    engine.CreateObject("Client")->AddComponent<api::Client>();
    engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
    home = engine.CreateObject("Home")->AddComponent<HomeVideoReward>();
    home->playBgm = [this] { log.push_back("bgm"); };
    home->updateNotification = [this] { log.push_back("notification"); };
    engine.Step(kFrame);
  }
  ~HomeVideoRewardTest() override { engine::WebBackend::Install(nullptr); }

  static std::string Url() {
    return "https://" + app::AppConfig::Current().gameServerHost + api::Client::kDefaultBasePath +
           "/playVideo.twl";
  }
  // Scripts the server's answer to the video command, enciphered because the client expects it in
  // that form.
  void AnswerVideo(const std::string& json) {
    backend->Script(Url(), testing::ScriptedGameServer::Enciphered(json));
  }
  // The "type" of every video command sent.
  std::vector<std::int64_t> SentTypes() const {
    std::vector<std::int64_t> types;
    for (const auto& body : testing::ScriptedGameServer(backend).Requests("playVideo")) {
      if (body.contains("type")) types.push_back(body.at("type").as_int64());
    }
    return types;
  }
  // The placeholder makes a missing dialog differ from one with an empty text when a check fails.
  std::string DialogText() const {
    engine::GameObject* body = engine.Find("Canvas/MenuPopup/DialogOK/Body");
    return body ? body->GetComponent<engine::Text>()->GetText() : "<none>";
  }

  // Initialised before the constructor's body runs, which is why Install can already use it there.
  std::shared_ptr<testing::FakeWebBackend> backend = std::make_shared<testing::FakeWebBackend>();
  HomeVideoReward* home = nullptr;
  std::vector<std::string> log;
};

TEST_F(HomeVideoRewardTest, FinishedVideoSendsTheCommandAndThenTheMusicAndReminders) {
  app::GameData::Instance()._userData->adType = 1;
  // The advertisement has to be reported as loaded first, so that a video is there to show when
  // the button is pressed.
  platform.adNetworkA->Emit(Event::kLoaded);
  AnswerVideo(R"({"resultType":0,"resultCode":0,"userData":{"heart":5}})");
  home->OnWatchMovie();
  engine.Step(kFrame);
  platform.adNetworkA->Emit(Event::kRewarded);
  StepFrames(10);
  EXPECT_THAT(SentTypes(), ElementsAre(HomeVideoReward::kVideoFinished));
  EXPECT_THAT(log, ElementsAre("bgm", "notification"));
  EXPECT_FALSE(indicator->show);
}

TEST_F(HomeVideoRewardTest, FailedVideoStillSendsItsCommandOnceThePlayerPressesOk) {
  app::GameData::Instance()._userData->adType = 2;
  home->WatchMovie();
  // No loaded event is emitted for this network, so the wait of 5 seconds runs out and the video
  // counts as failed.
  StepSeconds(5.1);
  EXPECT_EQ(DialogText(), app::ConstLanguage::homeQuickHeartRecover);
  // The dialog alone sends nothing; the command follows the tap on OK.
  EXPECT_THAT(SentTypes(), IsEmpty());
  Tap("Canvas/MenuPopup/DialogOK/OK");
  StepFrames(3);
  EXPECT_THAT(SentTypes(), ElementsAre(HomeVideoReward::kVideoFailed));
}

TEST_F(HomeVideoRewardTest, SkippedVideoBringsTheMusicBackAfterAMoment) {
  app::GameData::Instance()._userData->adType = 1;
  platform.adNetworkA->Emit(Event::kLoaded);
  home->WatchMovie();
  engine.Step(kFrame);
  platform.adNetworkA->Emit(Event::kClosed);
  // The music is due 0.5 seconds after the skip: at 0.3 the log is still empty, at 0.6 it has
  // played once.
  StepSeconds(0.3);
  EXPECT_THAT(log, IsEmpty());
  StepSeconds(0.3);
  EXPECT_THAT(log, ElementsAre("bgm"));
  EXPECT_THAT(SentTypes(), IsEmpty());
}

TEST_F(HomeVideoRewardTest, WithoutANetworkOnlyTheNotice) {
  platform.reachability->reachability = platform::Reachability::kNotReachable;
  home->WatchMovie();
  engine.Step(kFrame);
  EXPECT_EQ(DialogText(), app::ConstLanguage::networkError);
  // The attempt ended at the network check and never reached the advertisement.
  EXPECT_FALSE(AdsManager::Instance()->isShowing);
}

TEST_F(HomeVideoRewardTest, ResultsAfterTheHomePageIsGoneReachNothing) {
  app::GameData::Instance()._userData->adType = 1;
  platform.adNetworkA->Emit(Event::kLoaded);
  AnswerVideo(R"({"resultType":0,"resultCode":0})");
  home->WatchMovie();
  engine.Step(kFrame);
  // The page is destroyed while the video is showing, so the reward arrives with nobody left to
  // take it. An answer is scripted all the same, so an empty list of commands means that none was
  // sent, and the empty error list that the late event was dropped quietly.
  engine.Destroy(&home->Owner());
  platform.adNetworkA->Emit(Event::kRewarded);
  StepFrames(10);
  EXPECT_THAT(SentTypes(), IsEmpty());
  EXPECT_THAT(log, IsEmpty());
  EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace dobon::items
