// A single-play match against the reference game server: the app, built through its own
// start-up, logs a new player in, starts a match from the server's deal, plays it in the match
// scene by taps, reports its end to the server, shows the result screens with what the server
// granted and returns to the home page, whose header shows the new balance.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/game_data.h"
#include "cards/card_deck_result.h"
#include "cards/card_evolution.h"
#include "engine/toggle.h"
#include "match/game_result.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/match_player_test_support.h"
#include "match_scene/result1.h"
#include "match_scene/result2.h"
#include "match_scene/result_gp.h"
#include "net/api/client.h"
#include "shell/main.h"
#include "testing/app/test_app.h"
#include "testing/game_server/store.h"
#include "testing/test_game_server.h"
#include "ui/common_header.h"

namespace dobon {
namespace {

using match_scene::DobonScene;
using testing::TestApp;

template <class T>
T* Shown(TestApp& app) {
  engine::GameObject* canvas = app.Find("Canvas");
  return canvas ? canvas->GetComponentInChildren<T>() : nullptr;
}

// The result screen of type T under the match scene's popup node, once it is there.
template <class T>
T* ResultScreen(TestApp& app, double seconds) {
  T* screen = nullptr;
  app.RunUntil(
      [&] {
        DobonScene* scene = DobonScene::Instance();
        screen =
            scene && scene->popup_node ? scene->popup_node->GetComponentInChildren<T>() : nullptr;
        return screen != nullptr;
      },
      seconds);
  return screen;
}

// Waits for a button to appear and taps it.
bool TapWhenShown(TestApp& app, engine::Component* button, double seconds) {
  if (!button) return false;
  engine::WeakRef<engine::Component> live(button);
  if (!app.RunUntil([&] { return live.Get() && live.Get()->Owner().ActiveInHierarchy(); }, seconds))
    return false;
  return app.Tap(button->Owner());
}

TEST(MatchAgainstServer, ANewPlayersSinglePlayMatchFromTheServersDealToTheMenu) {
  // The server deals, so its seed fixes the match as much as the scene's own.
  testing::TestGameServer server(11);
  TestApp app;
  app.UseGameServer(server);
  DobonScene::NextSeed() = 9;
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
  api::Client& client = *api::Client::Instance();
  using R = api::RESULTTYPE;
  ASSERT_EQ(app.RunCommand([&](auto cb) { return client.CreateDeviceKey(cb); }), R::SUCCESS);
  ASSERT_EQ(app.RunCommand([&](auto cb) { return client.CreateUser("player", cb); }), R::SUCCESS);
  int error = 0;
  ASSERT_EQ(app.RunCommand([&](auto cb) { return client.Login(error, cb); }), R::SUCCESS);
  // The card tables, which the deck's growth on the second result screen looks its cards up in.
  for (int group = 1; group <= 3; ++group) {
    ASSERT_EQ(app.RunCommand([&](auto cb) { return client.GetMasterData(group, {}, cb); }),
              R::SUCCESS);
  }

  app::GameData& data = app::GameData::Instance();
  data.useHeartCnt = 1;
  ASSERT_TRUE(data._userData);
  if (data._userData->cardDeckId <= 0) data._userData->cardDeckId = 1;
  shell::Main::Instance()->StartSingleGame();
  ASSERT_TRUE(app.RunUntilScene("game", 20.0));
  ASSERT_TRUE(
      app.RunUntil([] { return DobonScene::Instance() && DobonScene::Instance()->isReady; }));
  app.StepSeconds(0.5);

  const std::int64_t transaction = data.gameTransactionId;
  ASSERT_NE(transaction, 0);
  const std::int64_t coinsBefore = data._userData->coin;
  const std::int32_t expBefore = data._userData->playerExp;
  auto cardLevels = [&] {
    return server->WithStore([&](game_server::Store& store) {
      auto row =
          store.db().Prepare("SELECT COALESCE(SUM(level), 0), COALESCE(SUM(exp), 0) FROM cards");
      return row.Step() ? row.Int64(0) * 100000 + row.Int64(1) : -1;
    });
  };
  const std::int64_t cardsBefore = cardLevels();
  // This match counts for a grand prix, so the third result screen follows.
  server->ForceGrandPrixNext();

  match_scene::TappingPlayer player(app.engine(), app.finger(), TestApp::kFrame);
  // Stopped at the end: the app's own frames then wait for the server's answers.
  const auto out = player.PlayToEnd(true, 1800, true);
  EXPECT_TRUE(out.sawEnd);
  EXPECT_GT(out.localActions, 0);
  EXPECT_GT(out.checks, 10);

  // The first result screen counts what the server granted and hands on when tapped.
  auto* first = ResultScreen<match_scene::Result1>(app, 30.0);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->result);
  EXPECT_EQ(data.gameTransactionId, 0) << "the report was answered";
  const std::int32_t coinGain = first->result->getCoin;
  const std::int32_t expGain = first->result->getPlayerRankExp;
  EXPECT_GT(coinGain, 0);
  EXPECT_GT(expGain, 0);
  EXPECT_FALSE(first->result->cardLevelUpInfoList.empty());
  ASSERT_TRUE(app.RunUntil([&] { return first->btn_next->Owner().ActiveInHierarchy(); }, 30.0));
  // The rank bar has counted to the rank the server now holds.
  EXPECT_EQ(first->rank, data._userData->playerRank);
  EXPECT_EQ(first->exp_cur, static_cast<float>(data._userData->playerExp));
  ASSERT_TRUE(TapWhenShown(app, first->btn_next, 1.0));

