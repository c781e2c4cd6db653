#pragma once

// Test support: a new player at home on the reference game server, made the short way.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/game_data.h"
#include "content/down_load_bundle_manager.h"
#include "net/api/client.h"
#include "shell/title_scene.h"
#include "testing/app/test_app.h"
#include "testing/test_game_server.h"

namespace dobon::testing {

// Starts the app against the server (before Start: its environment as the test set it), makes a
// new player called `name` through the client's commands with a favourite member and the first
// gacha behind it, logs in, takes every master table, runs the title's asset update (after
// which the bundles of the server's version list load on demand) and shows the home page.
// Empty when all went well, else what failed (for tools that are not tests).
inline std::string MakeNewPlayerAtHome(TestApp& app, TestGameServer& server,
                                       std::string_view name = "player") {
  using R = api::RESULTTYPE;
  app.UseGameServer(server);
  if (!app.Start()) return "the app did not start";
  if (!app.RunUntilScene("menu", 15.0)) return "the menu scene did not open";
  api::Client& client = *api::Client::Instance();
  int error = 0;
  if (app.RunCommand([&](auto cb) { return client.CreateDeviceKey(cb); }) != R::SUCCESS ||
      app.RunCommand([&](auto cb) { return client.CreateUser(name, cb); }) != R::SUCCESS ||
      app.RunCommand([&](auto cb) { return client.Login(error, cb); }) != R::SUCCESS)
    return "the new player could not log in";
  std::set<int> groups;
  for (const auto& table : server->catalogue().tables()) groups.insert(table.group);
  for (int group : groups) {
    if (app.RunCommand([&](auto cb) { return client.GetMasterData(group, {}, cb); }) != R::SUCCESS)
      return "master table group " + std::to_string(group) + " was refused";
  }
  if (app.RunCommand([&](auto cb) { return client.SelectOshiMember(1, cb); }) != R::SUCCESS)
    return "the favourite member was refused";
  server->WithStore([](game_server::Store& store) {
    store.SetUserValue(app::GameData::Instance().userId, "end_tutorial_gacha", 1);
    return 0;
  });
  auto* update = app.Get<content::DownLoadBundleManager>("Canvas/TitleScene/Title");
  if (update == nullptr) return "the title has no asset update";
  std::optional<bool> updated;
  if (!update->DownLoadAssetBundle([&](bool ok) { updated = ok; }) ||
      !app.RunUntil([&] { return updated.has_value(); }, 30.0) || !*updated)
    return "the asset update failed";
  app::GameData::Instance().Save();
  shell::TitleScene::Instance()->ShowHome();
  app.StepFrames(2);
  return {};
}

// The same for a test: a failure fails the test (fatally).
inline void StartNewPlayerAtHome(TestApp& app, TestGameServer& server) {
  ASSERT_EQ(MakeNewPlayerAtHome(app, server), "");
}

}  // namespace dobon::testing
