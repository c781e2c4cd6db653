// Online play end to end: the app, built through its own start-up, against the reference game
// server and the reference match server on loopback, with the other three entrants played by
// the test. Matching, the match played by taps, the result record, back to the menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/game_data.h"
#include "app/user_data.h"
#include "engine/game_object.h"
#include "engine/toggle.h"
#include "home/mode_select.h"
#include "items/item_select.h"
#include "match/game.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/match_player_test_support.h"
#include "net/api/client.h"
#include "online/socket_client_listner.h"
#include "shell/main.h"
#include "shell/title.h"
#include "shell/title_scene.h"
#include "testing/app/result_screens.h"
#include "testing/app/test_app.h"
#include "testing/game_server/store.h"
#include "testing/match_server/test_entrant.h"
#include "testing/match_server/test_match_server.h"
#include "testing/server_programs.h"
#include "testing/test_game_server.h"
#include "ui/menu_popup.h"

namespace dobon {
namespace {

using match_scene::DobonScene;
using online::SocketClientListner;
using testing::TestApp;
using namespace std::chrono_literals;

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
  void LogIn() { LogIn(app); }
  void LogIn(TestApp& app) {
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

  // Plays by taps; gives up at the test's deadline.
  match_scene::TappingPlayer Player() { return Player(app); }
  match_scene::TappingPlayer Player(TestApp& on) {
    match_scene::TappingPlayer player(on.engine(), on.finger(), TestApp::kFrame);
    player.step = [&on](double dt) { on.StepFrames(1, dt); };
    player.stopWhen = [this] { return PastDeadline(); };
    return player;
  }

  // While a match waits for its server the virtual clock stands, so a match that stops moving
  // would run to the suite's limit: each test has a deadline in real time of its own instead.
  bool PastDeadline() const { return std::chrono::steady_clock::now() > deadline_; }
  const std::chrono::steady_clock::time_point deadline_ =
      std::chrono::steady_clock::now() + std::chrono::seconds(120);

  // The shown popup on top of the host's stack, when it is a T.
  template <class T>
  static T* TopPopup() {
    ui::MenuPopup* host = ui::MenuPopup::Instance();
    if (host == nullptr || host->Stack().empty()) return nullptr;
    T* top = dynamic_cast<T*>(host->Stack().back());
    return top && top->Owner().ActiveInHierarchy() ? top : nullptr;
  }

  // The home page, with the master data it and the choices read, as the title would have
  // fetched it.
  void OpenHome() {
    api::Client& client = *api::Client::Instance();
    std::set<int> groups;
    for (const auto& table : game->catalogue().tables()) groups.insert(table.group);
    for (int group : groups) {
      ASSERT_EQ(app.RunCommand([&](auto cb) { return client.GetMasterData(group, {}, cb); }),
                api::RESULTTYPE::SUCCESS);
    }
    shell::TitleScene::Instance()->ShowHome();
    app.StepFrames(2);
  }

  // Starts a match of the app and three entrants and waits for its table.
  void StartMatch() {
    for (int i = 0; i < 3; ++i) AddEntrant(i);
    shell::Main::Instance()->StartMultiGame([] {});
    ASSERT_TRUE(app.RunUntilScene("game", 20.0));
    ASSERT_TRUE(
        app.RunUntil([] { return DobonScene::Instance() && DobonScene::Instance()->isReady; }));
  }

  static bool Lost() {
    SocketClientListner* listener = SocketClientListner::Instance();
    return listener && listener->phase() == SocketClientListner::PHASE::WAIT_ERROR_AND_OCHIMODORI;
  }

  static bool Rejoined() {
    SocketClientListner* listener = SocketClientListner::Instance();
    return listener && listener->phase() == SocketClientListner::PHASE::WAIT_OCHIMODORI_SUCCESS &&
           DobonScene::Instance() && DobonScene::Instance()->isReady;
  }

  testing::TestGameServer game{21};
  std::optional<testing::TestMatchServer> match;
  TestApp app;
  std::vector<std::unique_ptr<testing::TestEntrant>> entrants;
};

TEST_F(OnlineAgainstServers, TheAppAndThreeEntrantsPlayAWholeMatchAtCipherLevelTwo) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_NO_FATAL_FAILURE(OpenHome());

