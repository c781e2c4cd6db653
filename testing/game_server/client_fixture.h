#pragma once

// The app's real API client, on the curl backend with certificate checks, against the
// reference game server over loopback: a fixture for the server's end-to-end tests.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "match/auto_match.h"
#include "match/game.h"
#include "net/api/client.h"
#include "net/api/commands/account_protocols.h"
#include "net/api/commands/match_protocols.h"
#include "testing/engine_fixture.h"
#include "testing/test_config.h"
#include "testing/test_game_server.h"

namespace dobon::testing {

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

  // Starts a single-play match, plays it out with computer seats on the start answer, and
  // posts its outcome; gives the end's outcome.
  Outcome PlayOneMatch() {
    const Outcome begin =
        Call([&](auto done) { return client_->BeginSingleGame(1, 0, 0, 1, false, done); });
    EXPECT_EQ(begin.result, R::SUCCESS);
    if (begin.result != R::SUCCESS) return begin;
    const auto& start = static_cast<const api::beginSingleGame&>(*begin.protocol);
    match::Game& game = match::Game::Instance();
    EXPECT_TRUE(game.InitSinglePlay(start)) << "the server's deal is not a full deck";
    match::AutoMatch play(game, 7);
    EXPECT_TRUE(play.Run());

    api::endSingleGame::EndSingleGameParam report;
    for (int seat = 0; seat < 4; ++seat) {
      using S = match::LocalServer::PlayerState::STATE;
      const auto& state = play.server().State(seat);
      const int icon = state.state == S::AGARI          ? 1
                       : state.state == S::DOBON        ? 2
                       : state.state == S::DOBON_RETURN ? 3
                       : state.state == S::BURST        ? 4
                                                        : 0;
      report.AddSeatRanking(state.score, icon);
    }
    transactionId_ = start.gameTransactionId;
    return Call(
        [&](auto done) { return client_->EndSingleGame(transactionId_, false, &report, done); });
  }

  TempDataFolder data_;
  TestGameServer server_;
  std::int64_t transactionId_ = 0;
  Client* client_ = nullptr;
};

}  // namespace dobon::testing
