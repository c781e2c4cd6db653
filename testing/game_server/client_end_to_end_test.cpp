// The app's real API client, on the curl backend with certificate checks, against the
// reference game server over loopback.

#include <gtest/gtest.h>

#include <functional>

#include "match/game_result.h"
#include "net/api/commands/card_protocols.h"
#include "net/api/commands/home_protocols.h"
#include "testing/game_server/client_fixture.h"

namespace dobon::testing {
namespace {

// The checks read GameData and MasterData, which the client fills from the server's answers, so
// they cover the parsing as well as the server.
TEST_F(ClientAgainstServerTest, SignsUpLogsInAndFetchesEveryMasterGroup) {
  SignUpAndLogIn();
  app::GameData& data = app::GameData::Instance();
  EXPECT_TRUE(Client::isLogin());
  EXPECT_GT(data.userId, 100000000);
  EXPECT_EQ(data.encryptUserId.size(), 9u);
  ASSERT_TRUE(data._userData);
  EXPECT_EQ(data._userData->playerName, "テスト");
  // The coins of a new account; the payout check in the next test starts from this number.
  EXPECT_EQ(data._userData->coin, 1000);
  ASSERT_TRUE(data._userInfo);
  EXPECT_EQ(data._userInfo->userIdolCardDeckList->size(), 3u);

  const app::MasterData& master = app::MasterData::Instance();
  EXPECT_EQ(master.mstIdolCardList->size(), 30u);
  // As many versions as the server has tables: the lists returned for the separate groups have
  // added up to the full one.
  EXPECT_EQ(master.masterVerList().size(), server_->catalogue().tables().size());
  // The content address names this server as the client reached it.
  EXPECT_EQ(master.mstUrlList->GetAssetBundleUrl(), "https://" + server_.Host() + "/assets/");

  // With every table current, the next login names no group.
  const Outcome again = LogIn();
  ASSERT_EQ(again.result, R::SUCCESS);
  // If the answer had no list at all, the fallback with one group would make this check fail
  // instead of letting it pass.
  EXPECT_TRUE(std::static_pointer_cast<api::LoginProtocol>(again.protocol)
                  ->masterGroupIdList.value_or(std::vector<std::int32_t>{1})
                  .empty());
  EXPECT_EQ(Call([&](auto done) { return client_->TimeProc(done); }).result, R::SUCCESS);
}

// Follows one match through payment, a repeated end and a server restart. Each stage relies on the
// balance left by the one before it.
TEST_F(ClientAgainstServerTest, PlaysAMatchIsPaidAndKeepsItAcrossARestart) {
  SignUpAndLogIn();
  const Outcome end = PlayOneMatch();
  ASSERT_EQ(end.result, R::SUCCESS);
  match::GameResult result;
  result.ParseJson(end.protocol->joResult);
  app::GameData& data = app::GameData::Instance();
  EXPECT_EQ(data._userData->heart, 4);
  EXPECT_GT(result.getCoin, 0);
  // The balance is compared with what the result reports, so the test holds for any payout and
  // still fails when the two disagree.
  EXPECT_EQ(data._userData->coin, 1000 + result.getCoin);
  EXPECT_GT(result.getPlayerRankExp, 0);
  EXPECT_EQ(result.cardLevelUpInfoList.size(), 5u);
  ASSERT_EQ(data._userInfo->userGameRecordList->size(), 1u);
  EXPECT_EQ(data._userInfo->userGameRecordList->operator[](0)->playCnt, 1);

  // The same end posted again is a replay: refused, and nothing is paid twice.
  api::endSingleGame::EndSingleGameParam again;
  for (int i = 0; i < 4; ++i) again.AddSeatRanking(100, 0);
  const Outcome replay =
      Call([&](auto done) { return client_->EndSingleGame(transactionId_, false, &again, done); });
  // The client reports the refusal as a failed API call, and the server's own code is kept in the
  // protocol object.
  EXPECT_EQ(replay.result, R::API_FIALED);
  EXPECT_EQ(replay.protocol->resultCode, 1004);

  // Copied by value, because the next login writes into the same data object. A reference would
  // compare the new numbers with themselves.
  const std::int32_t coin = data._userData->coin;
  const std::int32_t exp = data._userData->playerExp;
  server_.Restart();
  // The login is what fetches the numbers again. Without it the checks below would read what the
  // client already held before the restart.
  ASSERT_EQ(LogIn().result, R::SUCCESS);
  EXPECT_EQ(data._userData->coin, coin);
  EXPECT_EQ(data._userData->playerExp, exp);
  EXPECT_EQ(data._userData->heart, 4);
  EXPECT_EQ(data._userInfo->userGameRecordList->operator[](0)->playCnt, 1);
}

TEST_F(ClientAgainstServerTest, TheScreensCommandsParseInTheClient) {
  SignUpAndLogIn();
  const Outcome box = Call([&](auto done) { return client_->GetPresentBoxInfo(0, done); });
  ASSERT_EQ(box.result, R::SUCCESS);
  const auto& presents =
      *static_cast<const api::getPresentBoxInfo&>(*box.protocol).userPresentBoxList;
  // Stops the test unless there is exactly one present, since the next line takes the first and
  // its number is needed to receive it.
  ASSERT_EQ(presents.size(), 1u);
  const std::int64_t seq = presents[0]->presentSeq;

  struct Case {
    const char* what;
    std::function<bool(Client::OnResultDelegate)> send;
  };
  // The rows run in this order on one account, so each works on the state left by those before it,
  // and the checks at the end see the sum of them all.
  const Case cases[] = {
      {"receivePresentBox", [&](auto done) { return client_->ReceivePresentBox(1, 1, seq, done); }},
      {"getMstNotice", [&](auto done) { return client_->GetMstNotice(done); }},
      {"getMstEventNotice", [&](auto done) { return client_->GetMstEventNotice(1, done); }},
      {"getGachaInfo", [&](auto done) { return client_->GetGachaInfo(0, done); }},
      {"gacha", [&](auto done) { return client_->Gacha(11, 0, done); }},
      {"changeName", [&](auto done) { return client_->ChangeName("あかね", done); }},
      {"changeSyogo", [&](auto done) { return client_->ChangeSyogo(1, done); }},
      {"selectOshiMember", [&](auto done) { return client_->SelectOshiMember(4, done); }},
      {"resetNewFlg", [&](auto done) { return client_->ResetNewFlg("2|4", "0|0", done); }},
      {"getGameRecordHistory", [&](auto done) { return client_->GetGameRecordHistory(done); }},
      {"playVideo", [&](auto done) { return client_->PlayVideo(20, done); }},
      {"registerReview", [&](auto done) { return client_->RegisterReview(true, done); }},
  };
  // A failed command does not end the loop, so one run reports each command that fails, by name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Call(c.send).result, R::SUCCESS);
  }
  // Success alone would not show that a command did anything, so the state left behind is checked
  // too. The 1500 coins are the 1000 of a new account plus a net gain of 500 over the whole list.
  const app::GameData& data = app::GameData::Instance();
  EXPECT_EQ(data._userData->playerName, "あかね");
  EXPECT_EQ(data._userData->memberId, 4);
  EXPECT_EQ(data._userData->coin, 1500);
  EXPECT_EQ(data._userData->heart, 6);
  EXPECT_TRUE(data._userData->isEndTutorialGacha);
}

}  // namespace
}  // namespace dobon::testing
