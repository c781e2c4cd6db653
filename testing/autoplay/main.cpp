// dobon-autoplay: plays one single-play match for a machine without a display and prints a
// readable account of it. The app is built through its own start-up, headless, against the
// reference game server on loopback (started here, in this process, on a free port); a new
// player logs in, starts a match from home by taps as a player does (the start button, the
// mode choice, a heart item once the hearts are spent, the item choice), switches the match's
// auto-play on with a tap and lets it play to the end, and the account follows the match as it
// goes.
//
//   dobon-autoplay [--seed <n>] [--matches <n>] [--window] [--idle-at-home <seconds>]
//
// The same seed plays the same match; without one the deal is random. With --matches the
// player plays that many matches one after another (the account is left out) and the process's
// resident memory is printed after the 1st, 10th, 100th and last; --window shows the app in a
// window as it plays. --idle-at-home then leaves the app at home for that many seconds in the
// engine's own paced loop, as the app runs, and prints the share of one core the process used
// meanwhile (the reference server in it included) and its resident memory. Exit status 0 when every
// match was played to its end and the app went on from it.

#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "app/game_data.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "home/introduction_screens.h"
#include "home/mode_select.h"
#include "items/item_select.h"
#include "items/use_heart_item_confirm.h"
#include "main/presentation.h"
#include "match/game.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/match_player_test_support.h"
#include "testing/app/new_player.h"
#include "testing/app/popups.h"
#include "testing/app/result_screens.h"
#include "testing/app/test_app.h"
#include "testing/autoplay/match_account.h"
#include "testing/test_game_server.h"
#include "ui/abstract_popup.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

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
  std::uint64_t idleSeconds = 0;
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
    } else if ((arg == "--seed" || arg == "--matches" || arg == "--idle-at-home") && i + 1 < argc &&
               ParsePositive(argv[++i], n)) {
      if (arg == "--seed") o.seed = n;
      if (arg == "--idle-at-home") o.idleSeconds = std::min<std::uint64_t>(n, 24 * 3600);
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

// User and system CPU time of the whole process (every thread) so far.
double ProcessCpuSeconds() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

namespace dobon::testing {
namespace {

using match_scene::DobonScene;

// The shown, enabled button called `name` under `root` that a tap at its centre reaches (no
// curtain or page lies over it), or null. Pages of one popup may each have a button so called.
engine::GameObject* UsableButton(TestApp& app, const engine::GameObject& root,
                                 std::string_view name) {
  for (engine::GameObject* child : root.Children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (child->Name() != name) {
      if (engine::GameObject* deeper = UsableButton(app, *child, name)) return deeper;
      continue;
    }
    const auto* button = child->GetComponent<engine::Button>();
    if (button && !button->Interactable()) continue;
    const std::optional<engine::Vec2> centre = app.finger().CenterOf(TestApp::PathOf(*child));
    const engine::GameObject* hit = centre ? app.engine().Events().Raycast(*centre) : nullptr;
    if (hit && (hit == child || hit->IsChildOf(child))) return child;
  }
  return nullptr;
}

// A popup's name and what it says, for a report of where the way into a match stopped.
std::string Describe(const ui::AbstractPopup& popup) {
  std::string said = popup.Owner().Name();
  for (const engine::Text* text : popup.Owner().GetComponentsInChildren<engine::Text>()) {
    if (!text->GetText().empty()) said += " \"" + text->GetText() + "\"";
  }
  return said;
}

// Empty once the home page is shown with nothing over it, else what is in the way.
std::string WaitAtHome(TestApp& app) {
  const bool atHome = app.RunUntil(
      [&] {
        engine::GameObject* home = app.Find("Canvas/TitleScene/Home");
        return !Busy() && TopPopup() == nullptr && home &&
               UsableButton(app, *home, "btnGameStart") != nullptr;
      },
      30.0);
  if (!atHome) {
    const ui::AbstractPopup* top = TopPopup();
    return top ? "a popup stays open at home: " + Describe(*top)
               : "no start button at home (the app is on \"" + app.ActiveScene() + "\")";
  }
  return {};
}

// From home, a single-play match started the way a player starts one: the start button, the
// tutorial on the first start (paged to its end and closed), the single-play choice, a heart
// item when the hearts are spent and the item choice's play button. Empty once the match scene
// is ready, else where it stopped.
std::string StartFromHome(TestApp& app) {
  if (std::string failed = WaitAtHome(app); !failed.empty()) return failed;
  if (!app.Tap("Canvas/TitleScene/Home/btnGameStart"))
    return "the start button did not take the tap";
  // Each popup's button is tapped once; only the tutorial's arrow again, page by page.
  const ui::AbstractPopup* answered = nullptr;
  std::string stuck;
  const bool opened = app.RunUntil(
      [&] {
        if (app.ActiveScene() == "game") return true;
        ui::AbstractPopup* top = TopPopup();
        if (Busy() || top == nullptr) return false;
        const char* button = nullptr;
        if (dynamic_cast<home::Tutrial*>(top)) {
          button = UsableButton(app, top->Owner(), "Start") ? "Start" : "Right";
        } else if (top == answered) {
          return false;
        } else if (dynamic_cast<home::ModeSelect*>(top)) {
          button = "btnSingle";
        } else if (dynamic_cast<items::UseHeartItemConfirm*>(top)) {
          button = "OK";
        } else if (dynamic_cast<items::ItemSelectBase*>(top)) {
          button = "btnPlay";
        } else {
          stuck = Describe(*top);
          return true;
        }
        if (engine::GameObject* target = UsableButton(app, top->Owner(), button);
            target && app.Tap(*target))
          answered = top;
        return false;
      },
      60.0);
  if (!stuck.empty()) return "the way in stopped at " + stuck;
  if (!opened) return "the match scene did not open (the app is on \"" + app.ActiveScene() + "\")";
  if (!app.RunUntil([] { return DobonScene::Instance() && DobonScene::Instance()->isReady; }, 20.0))
    return "the match scene did not become ready";
  return {};
}

}  // namespace
}  // namespace dobon::testing

int main(int argc, char** argv) {
  using namespace dobon;
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    return Fail(
        "usage: dobon-autoplay [--seed <positive number>] [--matches <n>] [--window] "
        "[--idle-at-home <seconds>]");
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
  DobonScene::NextSeed() = seed;
  if (const std::string failed = dobon::testing::MakeNewPlayerAtHome(app, server, "オート");
      !failed.empty())
    return Fail(failed);
  // Each match takes one heart; the five a new player has are topped up with a heart item
  // whenever they are spent, as a player who bought enough of them would.
  server->WithStore([&](game_server::Store& store) {
    store.SetUserValue(app::GameData::Instance().userId, "heart_item_cnt",
                       options->matches / 5 + 1);
    return 0;
  });
  std::unique_ptr<app_main::Presentation> shown;
  if (options->window) {
    std::string error;
    shown = app_main::Presentation::Open(app.engine(), {}, {}, &error);
    if (!shown) return Fail("no window: " + error);
  }
  std::cout << "Logged in to the reference game server as a new player.\n";

  for (int played = 1; played <= options->matches; ++played) {
    if (const std::string failed = dobon::testing::StartFromHome(app); !failed.empty()) {
      return Fail("match " + std::to_string(played) + " did not open: " + failed);
    }
    app.StepSeconds(0.5);

    DobonScene& scene = *DobonScene::Instance();
    match::Game& game = match::Game::Instance();
    // The account starts from the dealt hands.
    app.RunUntil(
        [&] {
          for (const match::Player& p : game.players)
            if (p.deck.empty()) return false;
          return !game.fieldHistoryList.empty();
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
  if (options->idleSeconds > 0) {
    if (const std::string failed = dobon::testing::WaitAtHome(app); !failed.empty())
      return Fail("no idle at home: " + failed);
    engine::RunOptions run;
    run.max_frames = static_cast<std::uint64_t>(options->idleSeconds * run.display_rate);
    // Said before it starts, for a measurement from outside (ps, pidstat).
    std::cout << "Idle at home now." << std::endl;
    const double cpuBefore = ProcessCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    const std::uint64_t drawnBefore = shown ? shown->GetWindow().FramesDrawn() : 0;
    app.engine().Run(run);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    std::cout << "Idle at home for " << options->idleSeconds << " s: CPU "
              << std::round(1000.0 * (ProcessCpuSeconds() - cpuBefore) / wall) / 10.0
              << "% of one core, resident memory " << static_cast<int>(ResidentMegabytes() + 0.5)
              << " MB";
    if (shown)
      std::cout << ", frames drawn " << shown->GetWindow().FramesDrawn() - drawnBefore << " of "
                << run.max_frames;
    std::cout << "\n";
  }
  DobonScene::NextSeed().reset();
  return 0;
}
