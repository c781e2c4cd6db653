#pragma once

// Test support: a new player at home on the reference game server, made the short way.

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "app/game_data.h"
#include "content/down_load_bundle_manager.h"
#include "net/api/client.h"
#include "shell/title_scene.h"
#include "testing/app/test_app.h"
#include "testing/test_game_server.h"

namespace dobon::testing {

// Starts the app against the server (before Start: its environment as the test set it), makes a
// new player through the client's commands with a favourite member and the first gacha behind
// it, logs in, takes every master table, runs the title's asset update (after which the bundles
// of the server's version list load on demand) and shows the home page. Fails the test
// (fatally) on a refused command or a failed update.
inline void StartNewPlayerAtHome(TestApp& app, TestGameServer& server) {
  using R = api::RESULTTYPE;
  app.UseGameServer(server);
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.RunUntilScene("menu", 15.0));
  api::Client& client = *api::Client::Instance();
  ASSERT_EQ(app.RunCommand([&](auto cb) { return client.CreateDeviceKey(cb); }), R::SUCCESS);
  ASSERT_EQ(app.RunCommand([&](auto cb) { return client.CreateUser("player", cb); }), R::SUCCESS);
  int error = 0;
  ASSERT_EQ(app.RunCommand([&](auto cb) { return client.Login(error, cb); }), R::SUCCESS);
  std::set<int> groups;
  for (const auto& table : server->catalogue().tables()) groups.insert(table.group);
  for (int group : groups) {
    ASSERT_EQ(app.RunCommand([&](auto cb) { return client.GetMasterData(group, {}, cb); }),
              R::SUCCESS);
  }
  ASSERT_EQ(app.RunCommand([&](auto cb) { return client.SelectOshiMember(1, cb); }), R::SUCCESS);
  server->WithStore([](game_server::Store& store) {
    store.SetUserValue(app::GameData::Instance().userId, "end_tutorial_gacha", 1);
    return 0;
  });
  auto* update = app.Get<content::DownLoadBundleManager>("Canvas/TitleScene/Title");
  ASSERT_NE(update, nullptr);
  std::optional<bool> updated;
  ASSERT_TRUE(update->DownLoadAssetBundle([&](bool ok) { updated = ok; }));
  ASSERT_TRUE(app.RunUntil([&] { return updated.has_value(); }, 30.0));
  ASSERT_TRUE(*updated);
  app::GameData::Instance().Save();
  shell::TitleScene::Instance()->ShowHome();
  app.StepFrames(2);
}

}  // namespace dobon::testing
