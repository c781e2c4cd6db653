/*
 * Drives the server in process: a JSON request is enciphered, passed straight to the server's
 * handler, and the answer deciphered back to JSON. SignUp has to come first for requests that need
 * an account, since it yields the user id, device key and token that the common keys carry. Begin
 * and End only build request bodies, which a test can alter before sending. Snapshot turns the
 * whole database into text, so comparing one taken before a request with one taken after shows
 * whether anything stored has changed.
 */
#pragma once

// Requests to the reference game server built by hand and handed to it as its listener does:
// for tests of what the server accepts, refuses and stores.

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <string>

#include "app/app_config.h"
#include "app/rijndael_crypt.h"
#include "testing/game_server/command.h"
#include "testing/test_game_server.h"

namespace dobon::testing {

namespace json = boost::json;
using game_server::HttpsListener;

class RequestTest : public ::testing::Test {
 protected:
  // Starts out empty and is filled by SignUp step by step; a default one serves for requests made
  // before the account exists.
  struct Account {
    std::int64_t userId = 0;
    std::string deviceKey;
    std::string token;
  };

  // The phrase defaults to the current server phrase, looked up at each call. A test can pass
  // another one to send a body enciphered differently from what Answer expects.
  static std::string Encipher(
      const json::object& request,
      const std::string& phrase = app::AppConfig::Current().passPhraseServer) {
    return *app::RijndaelCrypt(phrase).Encrypt(json::serialize(request));
  }

  HttpsListener::Response Post(std::string_view command, std::string body,
                               std::string contentType = "application-novaparade/json",
                               std::string path = "/npn") {
    // With the default path, "login" goes to /npn/login.twl. The body is sent as given, so a test
    // can also post text that was never enciphered.
    return server_->Handle(
        {"POST", path + "/" + std::string(command) + ".twl", contentType, std::move(body), ""});
  }

  // The deciphered answer of a request; an empty object when there is none.
  json::object Answer(const HttpsListener::Response& response) {
    // A refused request and an undecipherable body both give an empty object, so a test that must
    // tell them apart has to look at the response status. Deciphered text that is not a JSON
    // object throws.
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
  // `command` from `account` with the common keys and `keys`.
  json::object Send(std::string_view command, const Account& account, json::object keys) {
    json::object request = Common(account);
    // These keys are written over the common ones, so a test can replace a single value, such as
    // the token, and leave the rest valid.
    for (auto& [key, value] : keys) request[key] = std::move(value);
    return Send(command, std::move(request));
  }

  Account SignUp(std::string_view name) {
    Account account;
    json::object key = Common(account);
    key["clientDeviceKey"] = "machine";
    // Each answer supplies a field that the next Common call sends, so the order is device key,
    // user, login. at() throws when the key is missing, which ends the test at the step that
    // failed.
    account.deviceKey = std::string(Send("createDeviceKey", key).at("deviceKey").as_string());
    json::object user = Common(account);
    user["deviceName"] = "desk";
    user["playerName"] = name;
    account.userId = Send("createUser", user).at("userId").as_int64();
    json::object login = Common(account);
    login["contractVerId"] = 1;
    // The same text as in the createDeviceKey request, so both name one client device.
    login["clientDeviceKey"] = "machine";
    account.token = std::string(Send("login", login).at("token").as_string());
    return account;
  }

  // A plain stake of one heart and deck 1, with no tickets.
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
    // Seats 0 to 3 score 0, 100, 200 and 300, so no two seats tie.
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
        // Every column in order: some tables have no rowid.
        std::string order;
        // Three columns give "1, 2, 3". Sorting by all columns makes the text independent of the
        // order in which rows were inserted.
        for (int i = 1; i <= count; ++i) order += (i > 1 ? ", " : "") + std::to_string(i);
        auto rows = store.db().Prepare("SELECT * FROM \"" + table + "\" ORDER BY " + order);
        text += table + ":\n";
        while (rows.Step()) {
          for (int i = 0; i < count; ++i) text += rows.Text(i) + "|";
          text += "\n";
        }
      }
      return text;
    });
  }

  // GoogleTest builds a new fixture object for each test, so each one has its own server object.
  TestGameServer server_;
};

}  // namespace dobon::testing
