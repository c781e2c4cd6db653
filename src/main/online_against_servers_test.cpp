// Online play end to end: the app, built through its own start-up, against the reference game
// server and the reference match server on loopback, with the other three entrants played by
// the test. Matching, the match played by taps, the result record, back to the menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_data.h"
#include "app/user_data.h"
#include "match/game.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/match_player_test_support.h"
#include "net/api/client.h"
#include "online/socket_client_listner.h"
#include "shell/main.h"
#include "testing/app/result_screens.h"
#include "testing/app/test_app.h"
#include "testing/game_server/store.h"
#include "testing/match_server/test_entrant.h"
#include "testing/match_server/test_match_server.h"
#include "testing/test_game_server.h"

namespace dobon {
namespace {

using match_scene::DobonScene;
using online::SocketClientListner;
using testing::TestApp;
using namespace std::chrono_literals;

// What the match scene and the connection are doing, for a failure message.
std::string TableState() {
  std::string state;
  if (const SocketClientListner* listener = SocketClientListner::Instance())
    state += "phase " + std::to_string(static_cast<int>(listener->phase())) +
             (listener->IsConnected() ? ", connected" : ", not connected");
  if (DobonScene* scene = DobonScene::Instance()) {
    state += "; scene phase " + std::to_string(scene->phase) + ", events " +
             std::to_string(scene->waitingEventList.size()) +
             (scene->pauseEvent ? ", paused" : "") +
             (scene->deckView && scene->deckView->isBusy ? ", deck busy" : "") +
             (scene->isDuringSelectHand ? ", choosing a card" : "") +
             (scene->isDuringSelectDobon ? ", choosing a dobon" : "") +
             (scene->isDuringSelectSuite ? ", choosing a suit" : "") +
             (scene->matchEnded() ? ", ended" : "");
  }
  return state;
}

class OnlineAgainstServers : public ::testing::Test {
 protected:
  OnlineAgainstServers() {
    auto options = testing::TestMatchServer::QuickOptions();
    options.fillAfter = -1ms;  // the test brings all four players
    options.level = match::SocketSecurityLevel::level2;
    options.digest = match::SocketSecurityType::SHA256;
    match.emplace(game, options);
    app.UseGameServer(game);
    app.UseRealMatchConnection();
  }
  ~OnlineAgainstServers() override { DobonScene::NextSeed().reset(); }

  // Starts the app and logs a new player in, as the title would.
  void LogIn() {
    DobonScene::NextSeed() = 9;
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
    api::Client& client = *api::Client::Instance();
    using R = api::RESULTTYPE;
    ASSERT_EQ(app.RunCommand([&](auto cb) { return client.CreateDeviceKey(cb); }), R::SUCCESS);
    ASSERT_EQ(app.RunCommand([&](auto cb) { return client.CreateUser("online", cb); }), R::SUCCESS);
    int error = 0;
    ASSERT_EQ(app.RunCommand([&](auto cb) { return client.Login(error, cb); }), R::SUCCESS);
    app::GameData& data = app::GameData::Instance();
    data.useHeartCnt = 1;
    ASSERT_TRUE(data._userData);
    if (data._userData->cardDeckId <= 0) data._userData->cardDeckId = 1;
  }

  // One more entrant played by the test.
  testing::TestEntrant& AddEntrant(int i) {
    entrants.push_back(std::make_unique<testing::TestEntrant>(
        match->port(), testing::MakeMatchPlayer(game, "entrant" + std::to_string(i)), 30 + i));
    EXPECT_TRUE(entrants.back()->Start());
    return *entrants.back();
  }

  online::MatchingView* Popup() {
    SocketClientListner* listener = SocketClientListner::Instance();
    return listener ? listener->matchingView() : nullptr;
  }

  match_scene::TappingPlayer Player() {
    match_scene::TappingPlayer player(app.engine(), app.finger(), TestApp::kFrame);
    player.step = [this](double dt) { app.StepFrames(1, dt); };
    return player;
  }

  testing::TestGameServer game{21};
  std::optional<testing::TestMatchServer> match;
  TestApp app;
  std::vector<std::unique_ptr<testing::TestEntrant>> entrants;
};

TEST_F(OnlineAgainstServers, TheAppAndThreeEntrantsPlayAWholeMatchAtCipherLevelTwo) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  shell::Main::Instance()->StartMultiGame([] {});

  // The popup counts the entrants as they come; the fourth completes the match.
  ASSERT_TRUE(app.RunUntil(
      [&] { return Popup() && Popup()->EntryText().find(">1<") != std::string::npos; }, 20.0));
  EXPECT_THAT(Popup()->EntryText(), ::testing::HasSubstr("> / 4<"));
  EXPECT_TRUE(Popup()->EnableCancel());
  for (int i = 0; i < 2; ++i) {
    AddEntrant(i);
    const std::string count = ">" + std::to_string(i + 2) + "<";
    ASSERT_TRUE(app.RunUntil(
        [&] { return Popup() && Popup()->EntryText().find(count) != std::string::npos; }, 20.0))
        << "the popup shows " << count;
  }
  AddEntrant(2);
  ASSERT_TRUE(app.RunUntilScene("game", 20.0));
  ASSERT_TRUE(
      app.RunUntil([] { return DobonScene::Instance() && DobonScene::Instance()->isReady; }));
  EXPECT_TRUE(match::Game::Instance().isOnlineMulti);
  EXPECT_EQ(DobonScene::Instance()->localServer(), nullptr) << "the match server is the authority";

