// The app's real API client, on the curl backend with certificate checks, against the
// reference game server over loopback.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "net/api/client.h"
#include "net/api/commands/account_protocols.h"
#include "testing/engine_fixture.h"
#include "testing/test_config.h"
#include "testing/test_game_server.h"

namespace dobon::testing {
namespace {

using api::Client;
using api::Protocol;
using R = api::RESULTTYPE;

class ClientAgainstServerTest : public EngineFixture {
 protected:
  struct Outcome {
    R result = R::WWW_FAILED;
    std::shared_ptr<Protocol> protocol;
  };

  ClientAgainstServerTest() {
    server_.UseAsGameServer();
    app::GameData::Instance().Clear();
    app::MasterData::Instance().Clear();
    client_ = engine.CreateObject("Client")->AddComponent<Client>();
  }

  // Queues one command with `send` (given the callback) and steps frames, with real time
  // passing, until its outcome arrives.
  template <class Send>
  Outcome Call(Send&& send) {
    std::optional<Outcome> outcome;
    const bool queued = send([&](R result, const std::shared_ptr<Protocol>& protocol) {
      outcome = Outcome{result, protocol};
    });
    EXPECT_TRUE(queued);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (queued && !outcome && std::chrono::steady_clock::now() < deadline) {
      StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(outcome.has_value()) << "no outcome";
    return outcome.value_or(Outcome{});
  }

  Outcome LogIn() {
    return Call([&](auto done) {
      int error = 0;
      return client_->Login(error, done);
    });
  }

  // Creates an account and logs it in, downloading every master group the login names.
  void SignUpAndLogIn() {
    ASSERT_EQ(Call([&](auto done) { return client_->CreateDeviceKey(done); }).result, R::SUCCESS);
    ASSERT_EQ(Call([&](auto done) { return client_->CreateUser("テスト", done); }).result,
              R::SUCCESS);
    const Outcome login = LogIn();
    ASSERT_EQ(login.result, R::SUCCESS);
    const auto& groups =
        std::static_pointer_cast<api::LoginProtocol>(login.protocol)->masterGroupIdList;
    ASSERT_TRUE(groups.has_value());
    for (std::int32_t group : *groups) {
      ASSERT_EQ(Call([&](auto done) { return client_->GetMasterData(group, {}, done); }).result,
                R::SUCCESS);
    }
  }

  TempDataFolder data_;
  TestGameServer server_;
  Client* client_ = nullptr;
};

TEST_F(ClientAgainstServerTest, SignsUpLogsInAndFetchesEveryMasterGroup) {
  SignUpAndLogIn();
  app::GameData& data = app::GameData::Instance();
  EXPECT_TRUE(Client::isLogin());
  EXPECT_GT(data.userId, 100000000);
  EXPECT_EQ(data.encryptUserId.size(), 9u);
  ASSERT_TRUE(data._userData);
  EXPECT_EQ(data._userData->playerName, "テスト");
  EXPECT_EQ(data._userData->coin, 1000);
  ASSERT_TRUE(data._userInfo);
  EXPECT_EQ(data._userInfo->userIdolCardDeckList->size(), 3u);

  const app::MasterData& master = app::MasterData::Instance();
  EXPECT_EQ(master.mstIdolCardList->size(), 30u);
  EXPECT_EQ(master.masterVerList().size(), server_->catalogue().tables().size());

  // With every table current, the next login names no group.
  const Outcome again = LogIn();
  ASSERT_EQ(again.result, R::SUCCESS);
  EXPECT_TRUE(std::static_pointer_cast<api::LoginProtocol>(again.protocol)
                  ->masterGroupIdList.value_or(std::vector<std::int32_t>{1})
                  .empty());
  EXPECT_EQ(Call([&](auto done) { return client_->TimeProc(done); }).result, R::SUCCESS);
}

TEST_F(ClientAgainstServerTest, ARestartedServerKnowsThePlayer) {
  SignUpAndLogIn();
  const std::int32_t userId = app::GameData::Instance().userId;
  server_.Restart();

  const Outcome login = LogIn();
  ASSERT_EQ(login.result, R::SUCCESS);
  app::GameData& data = app::GameData::Instance();
  EXPECT_EQ(data.userId, userId);
  EXPECT_EQ(data._userData->playerName, "テスト");
  EXPECT_EQ(data._userData->coin, 1000);
}

}  // namespace
}  // namespace dobon::testing
