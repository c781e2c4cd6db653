// A single-play match against the reference game server: the app, built through its own
// start-up, logs a new player in, starts a match from the server's deal, plays it in the match
// scene by taps, reports its end to the server and returns to the menu scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/game_data.h"
#include "engine/toggle.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/match_player_test_support.h"
#include "net/api/client.h"
#include "shell/main.h"
#include "testing/app/test_app.h"
#include "testing/game_server/store.h"
#include "testing/test_game_server.h"

namespace dobon {
namespace {

using match_scene::DobonScene;
using testing::TestApp;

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
  match_scene::TappingPlayer player(app.engine(), app.finger(), TestApp::kFrame);
  const auto out = player.PlayUntilEnd(true, 1800);
  EXPECT_TRUE(out.sawEnd);
  EXPECT_GT(out.localActions, 0);
  EXPECT_GT(out.checks, 10);
  ASSERT_TRUE(app.RunUntilScene("menu", 20.0));
  EXPECT_EQ(data.gameTransactionId, 0) << "the report was answered";
  const bool recorded = server->WithStore([&](game_server::Store& store) {
    auto row = store.db().Prepare("SELECT result FROM games WHERE transaction_id = ?");
    row.Bind(1, transaction);
    return row.Step() && !row.IsNull(0);
  });
  EXPECT_TRUE(recorded) << "the server holds the match's result record";
  EXPECT_EQ(app.ErrorsContaining("match scene"), 0);
  DobonScene::NextSeed().reset();
}

}  // namespace
}  // namespace dobon
