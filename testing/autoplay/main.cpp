// dobon-autoplay: plays one single-play match for a machine without a display and prints a
// readable account of it. The app is built through its own start-up, headless, against the
// reference game server on loopback (started here, in this process, on a free port); a new
// player logs in, starts a match, switches the match's auto-play on with a tap and lets it
// play to the end, and the account follows the match as it goes.
//
//   dobon-autoplay [--seed <n>] [--matches <n>] [--window]
//
// The same seed plays the same match; without one the deal is random. With --matches the
// player plays that many matches one after another (the account is left out) and the process's
// resident memory is printed after the 1st, 10th, 100th and last; --window shows the app in a
// window as it plays. Exit status 0 when every match was played to its end and the app went on
// from it.
#include "shell/main.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "app/game_data.h"
#include "engine/toggle.h"
#include "main/presentation.h"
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

struct Options {
  std::uint64_t seed = 0;
  int matches = 1;
  bool window = false;
};

bool ParsePositive(std::string_view text, std::uint64_t& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out > 0;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::uint64_t n = 0;
    if (arg == "--window") {
      o.window = true;
    } else if ((arg == "--seed" || arg == "--matches") && i + 1 < argc &&
               ParsePositive(argv[++i], n)) {
      if (arg == "--seed") o.seed = n;
      if (arg == "--matches") o.matches = static_cast<int>(std::min<std::uint64_t>(n, 100000));
    } else {
      return std::nullopt;
    }
  }
  while (o.seed == 0) o.seed = std::random_device{}();
  return o;
}

// The process's resident memory in MB, from the kernel's account of it.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace dobon;
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    return Fail("usage: dobon-autoplay [--seed <positive number>] [--matches <n>] [--window]");
  }
  const std::uint64_t seed = options->seed;
  const bool many = options->matches > 1;
  if (many) {
    std::cout << "Dobon, " << options->matches << " matches on auto-play (seed " << seed << ")\n";
  } else {
    std::cout << "Dobon, one match on auto-play (seed " << seed << ")\n";
  }

  dobon::testing::TestGameServer server(seed);
  TestApp app;
  app.UseGameServer(server);
  DobonScene::NextSeed() = seed;
  if (!app.Start() || !app.RunUntilScene("menu", 10.0)) return Fail("the app did not start");
  std::unique_ptr<app_main::Presentation> shown;
  if (options->window) {
    std::string error;
    shown = app_main::Presentation::Open(app.engine(), {}, {}, &error);
    if (!shown) return Fail("no window: " + error);
  }

  api::Client& client = *api::Client::Instance();
  using R = api::RESULTTYPE;
  int loginError = 0;
  if (app.RunCommand([&](auto cb) { return client.CreateDeviceKey(cb); }) != R::SUCCESS ||
      app.RunCommand([&](auto cb) { return client.CreateUser("オート", cb); }) != R::SUCCESS ||
      app.RunCommand([&](auto cb) { return client.Login(loginError, cb); }) != R::SUCCESS)
    return Fail("the new player could not log in to the game server");
  std::cout << "Logged in to the reference game server as a new player.\n";

  app::GameData& data = app::GameData::Instance();
  for (int played = 1; played <= options->matches; ++played) {
    data.useHeartCnt = 1;
    if (!data._userData) return Fail("the login left no player record");
    if (data._userData->cardDeckId <= 0) data._userData->cardDeckId = 1;
    // Back at the menu, the screens that open on it (news, presents) settle first.
  if (played > 1) app.StepSeconds(5.0);
  shell::Main::Instance()->StartSingleGame();
    if (!app.RunUntilScene("game", 20.0) ||
        !app.RunUntil([] { return DobonScene::Instance() && DobonScene::Instance()->isReady; },
                      20.0))
      return Fail("the match scene did not open (the app is on \"" + app.ActiveScene() + "\")");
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
    if (!many) std::cout << "Auto-play is on.\n";

    std::size_t printed = 0;
    auto flush = [&] {
      if (many) return;
      for (; printed < account.lines().size(); ++printed)
        std::cout << account.lines()[printed] << "\n";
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
    if (!many) {
      if (results.first) std::cout << "The result screens were shown.\n";
      if (results.reachedMenu)
        std::cout << "The result was sent to the game server and the app is back at the menu.\n";
      else
        std::cout << "The app is still on \"" << app.ActiveScene() << "\" after the match.\n";
    } else {
      if (!results.reachedMenu) return Fail("the app did not come back to the menu after a match");
      if (played == 1 || played == 10 || played % 100 == 0 || played == options->matches) {
        std::cout << "After match " << played << ": resident memory "
                  << static_cast<int>(ResidentMegabytes() + 0.5) << " MB";
        if (shown) {
          std::cout << ", frames drawn " << shown->GetWindow().FramesDrawn() << ", kept "
                    << shown->GetWindow().FramesKept();
        }
        std::cout << "\n" << std::flush;
      }
    }
  }
  DobonScene::NextSeed().reset();
  return 0;
}
