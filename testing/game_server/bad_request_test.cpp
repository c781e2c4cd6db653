// Requests a real server refuses: each gets an error and leaves the store as it was.

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <string>

#include "app/app_config.h"
#include "app/rijndael_crypt.h"
#include "testing/game_server/command.h"
#include "testing/test_game_server.h"

namespace dobon::testing {
namespace {

namespace json = boost::json;
using game_server::HttpsListener;

class BadRequestTest : public ::testing::Test {
 protected:
  struct Account {
    std::int64_t userId = 0;
    std::string deviceKey;
    std::string token;
  };

  static std::string Encipher(
      const json::object& request,
      const std::string& phrase = app::AppConfig::Current().passPhraseServer) {
    return *app::RijndaelCrypt(phrase).Encrypt(json::serialize(request));
  }

  HttpsListener::Response Post(std::string_view command, std::string body,
                               std::string contentType = "application-novaparade/json",
                               std::string path = "/npn") {
    return server_->Handle(
        {"POST", path + "/" + std::string(command) + ".twl", contentType, std::move(body)});
  }

  // The deciphered answer of a request; an empty object when there is none.
  json::object Answer(const HttpsListener::Response& response) {
    if (response.status != 200) return {};
    auto text =
        app::RijndaelCrypt(app::AppConfig::Current().passPhraseServer).Decrypt(response.body);
    return text ? json::parse(*text).as_object() : json::object{};
  }

  static json::object Common(const Account& account) {
    return {{"userId", account.userId},
            {"encryptUserId", ""},
            {"deviceKey", account.deviceKey},
            {"token", account.token},
            {"appVer", "1.0.0"},
            {"osType", 2},
            {"osVer", "test"},
            {"masterVerList", json::array()}};
  }

  json::object Send(std::string_view command, json::object request) {
    return Answer(Post(command, Encipher(request)));
  }

  Account SignUp(std::string_view name) {
    Account account;
    json::object key = Common(account);
    key["clientDeviceKey"] = "machine";
    account.deviceKey = std::string(Send("createDeviceKey", key).at("deviceKey").as_string());
    json::object user = Common(account);
    user["deviceName"] = "desk";
    user["playerName"] = name;
    account.userId = Send("createUser", user).at("userId").as_int64();
    json::object login = Common(account);
    login["contractVerId"] = 1;
    login["clientDeviceKey"] = "machine";
    account.token = std::string(Send("login", login).at("token").as_string());
    return account;
  }

  json::object Begin(const Account& account) {
    json::object request = Common(account);
    for (const char* key : {"coinUpTicketId", "cardExpUpTicketId", "tsumikomiId", "seatIndex"}) {
      request[key] = 0;
    }
    request["heartCnt"] = 1;
    request["cardDeckId"] = 1;
    request["isRetry"] = false;
    request["issuiryoku"] = 0;
    return request;
  }

  static json::object End(const Account& account, std::int64_t transactionId) {
    json::object request = Common(account);
    request["gameTransactionId"] = transactionId;
    request["isRetry"] = false;
    json::array seats;
    for (int i = 0; i < 4; ++i)
      seats.push_back(json::object{{"score", 100 * i}, {"resultIconType", 0}});
    request["seatRankingList"] = std::move(seats);
    for (const char* key : {"skipCnt", "reverseCnt", "eightCnt", "draw2Cnt", "draw3Cnt"}) {
      request[key] = 0;
    }
    request["consumeCyalumeList"] = json::array();
    return request;
  }

  // Every row of every table, as text.
  std::string Snapshot() {
    return server_->WithStore([](game_server::Store& store) {
      std::string text;
      auto tables =
          store.db().Prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
      while (tables.Step()) {
        const std::string table = tables.Text(0);
        auto columns = store.db().Prepare("SELECT COUNT(*) FROM pragma_table_info(?)");
        columns.Bind(1, table);
        columns.Step();
        const int count = columns.Int(0);
        auto rows = store.db().Prepare("SELECT * FROM \"" + table + "\" ORDER BY rowid");
        text += table + ":\n";
        while (rows.Step()) {
          for (int i = 0; i < count; ++i) text += rows.Text(i) + "|";
          text += "\n";
        }
      }
      return text;
    });
  }

  TestGameServer server_;
};

TEST_F(BadRequestTest, EachIsRefusedAndChangesNothing) {
  const Account player = SignUp("ひかり");
  const Account other = SignUp("そら");
  const json::object started = Send("beginSingleGame", Begin(player));
  ASSERT_EQ(started.at("resultType").as_int64(), 0);
  const std::int64_t transaction = started.at("gameTransactionId").as_int64();
  ASSERT_EQ(Send("endSingleGame", End(player, transaction)).at("resultType").as_int64(), 0);

  Account stolen = player;
  stolen.token = other.token;
  Account wrongDevice = player;
  wrongDevice.deviceKey = other.deviceKey;
  json::object noToken = Common(player);
  noToken.erase("token");
  json::object noOsType = Common(player);
  noOsType.erase("osType");
  json::object textHearts = Begin(player);
  textHearts["heartCnt"] = "1";
  json::object tooMany = Begin(player);
  tooMany["heartCnt"] = 3;
  server_->WithStore([&](game_server::Store& store) {
    store.SetUserValue(player.userId, "heart", 2);
    return 0;
  });
  json::object longName = Common(player);
  longName["playerName"] = "とても長い名前をつけてみた";
  longName["deviceName"] = "desk";
  json::object shortEnd = End(player, transaction);
  shortEnd["isRetry"] = true;
  shortEnd.erase("seatRankingList");

  struct Case {
    const char* what;
    std::string command;
    std::string body;
    int status;          // the HTTP status
    int resultCode = 0;  // and, for 200, the result code
    std::string contentType = "application-novaparade/json";
    std::string path = "/npn";
  };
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
    const std::string before = Snapshot();
    const HttpsListener::Response response = Post(c.command, c.body, c.contentType, c.path);
    EXPECT_EQ(response.status, c.status);
    if (c.status == 200) {
      const json::object answer = Answer(response);
      EXPECT_EQ(answer.at("resultType").as_int64(), 2);
      EXPECT_EQ(answer.at("resultCode").as_int64(), c.resultCode);
      EXPECT_FALSE(answer.contains("userData"));
    }
    EXPECT_EQ(Snapshot(), before);
  }
  EXPECT_EQ(server_->Handle({"GET", "/npn/timeProc.twl", "", ""}).status, 405);
}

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
  EXPECT_EQ(Snapshot(), after);
}

TEST_F(BadRequestTest, TokensAndDeviceKeysAreNotStoredInTheClear) {
  const Account player = SignUp("ひかり");
  const std::string stored = Snapshot();
  EXPECT_EQ(stored.find(player.token), std::string::npos);
  EXPECT_EQ(stored.find(player.deviceKey), std::string::npos);
}

}  // namespace
}  // namespace dobon::testing
