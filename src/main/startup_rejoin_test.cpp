// A match saved on the device when the app starts: the app, built through its own start-up,
// rejoins it from the title, against a match server on loopback that takes the rejoin, one that
// refuses the connection and one that never answers, and over a connect that never completes.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/const_language.h"
#include "app/game_data.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "match/game.h"
#include "match_scene/dobon_scene.h"
#include "online/socket_client_listner.h"
#include "shell/main.h"
#include "testing/app/test_app.h"
#include "testing/game_server/match_entry.h"
#include "testing/game_server/store.h"
#include "testing/match_server/test_entrant.h"
#include "testing/match_server/test_match_server.h"
#include "testing/scripted_match_peer.h"
#include "testing/test_game_server.h"

namespace dobon {
namespace {

using online::SocketClientListner;
using testing::TestApp;
using namespace std::chrono_literals;
using PHASE = SocketClientListner::PHASE;

constexpr const char* kRejoinPopup = "Canvas/MenuPopup/OchimodoriView";
constexpr const char* kDialog = "Canvas/MenuPopup/DialogOK";

// Saves an online match in the app's data folder, as a match in play leaves it, before the app
// starts.
void SaveMatch(int port, const testing::MatchPlayer& player) {
  app::GameData& data = app::GameData::Instance();
  data.userId = static_cast<std::int32_t>(player.userId);
  data.encryptUserId = player.publicId;
  ASSERT_TRUE(data.Save());
  data.multiServerIp = "127.0.0.1";
  data.multiServerPort = port;
  data.multiToken = player.token;
  data.multiAuthKey = player.authKey;
  ASSERT_TRUE(data.SaveMultiGameInfo());
}

// A loopback port with nothing listening on it: a connect there is refused.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(fd);
  return ntohs(address.sin_port);
}

bool Shown(TestApp& app, const std::string& path) {
  engine::GameObject* object = app.Find(path);
  return object && object->ActiveInHierarchy();
}

std::string DialogText(TestApp& app) {
  auto* body = app.Get<engine::Text>(std::string(kDialog) + "/Body");
  return body ? body->GetText() : std::string();
}

PHASE Phase() {
  SocketClientListner* listener = SocketClientListner::Instance();
  return listener ? listener->phase() : PHASE::NONE;
}

bool TitleAcceptsTaps() {
  const shell::Main* main = shell::Main::Instance();
  return main && main->canLogin;
}

class StartupRejoin : public ::testing::Test {
 protected:
  StartupRejoin() { app.UseGameServer(game); }
  ~StartupRejoin() override { match_scene::DobonScene::NextSeed().reset(); }

  // Starts the app; the rejoin waits for the title, then shows its popup.
  void StartToTheRejoinPopup() {
    match::Game::Instance().Clear();
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(app.RunUntilScene("menu", 15.0));
    ASSERT_TRUE(app.RunUntil([&] { return Shown(app, kRejoinPopup) || Shown(app, kDialog); }));
  }

