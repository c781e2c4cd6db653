// dobon-autoplay: plays one single-play match for a machine without a display and prints a
// readable account of it. The app is built through its own start-up, headless, against the
// reference game server on loopback (started here, in this process, on a free port); a new
// player logs in, starts a match, switches the match's auto-play on with a tap and lets it
// play to the end, and the account follows the match as it goes.
//
//   dobon-autoplay [--seed <n>]
//
// The same seed plays the same match; without one the deal is random. Exit status 0 when the
// match was played to its end and the app went on from it.
#include "shell/main.h"

#include <charconv>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <string_view>

#include "app/game_data.h"
#include "engine/toggle.h"
#include "match/game.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/match_player_test_support.h"
#include "net/api/client.h"
#include "testing/app/result_screens.h"
#include "testing/app/test_app.h"
#include "testing/autoplay/match_account.h"
#include "testing/test_game_server.h"

namespace {

using dobon::match_scene::DobonScene;
using dobon::testing::TestApp;

int Fail(std::string_view what) {
  std::cerr << "dobon-autoplay: " << what << "\n";
  return 1;
}

std::optional<std::uint64_t> ParseSeed(int argc, char** argv) {
  std::uint64_t seed = 0;
  if (argc == 1) {
    while (seed == 0) seed = std::random_device{}();
    return seed;
  }
  if (argc != 3 || std::string_view(argv[1]) != "--seed") return std::nullopt;
  const std::string_view text = argv[2];
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size() || seed == 0) return std::nullopt;
  return seed;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace dobon;
  const std::optional<std::uint64_t> seed = ParseSeed(argc, argv);
  if (!seed) return Fail("usage: dobon-autoplay [--seed <positive number>]");
  std::cout << "Dobon, one match on auto-play (seed " << *seed << ")\n";

  dobon::testing::TestGameServer server(*seed);
  TestApp app;
  app.UseGameServer(server);
  DobonScene::NextSeed() = *seed;
  if (!app.Start() || !app.RunUntilScene("menu", 10.0)) return Fail("the app did not start");

  api::Client& client = *api::Client::Instance();
  using R = api::RESULTTYPE;
  int loginError = 0;
  if (app.RunCommand([&](auto cb) { return client.CreateDeviceKey(cb); }) != R::SUCCESS ||
      app.RunCommand([&](auto cb) { return client.CreateUser("オート", cb); }) != R::SUCCESS ||
      app.RunCommand([&](auto cb) { return client.Login(loginError, cb); }) != R::SUCCESS)
    return Fail("the new player could not log in to the game server");
  std::cout << "Logged in to the reference game server as a new player.\n";

  app::GameData& data = app::GameData::Instance();
  data.useHeartCnt = 1;
  if (!data._userData) return Fail("the login left no player record");
  if (data._userData->cardDeckId <= 0) data._userData->cardDeckId = 1;
  shell::Main::Instance()->StartSingleGame();
  if (!app.RunUntilScene("game", 20.0) ||
      !app.RunUntil([] { return DobonScene::Instance() && DobonScene::Instance()->isReady; }, 20.0))
    return Fail("the match scene did not open");
  app.StepSeconds(0.5);

  DobonScene& scene = *DobonScene::Instance();
  match::Game& game = match::Game::Instance();
  // The account starts from the dealt hands.
  app.RunUntil(
      [&] {
        for (const match::Player& p : game.players)
          if (p.deck.empty()) return !game.fieldHistoryList.empty();
        return true;
      },
      20.0);
  dobon::testing::MatchAccount account;
  account.Begin(game);
  match_scene::TappingPlayer finger(app.engine(), app.finger(), TestApp::kFrame);
  // The other switches of the action bar show only while the guide is off.
  if (game.guideActive && !finger.Tap(scene.uiGroup->toggleNavi))
    return Fail("the guide switch could not be turned off");
  if (!finger.Tap(scene.uiGroup->toggleAutoPlay) || !game.autoPlayActive)
    return Fail("the auto-play switch could not be turned on");
  std::cout << "Auto-play is on.\n";

  std::size_t printed = 0;
  auto flush = [&] {
    for (; printed < account.lines().size(); ++printed) std::cout << account.lines()[printed] << "\n";
    std::cout.flush();
  };
  bool ended = false;
  const bool done = app.RunUntil(
      [&] {
        DobonScene* now = DobonScene::Instance();
        if (now == nullptr) return true;
        account.Observe(game);
        flush();
        ended = ended || now->matchEnded();
        return ended;
      },
      1800.0);
  account.End(game);
  flush();
  if (!done || !ended) return Fail("the match did not come to its end");

  // The result screens show what the server granted; each is closed as it finishes.
  const dobon::testing::ResultChainRun results = dobon::testing::TapThroughResults(app, 120.0);
  if (results.first) std::cout << "The result screens were shown.\n";
  if (results.reachedMenu)
    std::cout << "The result was sent to the game server and the app is back at the menu.\n";
  else
    std::cout << "The app is still on \"" << app.ActiveScene() << "\" after the match.\n";
  DobonScene::NextSeed().reset();
  return 0;
}