  // Home, start, the online mode, the item choice, play.
  app::GameData::Instance().instructTutrial = false;  // the tutorial was seen before
  ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnGameStart"));
  ASSERT_TRUE(app.RunUntil([] { return TopPopup<home::ModeSelect>() != nullptr; }, 10.0));
  ASSERT_TRUE(app.TapIn(TopPopup<home::ModeSelect>()->Owner(), "btnMultiEnable"));
  ASSERT_TRUE(app.RunUntil([] { return TopPopup<items::ItemSelect>() != nullptr; }, 10.0));
  ASSERT_TRUE(app.TapIn(TopPopup<items::ItemSelect>()->Owner(), "btnPlay"));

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
  ASSERT_FALSE(PastDeadline()) << "the match stopped moving";
  EXPECT_TRUE(out.sawEnd);
  EXPECT_GT(out.checks, 5);
  EXPECT_GT(out.localActions, 0);
  // The record of the result notice is shown on the result screens, then the menu follows.
  const testing::ResultChainRun results = testing::TapThroughResults(app);
  ASSERT_TRUE(results.reachedMenu);
  EXPECT_TRUE(results.first && results.second) << "the result screens were shown";
  ASSERT_TRUE(app.RunUntil(
      [&] {
        engine::GameObject* page = app.Find("Canvas/TitleScene/Home");
        return page && page->ActiveInHierarchy();
      },
      20.0))
      << "the menu scene opens on the home page";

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
  ASSERT_NO_FATAL_FAILURE(StartMatch());

  // Some turns; then, when the app's third turn opens, the server drops the app's connection
  // before the app can move, so the match waits for the app's seat.
  auto player = Player();
  app::GameData& data = app::GameData::Instance();
  int turnsOpened = 0;
  bool wasMyTurn = false;
  player.step = [&](double dt) {
    app.StepFrames(1, dt);
    DobonScene* scene = DobonScene::Instance();
    const bool myTurn = scene && scene->isDuringSelectHand;
    if (myTurn && !wasMyTurn && ++turnsOpened == 3) (*match)->DropPlayer(data.userId);
    wasMyTurn = myTurn;
  };
  player.stopWhen = [this] { return Lost() || PastDeadline(); };
  const auto before = player.PlayToEnd(true, 120.0);
  ASSERT_FALSE(PastDeadline()) << "the match stopped moving";
  ASSERT_FALSE(before.sawEnd) << "the match should still run";
  ASSERT_GT(before.localActions, 0);
  ASSERT_TRUE(app.RunUntil(Lost, 20.0));
  ASSERT_TRUE(app.Tap("Canvas/MenuPopup/DialogOK/OK"));

  // The app rejoins from its saved match and the table is rebuilt from the snapshot.
  ASSERT_TRUE(app.RunUntil(Rejoined, 30.0));
  EXPECT_TRUE(match::Game::Instance().isOchimodori);
  const auto after = Player().PlayToEnd(true, 1800, true);
  ASSERT_FALSE(PastDeadline()) << "the rejoined match stopped moving";
  EXPECT_TRUE(after.sawEnd);
  EXPECT_GT(after.checks, 0);
  ASSERT_TRUE(testing::TapThroughResults(app).reachedMenu);
  EXPECT_TRUE(app.RunUntil(
      [&] {
        engine::GameObject* page = app.Find("Canvas/TitleScene/Home");
        return page && page->ActiveInHierarchy();
      },
      20.0))
      << "the result's OK leads home after a rejoined match too";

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

// A running match the device no longer remembers: the mode choice hears of it from the game
// server and the app rejoins it from there.
TEST_F(OnlineAgainstServers, TheModeChoiceRejoinsAMatchThatStillRuns) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_NO_FATAL_FAILURE(StartMatch());
  app::GameData& data = app::GameData::Instance();
  (*match)->DropPlayer(data.userId);
  ASSERT_TRUE(app.RunUntil(Lost, 20.0));
  ASSERT_TRUE(data.ClearMultiGameInfo());
  ASSERT_TRUE(app.Tap("Canvas/MenuPopup/DialogOK/OK"));
  ASSERT_TRUE(app.RunUntil(
      [&] {
        engine::GameObject* page = app.Find("Canvas/TitleScene/Title");
        return app.ActiveScene() == "menu" && page && page->ActiveInHierarchy() &&
               shell::Main::Instance()->canLogin;
      },
      20.0));
  // Logged in again from the title, as its tap would.
  int error = 0;
  api::Client& client = *api::Client::Instance();
  ASSERT_EQ(app.RunCommand([&](auto cb) { return client.Login(error, cb); }),
            api::RESULTTYPE::SUCCESS);
  ASSERT_NO_FATAL_FAILURE(OpenHome());