  testing::TestGameServer game{23};
  TestApp app;
};

TEST_F(StartupRejoin, AMatchServerThatTakesTheRejoinLeadsBackIntoTheMatch) {
  auto options = testing::TestMatchServer::QuickOptions();
  options.fillAfter = -1ms;  // the test brings all four players
  testing::TestMatchServer match(game, options);
  app.UseRealMatchConnection();
  // The app's player enters with three others; its connection is lost once the cards are dealt,
  // before it moves, and the match waits for its seat.
  const testing::MatchPlayer me = testing::MakeMatchPlayer(game, "me");
  std::atomic<bool> dealt{false};
  std::atomic<bool> dropped{false};
  std::vector<std::unique_ptr<testing::TestEntrant>> entrants;
  game->WithStore([&](game_server::Store& store) {
    store.SetDeckSlot(me.userId, game_server::Store::kGoods, 1, 2, 31);
    return 0;
  });
  const std::vector<int32_t> goods = game->WithStore(
      [&](game_server::Store& store) { return game_server::SupportGoodsOf(store, me.userId); });
  ASSERT_EQ(goods.size(), 3u);
  entrants.push_back(std::make_unique<testing::TestEntrant>(match.port(), me, 40));
  entrants.back()->totalPctg = 250;
  entrants.back()->misbehave = [&](testing::TestEntrant&, const match::Command&) {
    dealt = true;
    testing::WaitUntil([&] { return dropped.load(); });
    return true;
  };
  for (int i = 0; i < 3; ++i) {
    entrants.push_back(std::make_unique<testing::TestEntrant>(
        match.port(), testing::MakeMatchPlayer(game, "entrant" + std::to_string(i)), 41 + i));
  }
  for (auto& entrant : entrants) ASSERT_TRUE(entrant->Start());
  ASSERT_TRUE(testing::WaitUntil([&] { return dealt.load(); }));
  match->DropPlayer(me.userId);
  dropped = true;
  ASSERT_NO_FATAL_FAILURE(SaveMatch(match.port(), me));

  ASSERT_NO_FATAL_FAILURE(StartToTheRejoinPopup());
  EXPECT_TRUE(Shown(app, kRejoinPopup)) << "the rejoin shows its popup on the title";
  EXPECT_FALSE(TitleAcceptsTaps());
  ASSERT_TRUE(app.RunUntilScene("game", 20.0));
  ASSERT_TRUE(app.RunUntil(
      [] {
        auto* scene = match_scene::DobonScene::Instance();
        return Phase() == PHASE::WAIT_OCHIMODORI_SUCCESS && scene && scene->isReady;
      },
      20.0));
  const match::Game& table = match::Game::Instance();
  EXPECT_TRUE(table.isOchimodori);
  EXPECT_FALSE(Shown(app, kRejoinPopup));
  // The snapshot's members carry each seat's support as its matching named it.
  ASSERT_TRUE(table.HasMyPlayer());
  const match::Player& mine = table.players[table.myPlayerIndex];
  EXPECT_FLOAT_EQ(mine.issuiRyoku, 25.0f);
  EXPECT_EQ(mine.supportGoodsList, goods);
}

TEST_F(StartupRejoin, ARefusedConnectionShowsItsDialogOnTheTitle) {
  app.UseRealMatchConnection();
  ASSERT_NO_FATAL_FAILURE(SaveMatch(ClosedPort(), testing::MakeMatchPlayer(game, "me")));
  ASSERT_NO_FATAL_FAILURE(StartToTheRejoinPopup());
  ASSERT_TRUE(app.RunUntil([&] { return Shown(app, kDialog); }, 10.0));
  EXPECT_EQ(DialogText(app), app::ConstLanguage::SocketError_ConectedFailed);
  EXPECT_EQ(app.ActiveScene(), "menu");

  ASSERT_TRUE(app.Tap(std::string(kDialog) + "/OK"));
  ASSERT_TRUE(app.RunUntil(TitleAcceptsTaps, 10.0));
  app::GameData::Instance().LoadMultiGameInfo();
  EXPECT_TRUE(app::GameData::Instance().multiServerIp.empty()) << "the saved match is cleared";
}

TEST_F(StartupRejoin, AServerThatNeverAnswersIsGivenUpFromThePopupAfterTenSeconds) {
  testing::ScriptedMatchPeer peer([](testing::PeerSession& session) {
    // Silent until the app lets go (each wait gives up after a few seconds).
    for (int i = 0; i < 20 && !session.WaitForClose(); ++i) {
    }
  });
  app.UseRealMatchConnection();
  // The silent peer holds the virtual clock only briefly before the app's own time-outs run.
  app.holdAtMost = 2s;
  ASSERT_NO_FATAL_FAILURE(SaveMatch(peer.port(), testing::MakeMatchPlayer(game, "me")));
  ASSERT_NO_FATAL_FAILURE(StartToTheRejoinPopup());
  ASSERT_TRUE(Shown(app, kRejoinPopup));
  const std::string ok = std::string(kRejoinPopup) + "/Frame/OK";
  EXPECT_FALSE(Shown(app, ok)) << "no give-up before the time-out";
  EXPECT_FALSE(TitleAcceptsTaps());

  ASSERT_TRUE(app.RunUntil([&] { return Shown(app, ok); }, 12.0))
      << "the popup offers its give-up after ten seconds, alone";
  ASSERT_TRUE(app.Tap(ok));
  ASSERT_TRUE(app.RunUntil(TitleAcceptsTaps, 10.0));
  EXPECT_EQ(app.ActiveScene(), "menu");
  EXPECT_FALSE(SocketClientListner::Instance()->IsConnected());
  peer.Join();
}

// The connect of the rejoin never completes: the popup still offers its give-up after ten
// seconds, and giving up abandons the connect, so a connect that completes after all sends
// nothing.
TEST_F(StartupRejoin, AConnectThatNeverCompletesIsAbandonedWhenThePopupIsGivenUp) {
  ASSERT_NO_FATAL_FAILURE(SaveMatch(4100, testing::MakeMatchPlayer(game, "me")));
  ASSERT_NO_FATAL_FAILURE(StartToTheRejoinPopup());
  ASSERT_TRUE(Shown(app, kRejoinPopup));
  ASSERT_EQ(app.transport->connects().size(), 1u);
  EXPECT_TRUE(app.transport->open());
  const std::string ok = std::string(kRejoinPopup) + "/Frame/OK";
  ASSERT_TRUE(app.RunUntil([&] { return Shown(app, ok); }, 12.0));
  EXPECT_FALSE(TitleAcceptsTaps());
  ASSERT_TRUE(app.Tap(ok));
  ASSERT_TRUE(app.RunUntil(TitleAcceptsTaps, 10.0));
  EXPECT_FALSE(app.transport->open()) << "the connect is abandoned";
  EXPECT_EQ(Phase(), PHASE::NONE);

  app.transport->PushConnected();
  app.StepFrames(3);
  EXPECT_EQ(Phase(), PHASE::NONE);
  EXPECT_TRUE(app.transport->sent().empty());
  EXPECT_FALSE(Shown(app, kDialog));
}

}  // namespace
}  // namespace dobon