  auto player = Player();
  const auto out = player.PlayToEnd(true, 1800, true);
  EXPECT_TRUE(out.sawEnd);
  EXPECT_GT(out.checks, 5);
  EXPECT_GT(out.localActions, 0);
  // The record of the result notice is shown on the result screens, then the menu follows.
  const testing::ResultChainRun results = testing::TapThroughResults(app);
  ASSERT_TRUE(results.reachedMenu);
  EXPECT_TRUE(results.first);

  int stampsSent = 0;
  for (auto& entrant : entrants) {
    ASSERT_TRUE(entrant->WaitForEnd(10s));
    EXPECT_THAT(entrant->outcome().errors, ::testing::IsEmpty());
    EXPECT_TRUE(entrant->outcome().result.has_value());
    stampsSent += entrant->outcome().stampsSent;
  }
  EXPECT_GT(stampsSent, 0) << "the app's table was sent stamps";
  EXPECT_EQ((*match)->FinishedMatches(), 1);
  EXPECT_THAT((*match)->Refusals(), ::testing::IsEmpty()) << "the app sent only allowed moves";

  // The result record came from the game server through the match server: the player record
  // it carries is the server's.
  app::GameData& data = app::GameData::Instance();
  const std::int64_t serverCoin = game->WithStore(
      [&](game_server::Store& store) { return store.UserValue(data.userId, "coin"); });
  ASSERT_TRUE(data._userData);
  EXPECT_EQ(data._userData->coin, serverCoin);
  EXPECT_TRUE(data.multiToken.empty()) << "the saved match is cleared at its end";
  EXPECT_EQ(app.ErrorsContaining("match scene"), 0);
}

TEST_F(OnlineAgainstServers, AConnectionDroppedMidMatchIsRejoinedAndTheMatchFinishes) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  for (int i = 0; i < 3; ++i) AddEntrant(i);
  shell::Main::Instance()->StartMultiGame([] {});
  ASSERT_TRUE(app.RunUntilScene("game", 20.0));
  ASSERT_TRUE(
      app.RunUntil([] { return DobonScene::Instance() && DobonScene::Instance()->isReady; }));

  // Some turns, then, while the match waits for the app's move, the server drops the app's
  // connection. The app's own moves count the turns, so the match is at the same point on a
  // fast machine and on a loaded one.
  auto player = Player();
  match_scene::TappingPlayer::Outcome before;
  const double playEnd = app.engine().GetClock().Time() + 60.0;
  while (before.localActions < 2 && !before.sawEnd && app.engine().GetClock().Time() < playEnd) {
    const auto out = player.PlayToEnd(true, TestApp::kFrame, true);
    before.localActions += out.localActions;
    before.sawEnd = out.sawEnd;
  }
  ASSERT_FALSE(before.sawEnd) << "the match should still run";
  ASSERT_EQ(before.localActions, 2);
  ASSERT_TRUE(app.RunUntil(
      [] {
        DobonScene* scene = DobonScene::Instance();
        return scene && scene->isDuringSelectHand && match_scene::Idle(*scene);
      },
      30.0))
      << TableState();
  app::GameData& data = app::GameData::Instance();
  (*match)->DropPlayer(data.userId);
  ASSERT_TRUE(app.RunUntil(
      [] {
        SocketClientListner* listener = SocketClientListner::Instance();
        return listener &&
               listener->phase() == SocketClientListner::PHASE::WAIT_ERROR_AND_OCHIMODORI;
      },
      20.0));
  ASSERT_TRUE(app.Tap("Canvas/MenuPopup/DialogOK/OK"));

  // The app rejoins from its saved match and the table is rebuilt from the snapshot.
  ASSERT_TRUE(app.RunUntil(
      [] {
        SocketClientListner* listener = SocketClientListner::Instance();
        return listener &&
               listener->phase() == SocketClientListner::PHASE::WAIT_OCHIMODORI_SUCCESS &&
               DobonScene::Instance() && DobonScene::Instance()->isReady;
      },
      30.0));
  EXPECT_TRUE(match::Game::Instance().isOchimodori);
  const auto after = Player().PlayToEnd(true, 1800, true);
  EXPECT_TRUE(after.sawEnd);
  EXPECT_GT(after.checks, 0);
  ASSERT_TRUE(testing::TapThroughResults(app).reachedMenu);

  for (auto& entrant : entrants) {
    ASSERT_TRUE(entrant->WaitForEnd(10s));
    EXPECT_THAT(entrant->outcome().errors, ::testing::IsEmpty());
    EXPECT_TRUE(entrant->outcome().result.has_value());
  }
  EXPECT_EQ((*match)->FinishedMatches(), 1);
  EXPECT_THAT((*match)->Refusals(), ::testing::IsEmpty());
  EXPECT_TRUE(data.multiToken.empty());
  EXPECT_EQ(app.ErrorsContaining("match scene"), 0);
}

}  // namespace
}  // namespace dobon
