// Each answer a test can force on the server, as the app's client receives it.

#include <gtest/gtest.h>

#include "app/game_data.h"
#include "testing/game_server/client_fixture.h"

namespace dobon::testing {
namespace {

using Fault = game_server::GameServer::Fault;

class ForcedResultTest : public ClientAgainstServerTest {
 protected:
  void SetUp() override { SignUpAndLogIn(); }
  Outcome KeepAlive() {
    return Call([&](auto done) { return client_->TimeProc(done); });
  }
};

TEST_F(ForcedResultTest, CodeFourMovesTheClientToTheNewAddress) {
  const std::string moved = server_.Host() + "/moved/npn";
  server_->ForceNext(Fault::Redirect(moved));
  const Outcome redirected = KeepAlive();
  EXPECT_EQ(redirected.result, R::REDIRECT);
  EXPECT_EQ(client_->serverURL, moved);
  // The server serves the new address too, so the command goes through when sent again.
  EXPECT_EQ(KeepAlive().result, R::SUCCESS);
}

TEST_F(ForcedResultTest, FailureCodesReachTheCallerWithTheirFields) {
  struct Case {
    int code;
    const char* command;
  };
  for (const Case& c :
       {Case{5, "timeProc"}, Case{102, "login"}, Case{503, "login"}, Case{504, "login"}}) {
    SCOPED_TRACE(c.code);
    server_->ForceNext(Fault::ResultCode(c.code, c.command));
    const Outcome outcome = std::string_view(c.command) == "login" ? LogIn() : KeepAlive();
    EXPECT_EQ(outcome.result, R::API_FIALED);
    EXPECT_EQ(outcome.protocol->resultCode, c.code);
    EXPECT_EQ(outcome.protocol->nextSceneType, 3);
    if (c.code == 102) {
      EXPECT_EQ(outcome.protocol->newContractVerId, 1);
    } else {
      EXPECT_FALSE(outcome.protocol->dialogMsg.empty());
    }
    // The next try logs in: a forced answer does nothing on the server.
    ASSERT_EQ(LogIn().result, R::SUCCESS);
  }
}

TEST_F(ForcedResultTest, CodeThreeHundredTwoClearsTheUserState) {
  server_->ForceNext(Fault::ResultCode(302));
  EXPECT_EQ(KeepAlive().result, R::API_FIALED);
  EXPECT_EQ(app::GameData::Instance().userId, 0);
  EXPECT_FALSE(Client::isLogin());
}

TEST_F(ForcedResultTest, LateAndMissingAnswersTimeOut) {
  client_->TimeoutSec = 1;  // in frame time; the frames run faster than the wall clock
  server_->ForceNext(Fault::Late(std::chrono::milliseconds(3000)));
  EXPECT_EQ(KeepAlive().result, R::WWW_TIMEOUT);
  server_->ForceNext(Fault::Never());
  EXPECT_EQ(KeepAlive().result, R::WWW_TIMEOUT);
  // The late answer, when it comes, reaches no one; the next command is answered as usual
  // (with the usual time-out: a loaded machine may take longer than the short one).
  client_->TimeoutSec = Client::kDefaultTimeoutSec;
  EXPECT_EQ(KeepAlive().result, R::SUCCESS);
}

TEST_F(ForcedResultTest, AStartResentAfterALateAnswerIsTheSameMatch) {
  client_->TimeoutSec = 1;
  server_->ForceNext(Fault::Late(std::chrono::milliseconds(3000), "beginSingleGame"));
  EXPECT_EQ(
      Call([&](auto done) { return client_->BeginSingleGame(1, 0, 0, 1, false, done); }).result,
      R::WWW_TIMEOUT);
  client_->TimeoutSec = Client::kDefaultTimeoutSec;
  const Outcome resent =
      Call([&](auto done) { return client_->BeginSingleGame(1, 0, 0, 1, true, done); });
  ASSERT_EQ(resent.result, R::SUCCESS);
  // One match, paid for once.
  EXPECT_EQ(app::GameData::Instance()._userData->heart, 4);
  const std::int64_t games = server_->WithStore([](game_server::Store& store) {
    auto count = store.db().Prepare("SELECT COUNT(*) FROM games");
    count.Step();
    return count.Int64(0);
  });
  EXPECT_EQ(games, 1);
}

}  // namespace
}  // namespace dobon::testing
