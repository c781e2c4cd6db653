// The way into a match against the reference game server: the app, built through its own
// start-up, logs a player in, and from the home page's start button goes through the mode
// choice and the item choice into a single-play match, plays it by taps to its end and comes
// back to the home page.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/game_data.h"
#include "engine/game_object.h"
#include "home/home.h"
#include "home/mode_select.h"
#include "items/item_select.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/match_player_test_support.h"
#include "net/api/client.h"
#include "shell/title_scene.h"
#include "testing/app/new_player.h"
#include "testing/app/result_screens.h"
#include "testing/app/test_app.h"
#include "testing/game_server/store.h"
#include "testing/test_game_server.h"
#include "ui/dialog_ok_cancel.h"
#include "ui/menu_popup.h"

namespace dobon {
namespace {

using match_scene::DobonScene;
using testing::TestApp;
using R = api::RESULTTYPE;

// The shown popup on top of the host's stack, when it is a T.
template <class T>
T* TopPopup() {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr || host->Stack().empty()) return nullptr;
  T* top = dynamic_cast<T*>(host->Stack().back());
  return top && top->Owner().ActiveInHierarchy() ? top : nullptr;
}

TEST(StartGameAgainstServer, FromTheStartButtonThroughTheChoicesIntoAMatchAndBackHome) {
  testing::TestGameServer server(11);
  TestApp app;
  DobonScene::NextSeed() = 9;
  ASSERT_NO_FATAL_FAILURE(testing::StartNewPlayerAtHome(app, server));
  app::GameData& data = app::GameData::Instance();
  const std::int32_t heartsBefore = data._userData->heart;
  data.instructTutrial = false;  // the tutorial was seen before

  ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnGameStart"));
  ASSERT_TRUE(app.RunUntil([] { return TopPopup<home::ModeSelect>() != nullptr; }, 10.0));
  home::ModeSelect* mode = TopPopup<home::ModeSelect>();
  EXPECT_EQ(mode->heartBetCnt, 3);
  ASSERT_TRUE(app.TapIn(mode->Owner(), "btnSingle"));

  ASSERT_TRUE(app.RunUntil([] { return TopPopup<items::ItemSelect>() != nullptr; }, 10.0));
  items::ItemSelect* choice = TopPopup<items::ItemSelect>();
  ASSERT_GE(choice->coinUpTicketItems.size(), 2u);
  // The starter kit holds the first coin ticket, not the second, which cannot be chosen.
  ASSERT_TRUE(app.Tap(choice->coinUpTicketItems[1].Get()->Owner()));
  EXPECT_EQ(choice->coinUpTicketId, 0);
  items::ItemSelectItem* ticket = choice->coinUpTicketItems[0].Get();
  ASSERT_TRUE(app.Tap(ticket->Owner()));
  // The popups go with the menu scene: keep what is checked after the match starts.
  const std::int32_t ticketId = ticket->id();
  ASSERT_EQ(choice->coinUpTicketId, ticketId);
  ASSERT_TRUE(app.TapIn(choice->Owner(), "btnHeartBet"));
  ASSERT_TRUE(app.TapIn(choice->Owner(), "btnPlay"));

  ASSERT_TRUE(app.RunUntilScene("game", 20.0));
  EXPECT_EQ(data.useHeartCnt, 2);
  const std::int64_t transaction = data.gameTransactionId;
  ASSERT_NE(transaction, 0);
  const auto started = server->WithStore([&](game_server::Store& store) {
    auto row = store.db().Prepare(
        "SELECT heart_cnt, coin_up_ticket_id FROM games WHERE transaction_id = ?");
    row.Bind(1, transaction);
    return row.Step() ? std::pair{row.Int(0), row.Int(1)} : std::pair{-1, -1};
  });
  EXPECT_EQ(started, (std::pair{2, ticketId})) << "the server started the chosen match";
  EXPECT_EQ(data._userData->heart, heartsBefore - 2);

  ASSERT_TRUE(
      app.RunUntil([] { return DobonScene::Instance() && DobonScene::Instance()->isReady; }));
  app.StepSeconds(0.5);
  match_scene::TappingPlayer player(app.engine(), app.finger(), TestApp::kFrame);
  // Stopped at the end: the app's own frames wait for the server's answer to the report.
  const auto out = player.PlayToEnd(true, 1800, true);
  EXPECT_TRUE(out.sawEnd);
  const testing::ResultChainRun results = testing::TapThroughResults(app);
  ASSERT_TRUE(results.reachedMenu);
  EXPECT_TRUE(results.first && results.second) << "the result screens were shown";
  EXPECT_EQ(data.gameTransactionId, 0) << "the match's end was reported";
  ASSERT_TRUE(app.RunUntil(
      [&] {
        engine::GameObject* page = app.Find("Canvas/TitleScene/Home");
        return page && page->ActiveInHierarchy();
      },
      20.0))
      << "the menu scene opens on the home page";
  EXPECT_EQ(TopPopup<home::ModeSelect>(), nullptr) << "nothing of the way in is left open";
  EXPECT_EQ(app.ErrorsContaining("match scene"), 0);
  DobonScene::NextSeed().reset();
}

// A player who holds a golden-bet-time watch is offered it by the mode choice; agreeing uses it
// on the server, and the mode choice counts down the golden bet time it started.
TEST(StartGameAgainstServer, AnOfferedGoldenBetWatchStartsTheGoldenBetTime) {
  testing::TestGameServer server(11);
  server->SetMatchServer("127.0.0.1", 1);  // online play open; nothing connects here
  TestApp app;
  ASSERT_NO_FATAL_FAILURE(testing::StartNewPlayerAtHome(app, server));
  app::GameData& data = app::GameData::Instance();
  const std::int64_t userId = data.userId;
  server->WithStore([&](game_server::Store& store) {
    store.SetUserValue(userId, "player_rank", 3);
    store.SetUserValue(userId, "gbt_item_cnt", 1);
    return 0;
  });
  data.instructTutrial = false;

  ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnGameStart"));
  ASSERT_TRUE(app.RunUntil([] { return TopPopup<ui::DialogOKCancel>() != nullptr; }, 10.0));
  ASSERT_TRUE(app.TapIn(TopPopup<ui::DialogOKCancel>()->Owner(), "OK"));
  // Filled from the watch's answer: the golden-bet-time countdown shows.
  ASSERT_TRUE(app.RunUntil(
      [] {
        home::ModeSelect* mode = TopPopup<home::ModeSelect>();
        engine::GameObject* panel = mode ? mode->pnael_multi_gbt.Get() : nullptr;
        return panel && panel->ActiveInHierarchy();
      },
      10.0));
  EXPECT_GT(data._userData->remainSecGTItem, 30 * 60 - 10);
  EXPECT_TRUE(home::ModeSelect::GoldenBetTimeAvailable());
  EXPECT_EQ(server->WithStore(
                [&](game_server::Store& store) { return store.UserValue(userId, "gbt_item_cnt"); }),
            0);
}

}  // namespace
}  // namespace dobon
