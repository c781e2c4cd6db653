// Requests a real server refuses: each gets an error and leaves the store as it was.

#include <gtest/gtest.h>

#include "testing/game_server/request_fixture.h"

namespace dobon::testing {
namespace {

using BadRequestTest = RequestTest;

// Each case breaks one thing in a request that is otherwise good, so the expected error can have
// only that cause. The store is compared before and after every post.
TEST_F(BadRequestTest, EachIsRefusedAndChangesNothing) {
  const Account player = SignUp("ひかり");
  const Account other = SignUp("そら");
  // One game is played to its end first, which makes its transaction a spent one. The same id then
  // serves as the replayed transaction and as another account's, and the id plus 1 as an unknown
  // one.
  const json::object started = Send("beginSingleGame", Begin(player));
  ASSERT_EQ(started.at("resultType").as_int64(), 0);
  const std::int64_t transaction = started.at("gameTransactionId").as_int64();
  ASSERT_EQ(Send("endSingleGame", End(player, transaction)).at("resultType").as_int64(), 0);

  // Mixed credentials: the player's id with a token, or a device key, that is valid but belongs to
  // the other account.
  Account stolen = player;
  stolen.token = other.token;
  Account wrongDevice = player;
  wrongDevice.deviceKey = other.deviceKey;
  json::object noToken = Common(player);
  noToken.erase("token");
  json::object noOsType = Common(player);
  noOsType.erase("osType");
  // The number is right but its type is text, so this must fail as a bad request. The request for
  // 3 hearts is well formed and must fail on the balance instead.
  json::object textHearts = Begin(player);
  textHearts["heartCnt"] = "1";
  json::object tooMany = Begin(player);
  tooMany["heartCnt"] = 3;
  server_->WithStore([&](game_server::Store& store) {
    // Fixes the balance at 2, so that asking for 3 is too many whatever a new account starts with
    // or the game above used up.
    store.SetUserValue(player.userId, "heart", 2);
    return 0;
  });
  json::object longName = Common(player);
  // The name has thirteen characters. The device name next to it is short, so that only the player
  // name can be refused.
  longName["playerName"] = "とても長い名前をつけてみた";
  longName["deviceName"] = "desk";
  json::object shortEnd = End(player, transaction);
  shortEnd["isRetry"] = true;
  shortEnd.erase("seatRankingList");

  // The defaults are those of a good request, so a row spells out the content type or the path
  // only when that is what it gets wrong.
  struct Case {
    const char* what;
    std::string command;
    std::string body;
    int status;          // the HTTP status
    int resultCode = 0;  // and, for 200, the result code
    std::string contentType = "application-novaparade/json";
    std::string path = "/npn";
  };
  // Faults in the cipher, the content type or the path show in the HTTP status. Once a command can
  // be read, the status is 200 and the refusal is in the body's result code.
  const Case cases[] = {
      {"wrong cipher", "timeProc", Encipher(Common(player), "AnotherPassPhrase0123456789ABCDEFG"),
       400},
      {"not cipher text", "timeProc", "{\"userId\":1}", 400},
      {"not a JSON object", "timeProc",
       *app::RijndaelCrypt(app::AppConfig::Current().passPhraseServer).Encrypt("[1,2]"), 400},
      {"wrong content type", "timeProc", Encipher(Common(player)), 415, 0, "application/json"},
      {"another base path", "timeProc", Encipher(Common(player)), 404, 0,
       "application-novaparade/json", "/other"},
      {"unknown command", "noSuchCommand", Encipher(Common(player)), 200,
       game_server::kUnknownCommand},
      {"another account's token", "timeProc", Encipher(Common(stolen)), 200,
       game_server::kBadSession},
      {"another account's device", "timeProc", Encipher(Common(wrongDevice)), 200,
       game_server::kBadSession},
      {"login on another's device", "login", Encipher(Common(wrongDevice)), 200,
       game_server::kBadSession},
      {"no token", "timeProc", Encipher(noToken), 200, game_server::kBadRequest},
      {"no common key", "timeProc", Encipher(noOsType), 200, game_server::kBadRequest},
      {"ill-typed key", "beginSingleGame", Encipher(textHearts), 200, game_server::kBadRequest},
      {"missing keys", "beginSingleGame", Encipher(Common(player)), 200, game_server::kBadRequest},
      {"more hearts than held", "beginSingleGame", Encipher(tooMany), 200, game_server::kNotEnough},
      {"replayed transaction", "endSingleGame", Encipher(End(player, transaction)), 200,
       game_server::kStaleTransaction},
      {"another account's transaction", "endSingleGame", Encipher(End(other, transaction)), 200,
       game_server::kStaleTransaction},
      {"unknown transaction", "endSingleGame", Encipher(End(player, transaction + 1)), 200,
       game_server::kStaleTransaction},
      {"name too long", "createUser", Encipher(longName), 200, game_server::kBadValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, so a change to the store is reported under the case that made it.
    const std::string before = Snapshot();
    const HttpsListener::Response response = Post(c.command, c.body, c.contentType, c.path);
    EXPECT_EQ(response.status, c.status);
    if (c.status == 200) {
      const json::object answer = Answer(response);
      // Type 2 marks a refusal, where the set-up above expects 0 for success. A refusal must not
      // carry player data either.
      EXPECT_EQ(answer.at("resultType").as_int64(), 2);
      EXPECT_EQ(answer.at("resultCode").as_int64(), c.resultCode);
      EXPECT_FALSE(answer.contains("userData"));
    }
    EXPECT_EQ(Snapshot(), before);
  }
  // These go straight to the handler, with no body. A command path refuses PUT as a method, while
  // GET looks for a file there and finds none.
  EXPECT_EQ(server_->Handle({"PUT", "/npn/timeProc.twl", "", "", ""}).status, 405);
  EXPECT_EQ(server_->Handle({"GET", "/npn/timeProc.twl", "", "", ""}).status, 404);
}

// The isRetry flag makes the difference: the same end sent without it is refused as stale in the
// test above, while with it the first result is given again.
TEST_F(BadRequestTest, AResentEndGetsTheSameRecordAndPaysOnce) {
  const Account player = SignUp("ひかり");
  const json::object started = Send("beginSingleGame", Begin(player));
  const std::int64_t transaction = started.at("gameTransactionId").as_int64();
  const json::object first = Send("endSingleGame", End(player, transaction));
  const std::string after = Snapshot();
  json::object resend = End(player, transaction);
  resend["isRetry"] = true;
  const json::object second = Send("endSingleGame", resend);
  EXPECT_EQ(second.at("getCoin"), first.at("getCoin"));
  EXPECT_EQ(second.at("userData").at("coin"), first.at("userData").at("coin"));
  // Equal snapshots show that the resend wrote nothing at all, which comparing the coins alone
  // would not.
  EXPECT_EQ(Snapshot(), after);
}

// Signing up puts both values to use before the snapshot is taken. The search then shows that
// neither appears in it as the client knows it.
TEST_F(BadRequestTest, TokensAndDeviceKeysAreNotStoredInTheClear) {
  const Account player = SignUp("ひかり");
  const std::string stored = Snapshot();
  EXPECT_EQ(stored.find(player.token), std::string::npos);
  EXPECT_EQ(stored.find(player.deviceKey), std::string::npos);
}

}  // namespace
}  // namespace dobon::testing