  // The second screen runs the deck's growth, with an evolution window for each card that
  // evolved and a reward window for each intimacy level; its OK, showing "next", leads to the
  // grand-prix screen, whose OK leaves for the menu.
  auto* second = ResultScreen<match_scene::Result2>(app, 10.0);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->hasGrandPrix);
  EXPECT_TRUE(second->element_carddeck.Get());
  int windows = 0;
  ASSERT_TRUE(app.RunUntil(
      [&] {
        if (auto* evolution = Shown<cards::CardEvolution>(app); evolution && evolution->changed) {
          windows += app.TapIn(evolution->Owner(), "ButtonOk") ? 1 : 0;
        } else if (auto* reward = Shown<match_scene::ResultItemGet>(app)) {
          windows += app.TapIn(reward->Owner(), "ButtonOk") ? 1 : 0;
        }
        return second->btn_ok && second->btn_ok->Owner().ActiveInHierarchy();
      },
      60.0));
  cards::CardDeckResult* deck = second->element_carddeck.Get()->cardDeckResult;
  ASSERT_NE(deck, nullptr);
  EXPECT_FALSE(deck->deckCards.empty()) << "the played deck's cards are shown with their growth";
  EXPECT_TRUE(deck->isFinish);
  ASSERT_TRUE(TapWhenShown(app, second->btn_ok, 1.0));
  auto* grandPrix = ResultScreen<match_scene::Result_gp>(app, 10.0);
  ASSERT_NE(grandPrix, nullptr);
  ASSERT_TRUE(TapWhenShown(app, grandPrix->buttonOk, 30.0));

  ASSERT_TRUE(app.RunUntilScene("menu", 20.0));
  const bool recorded = server->WithStore([&](game_server::Store& store) {
    auto row = store.db().Prepare("SELECT result FROM games WHERE transaction_id = ?");
    row.Bind(1, transaction);
    return row.Step() && !row.IsNull(0);
  });
  EXPECT_TRUE(recorded) << "the server holds the match's result record";
  EXPECT_EQ(data._userData->coin, coinsBefore + coinGain);
  EXPECT_NE(data._userData->playerExp, expBefore);
  EXPECT_NE(cardLevels(), cardsBefore) << "the deck's cards grew on the server";
  // The home page's header shows the new balance.
  ASSERT_TRUE(app.RunUntil(
      [&] {
        auto* header = Shown<ui::Common_header>(app);
        return header && header->txtCoin.Get() && header->txtRank.Get() &&
               header->txtCoin.Get()->GetText() == std::to_string(coinsBefore + coinGain) &&
               header->txtRank.Get()->GetText() == std::to_string(data._userData->playerRank);
      },
      10.0));
  EXPECT_EQ(app.ErrorsContaining("match scene"), 0);
  DobonScene::NextSeed().reset();
}

}  // namespace
}  // namespace dobon