  data.instructTutrial = false;
  ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnGameStart"));
  ASSERT_TRUE(app.RunUntil(Rejoined, 30.0)) << "the mode choice's answer sent the app back in";
  EXPECT_TRUE(match::Game::Instance().isOchimodori);
  EXPECT_EQ(data.multiServerIp, "127.0.0.1");
}

// The app stops in a match as if killed (its files as they were then); the next start rejoins
// the match before any login, and the result's OK leads home, logged in.
TEST_F(OnlineAgainstServers, AMatchRejoinedAtTheNextStartEndsAtHome) {
  namespace fs = std::filesystem;
  testing::TempDataFolder folder;
  const fs::path kept = folder.path() / "at-the-kill";
  std::int32_t userId = 0;
  {
    TestApp first;
    first.environment.dataDir = folder.path() / "data";
    first.UseGameServer(game);
    first.UseRealMatchConnection();
    ASSERT_NO_FATAL_FAILURE(LogIn(first));
    // The rest of a first start, so that the next login goes straight home.
    api::Client& client = *api::Client::Instance();
    ASSERT_EQ(first.RunCommand([&](auto cb) { return client.SelectOshiMember(1, cb); }),
              api::RESULTTYPE::SUCCESS);
    ASSERT_EQ(
        first.RunCommand([&](auto cb) { return client.Gacha(shell::Title::kFirstGachaId, 0, cb); }),
        api::RESULTTYPE::SUCCESS);
    for (int i = 0; i < 3; ++i) AddEntrant(i);
    shell::Main::Instance()->StartMultiGame([] {});
    ASSERT_TRUE(first.RunUntilScene("game", 20.0));
    ASSERT_TRUE(first.RunUntil(
        [] { return DobonScene::Instance() && DobonScene::Instance()->isReady; }, 20.0));
    ASSERT_TRUE(first.RunUntil([] { return DobonScene::Instance()->isDuringSelectHand; }, 60.0));
    userId = app::GameData::Instance().userId;
    // What a kill leaves: the files as they are now, whatever the app does when it is closed.
    fs::copy(folder.path() / "data", kept, fs::copy_options::recursive);
  }
  fs::remove_all(folder.path() / "data");
  fs::rename(kept, folder.path() / "data");

  TestApp next;
  next.environment.dataDir = folder.path() / "data";
  next.UseGameServer(game);
  next.UseRealMatchConnection();
  ASSERT_TRUE(next.Start());
  ASSERT_TRUE(next.RunUntilScene("game", 30.0));
  ASSERT_TRUE(next.RunUntil(
      [] { return DobonScene::Instance() && DobonScene::Instance()->isReady; }, 30.0));
  EXPECT_TRUE(match::Game::Instance().isOchimodori);
  EXPECT_FALSE(api::Client::isLogin()) << "rejoined before any login";
  EXPECT_TRUE(Player(next).PlayToEnd(true, 1800, true).sawEnd);
  ASSERT_TRUE(testing::TapThroughResults(next).reachedMenu);
  EXPECT_TRUE(next.RunUntil(
      [] {
        const shell::TitleScene* root = shell::TitleScene::Instance();
        return root && root->scene() == shell::TitleScene::SCENE::HOME;
      },
      30.0))
      << "the result's OK leads home";
  EXPECT_TRUE(api::Client::isLogin());
  EXPECT_EQ(app::GameData::Instance().userId, userId);
  EXPECT_EQ((*match)->FinishedMatches(), 1);
}

// The match server program killed (SIGKILL) in a match, while it waits for the app's move: the
// app says the connection is lost and its rejoin finds no match; once the server runs again
// (its start clears the running-match marks in the store) the same player logs in from the
// title and, from home, plays online again, not sent back to a match that is gone.
TEST_F(OnlineAgainstServers, TheMatchServerKilledInAMatchLeavesThePlayerFreeToPlayOnlineAgain) {
  // Computer entrants fill the match at once and think for no time. A drawn seed could deal a
  // match that a computer's dobon ends before the app's player has a turn; this one does not.
  testing::MatchServerProcess server(game.dataDir(),
                                     {"--fill-after-ms", "0", "--think-ms", "0", "--seed", "7"});
  ASSERT_TRUE(server.running());
  game->SetMatchServer("127.0.0.1", server.port());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_NO_FATAL_FAILURE(OpenHome());
  app::GameData& data = app::GameData::Instance();
  const std::int32_t userId = data.userId;
  data.instructTutrial = false;  // the tutorial was seen before
  auto playOnline = [&] {
    ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnGameStart"));
    ASSERT_TRUE(app.RunUntil([] { return TopPopup<home::ModeSelect>() != nullptr; }, 10.0));
    ASSERT_TRUE(app.TapIn(TopPopup<home::ModeSelect>()->Owner(), "btnMultiEnable"));
    ASSERT_TRUE(app.RunUntil([] { return TopPopup<items::ItemSelect>() != nullptr; }, 10.0));
    ASSERT_TRUE(app.TapIn(TopPopup<items::ItemSelect>()->Owner(), "btnPlay"));
    ASSERT_TRUE(app.RunUntilScene("game", 30.0));
    ASSERT_TRUE(app.RunUntil(
        [] { return DobonScene::Instance() && DobonScene::Instance()->isDuringSelectHand; }, 60.0));
    EXPECT_TRUE(match::Game::Instance().isOnlineMulti);
    EXPECT_FALSE(match::Game::Instance().isOchimodori) << "a new match, not a rejoin";
  };
  // A measurement, not a check of CI: that many kills at random moments of auto-played
  // matches (0 to 3 virtual seconds after the app's first turn opens).
  const char* rounds = std::getenv("DOBON_RANDOM_SERVER_KILLS");
  std::mt19937 random(1);
  const int kills = rounds ? std::atoi(rounds) : 1;
  for (int kill = 1; kill <= kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    ASSERT_NO_FATAL_FAILURE(playOnline());
    double after = 0;
    if (rounds) {
      match_scene::TappingPlayer finger(app.engine(), app.finger(), TestApp::kFrame);
      DobonScene& scene = *DobonScene::Instance();
      if (match::Game::Instance().guideActive) finger.Tap(scene.uiGroup->toggleNavi);
      ASSERT_TRUE(finger.Tap(scene.uiGroup->toggleAutoPlay));
      after = std::uniform_real_distribution<double>(0.0, 3.0)(random);
      app.StepSeconds(after);
    }
    server.Kill();
    ASSERT_TRUE(app.RunUntil(Lost, 30.0));
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(app.Tap("Canvas/MenuPopup/DialogOK/OK"));
    // Whatever the rejoin says of the match that is gone, its OK ends on the title.
    ASSERT_TRUE(app.RunUntil(
        [&] {
          if (engine::GameObject* ok = app.Find("Canvas/MenuPopup/DialogOK/OK");
              ok && ok->ActiveInHierarchy())
            app.Tap(*ok);
          engine::GameObject* page = app.Find("Canvas/TitleScene/Title");
          return app.ActiveScene() == "menu" && page && page->ActiveInHierarchy() &&
                 shell::Main::Instance()->canLogin;
        },
        60.0));
    // Logged in again from the title, as its tap would.
    int error = 0;
    api::Client& client = *api::Client::Instance();
    ASSERT_EQ(app.RunCommand([&](auto cb) { return client.Login(error, cb); }),
              api::RESULTTYPE::SUCCESS);
    EXPECT_EQ(data.userId, userId);
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    if (rounds)
      std::printf("kill %d, %.2f s into auto-play: the same player at home\n", kill, after);
  }
  ASSERT_NO_FATAL_FAILURE(playOnline());
}

// Whatever the player did before, a later visit to the mode choice starts online play: after an
// online matching given up, after a single-play match and after an online match, the online
// button leads to the item choice again.
TEST_F(OnlineAgainstServers, TheOnlineButtonLeadsToTheItemChoiceOnEveryLaterVisit) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_NO_FATAL_FAILURE(OpenHome());
  app::GameData& data = app::GameData::Instance();
  data.instructTutrial = false;  // the tutorial was seen before
  auto backHome = [&] {
    ASSERT_TRUE(testing::TapThroughResults(app).reachedMenu);
    // A tap is taken only once the scene change's curtain no longer lies over the button.
    ASSERT_TRUE(app.RunUntil(
        [&] {
          const auto centre = app.finger().CenterOf("Canvas/TitleScene/Home/btnGameStart");
          const engine::GameObject* hit = centre ? app.engine().Events().Raycast(*centre) : nullptr;
          return hit && hit->Name() == "btnGameStart";
        },
        20.0));
  };
  auto online = [&](const char* after) {
    SCOPED_TRACE(after);
    ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnGameStart"));
    ASSERT_TRUE(app.RunUntil([] { return TopPopup<home::ModeSelect>() != nullptr; }, 10.0));
    ASSERT_TRUE(app.TapIn(TopPopup<home::ModeSelect>()->Owner(), "btnMultiEnable"));
    ASSERT_TRUE(app.RunUntil([] { return TopPopup<items::ItemSelect>() != nullptr; }, 10.0));
    EXPECT_TRUE(data.isMultiPlay);
  };

