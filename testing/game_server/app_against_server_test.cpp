// The whole app, built through its own start-up, against the reference game server: its API
// client reaches the server with the configured host and the server's CA trusted.

#include <gtest/gtest.h>

#include <optional>

#include "app/game_data.h"
#include "net/api/client.h"
#include "testing/app/test_app.h"
#include "testing/test_game_server.h"

namespace dobon::testing {
namespace {

TEST(AppAgainstServer, TheAppsClientGetsADeviceKeyFromTheServer) {
  TestGameServer server;
  TestApp app;
  app.UseGameServer(server);
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
  api::Client* client = api::Client::Instance();
  ASSERT_NE(client, nullptr);

  std::optional<api::RESULTTYPE> outcome;
  ASSERT_TRUE(client->CreateDeviceKey(
      [&](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>&) { outcome = result; }));
  ASSERT_TRUE(app.RunUntil([&] { return outcome.has_value(); }, 10.0));
  EXPECT_EQ(*outcome, api::RESULTTYPE::SUCCESS);
  EXPECT_EQ(app::GameData::Instance().deviceKey.size(), 32u);
}

}  // namespace
}  // namespace dobon::testing
