// A single-play match against the reference game server: the app, built through its own
// start-up, logs a new player in, starts a match from the server's deal, plays it in the match
// scene by taps and returns to the menu scene.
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
#include "testing/test_game_server.h"

namespace dobon {
namespace {

using match_scene::DobonScene;
using testing::TestApp;

TEST(MatchAgainstServer, ANewPlayersSinglePlayMatchFromTheServersDealToTheMenu) {
  testing::TestGameServer server;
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

  match_scene::TappingPlayer player(app.engine(), app.finger(), TestApp::kFrame);
  const auto out = player.PlayToEnd(true, 1800);
  EXPECT_TRUE(out.sawEnd);
  EXPECT_GT(out.localActions, 0);
  EXPECT_GT(out.checks, 10);
  ASSERT_TRUE(app.RunUntilScene("menu", 20.0));
  EXPECT_EQ(app.ErrorsContaining("match scene"), 0);
  DobonScene::NextSeed().reset();
}

}  // namespace
}  // namespace dobon