  ASSERT_NO_FATAL_FAILURE(online("the first visit"));
  ASSERT_TRUE(app.TapIn(TopPopup<items::ItemSelect>()->Owner(), "btnPlay"));
  ASSERT_TRUE(app.RunUntil([&] { return Popup() && Popup()->EnableCancel(); }, 20.0));
  ASSERT_TRUE(app.Tap("Canvas/MenuPopup/MatchingView/btn_cancel"));
  ASSERT_TRUE(app.RunUntil([&] { return Popup() == nullptr; }, 20.0));
  // The cancel closes every popup: the player is back on the home page.
  ASSERT_TRUE(app.RunUntil([] { return ui::MenuPopup::Instance()->Stack().empty(); }, 10.0));

  ASSERT_NO_FATAL_FAILURE(online("a matching given up"));
  // Single play from the same mode choice, under the item choice.
  ASSERT_TRUE(app.TapIn(TopPopup<items::ItemSelect>()->Owner(), "btnCancel"));
  ASSERT_TRUE(app.RunUntil([] { return TopPopup<home::ModeSelect>() != nullptr; }, 10.0));
  ASSERT_TRUE(app.TapIn(TopPopup<home::ModeSelect>()->Owner(), "btnSingle"));
  ASSERT_TRUE(app.RunUntil([] { return TopPopup<items::ItemSelect>() != nullptr; }, 10.0));
  EXPECT_FALSE(data.isMultiPlay);
  ASSERT_TRUE(app.TapIn(TopPopup<items::ItemSelect>()->Owner(), "btnPlay"));
  ASSERT_TRUE(app.RunUntilScene("game", 20.0));
  ASSERT_TRUE(
      app.RunUntil([] { return DobonScene::Instance() && DobonScene::Instance()->isReady; }));
  EXPECT_TRUE(Player().PlayToEnd(true, 1800, true).sawEnd);
  ASSERT_NO_FATAL_FAILURE(backHome());

  ASSERT_NO_FATAL_FAILURE(online("a single-play match"));
  for (int i = 0; i < 3; ++i) AddEntrant(i);
  ASSERT_TRUE(app.TapIn(TopPopup<items::ItemSelect>()->Owner(), "btnPlay"));
  ASSERT_TRUE(app.RunUntilScene("game", 20.0));
  ASSERT_TRUE(
      app.RunUntil([] { return DobonScene::Instance() && DobonScene::Instance()->isReady; }));
  EXPECT_TRUE(match::Game::Instance().isOnlineMulti);
  EXPECT_TRUE(Player().PlayToEnd(true, 1800, true).sawEnd);
  ASSERT_FALSE(PastDeadline()) << "a match stopped moving";
  ASSERT_NO_FATAL_FAILURE(backHome());

  ASSERT_NO_FATAL_FAILURE(online("an online match"));
  EXPECT_EQ((*match)->FinishedMatches(), 1);
  EXPECT_EQ(app.ErrorsContaining("match scene"), 0);
}

}  // namespace
}  // namespace dobon
