/*
 * Runs Client's match commands against canned answers and checks both directions: the keys a
 * request sends, and what the command object or the user state holds afterwards. Ok builds the
 * answer text, Answer registers it for a command, SendPlain or a case's lambda sends, and Run
 * yields the outcome. Describe turns the command into JSON text, so a table row can state the
 * expected fields as one string. Further tests cover calls without a login and a start answer
 * handed on to match::Game.
 */
#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_data.h"
#include "app/user_data.h"
#include "match/game.h"
#include "match/game_result.h"
#include "net/api/commands/command_test_fixture.h"
#include "net/api/commands/match_protocols.h"

namespace dobon::testing {
namespace {

namespace json = boost::json;
using api::beginSingleGame;
using api::endSingleGame;
using api::getMultiServerInfo;
using api::MultiOpenInfoProtocol;
using Param = endSingleGame::EndSingleGameParam;

// Four seats: the local one in full, one with a name only, two with their id only.
constexpr const char* kSeats =
    R"([{"playerId":0,"cardId":5001,"iconId":3,"iconLv":2,"syogoId":7,"syogoCnt":1,)"
    R"("playerRank":20,"userType":1000,"playerName":"me","issuiRyoku":1234,)"
    R"("supportGoodsList":[{"goodsId":31},{"goodsId":32}],"deck":"101|102"},)"
    R"({"playerId":11,"playerName":"cpu"},{"playerId":12},{"playerId":13}])";

// A successful answer with the given members.
std::string Ok(std::string_view members) {
  // The comma appears only when there are members, so Ok("") gives {"resultCode":0} and stays
  // valid JSON.
  return "{\"resultCode\":0" + std::string(members.empty() ? "" : ",") + std::string(members) + "}";
}
// Adds a "seatList" after the members. The seats are raw JSON and need not be a list: Ok("",
// "null") gives {"resultCode":0,"seatList":null}.
std::string Ok(std::string_view members, std::string_view seats) {
  return Ok(std::string(members) + (members.empty() ? "" : ",") +
            "\"seatList\":" + std::string(seats));
}

// to_chars without a precision writes the shortest text that reads back as the same float, so
// 123.4f becomes "123.4" and not the long digits of its double value. That keeps the expected
// strings exact, and 32 characters are enough for any float.
std::string Shortest(float value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof(text), value);
  return std::string(text, end);
}

// What a command object holds after its answer, as JSON text. A seat is
// [playerId, cardId, iconId, iconLv, syogoId, syogoCnt, playerRank, userType, playerName,
//  issuiRyoku (shortest text), supportGoodsList, deck].
std::string Describe(const api::Protocol& protocol) {
  // Boost.JSON objects keep insertion order and serialize in it, so the order of the members below
  // is part of the expected strings. Changing it breaks the comparisons even when the values are
  // right.
  json::object out;
  if (const auto* start = dynamic_cast<const beginSingleGame*>(&protocol)) {
    out = {{"gameTransactionId", start->gameTransactionId},
           {"timeBonusFlg", start->timeBonusFlg},
           {"guideMemberId", start->guideMemberId},
           {"startPlayerIndex", start->startPlayerIndex},
           {"yamaCardIds", start->yamaCardIds}};
    json::array seats;
    for (const auto& m : start->memberInfoList) {
      json::array goods(m.supportGoodsList.begin(), m.supportGoodsList.end());
      // The answer gives issuiRyoku in tenths: 1234 in kSeats shows up here as "123.4". It is
      // stored as text so that the comparison does not depend on how a double is printed.
      seats.push_back(json::array{m.playerId, m.cardId, m.iconId, m.iconLv, m.syogoId, m.syogoCnt,
                                  m.playerRank, m.userType, m.playerName, Shortest(m.issuiRyoku),
                                  goods, m.deck});
    }
    out["seats"] = std::move(seats);
  } else if (const auto* server = dynamic_cast<const getMultiServerInfo*>(&protocol)) {
    out = {{"multiServerIp", server->multiServerIp},
           {"multiServerPort", server->multiServerPort},
           {"authKey", server->authKey},
           {"isPlaying", server->isPlaying}};
  } else if (const auto* open = dynamic_cast<const MultiOpenInfoProtocol*>(&protocol)) {
    // Keeps a missing list apart from an empty one: a null pointer stays null in the text, while a
    // list without entries would give [].
    json::value banners;  // null: no list
    if (open->mstBannerModeSelectList) {
      json::array ids;
      for (const auto& banner : *open->mstBannerModeSelectList) ids.push_back(banner->bannerId);
      banners = std::move(ids);
    }
    out = {{"openEventType", open->openEventType},
           {"heartBetCnt", open->heartBetCnt},
           {"isCheckUseGbtItem", open->isCheckUseGbtItem},
           {"isOpen", open->isOpen},
           {"description", open->description},
           {"banners", banners},
           {"multiServerIp", open->multiServerIp},
           {"multiServerPort", open->multiServerPort},
           {"authKey", open->authKey},
           {"isPlaying", open->isPlaying}};
  } else if (dynamic_cast<const endSingleGame*>(&protocol) != nullptr) {
    // The caller reads the result record from the whole answer.
    match::GameResult result;
    // endSingleGame has no fields compared here; joResult holds the whole answer, and the record
    // is parsed from that just as a caller would do it.
    result.ParseJson(protocol.joResult);
    out = {{"resultIndex", json::array(result.resultIndex.begin(), result.resultIndex.end())},
           {"score", json::array(result.score.begin(), result.score.end())}};
  } else {
    // What is left is useHeartItem, whose effect is in the shared user state and not in the
    // command object. The values therefore depend on what the state held before the answer.
    const app::userData& user = *app::GameData::Instance()._userData;
    out = {{"heart", user.heart}, {"heartItemCnt", user.heartItemCnt}};
  }
  return json::serialize(out);
}

// Adds to the common command fixture a known heart state and a way to send a match command by its
// name.
class MatchCommandTest : public CommandTest {
 protected:
  // GameData is a singleton that outlives a single test, so the two counters Describe reads are
  // set to zero before each one.
  MatchCommandTest() {
    app::GameData::Instance()._userData->heart = 0;
    app::GameData::Instance()._userData->heartItemCnt = 0;
  }

  // Sends the command `page` with plain arguments.
  bool SendPlain(std::string_view page) {
    // The arguments are just valid fillers for tests that look at the answer or the login check
    // and not at the request; endSingleGame goes out without a report.
    if (page == "beginSingleGame") return client_->BeginSingleGame(1, 0, 0, 1, false, Record());
    if (page == "endSingleGame") return client_->EndSingleGame(5, false, nullptr, Record());
    if (page == "getMultiServerInfo") return client_->GetMultiServerInfo(1, Record());
    if (page == "getMultiOpenInfo") return client_->GetMultiOpenInfo(Record());
    if (page == "useGbtItem") return client_->UseGbtItem(Record());
    if (page == "useHeartItem") return client_->UseHeartItem(Record());
    // The returned false alone would pass for a refused send in the login test, so a mistyped name
    // is reported as a failure of its own.
    ADD_FAILURE() << "unknown command " << page;
    return false;
  }
};

// The names must match the branches of SendPlain; a command added there needs an entry here to be
// covered by the login test.
constexpr std::string_view kCommands[] = {"beginSingleGame",  "endSingleGame", "getMultiServerInfo",
                                          "getMultiOpenInfo", "useGbtItem",    "useHeartItem"};

// Each row sends one command and compares the keys it adds after the common ones, as exact text,
// so order and number format count too.
TEST_F(MatchCommandTest, RequestsCarryTheirKeysInOrder) {
  struct Case {
    const char* name;
    const char* page;
    std::function<bool(Client&, Client::OnResultDelegate)> send;
    const char* ownKeys;
  };
  const std::vector<Case> cases = {
      {"single start takes the deck's support total", "beginSingleGame",
       [](Client& c, auto done) {
         // The support total is no argument of the call: the command takes it from GameData and
         // sends it as "issuiryoku". The value 9876 is set just before the send so that it can be
         // recognised in the request.
         app::GameData::Instance().totalPctg = 9876;
         return c.BeginSingleGame(1, 21, 22, 3, true, std::move(done));
       },
       R"({"heartCnt":1,"coinUpTicketId":21,"cardExpUpTicketId":22,"cardDeckId":3,)"
       R"("isRetry":true,"issuiryoku":9876,"tsumikomiId":0,"seatIndex":0})"},
      {"single end without a report", "endSingleGame",
       [](Client& c, auto done) {
         // With a null report the request has only the transaction id and the retry flag. The id 1
         // << 40 does not fit in 32 bits, so a narrowing on the way would show.
         return c.EndSingleGame(std::int64_t{1} << 40, true, nullptr, std::move(done));
       },
       R"({"gameTransactionId":1099511627776,"isRetry":true})"},
      {"single end with an empty report", "endSingleGame",
       [](Client& c, auto done) {
         // A report that is present but empty differs from none: all its keys are sent, with empty
         // lists and zero counters.
         const Param param;
         return c.EndSingleGame(5, false, &param, std::move(done));
       },
       R"({"gameTransactionId":5,"isRetry":false,"seatRankingList":[],"skipCnt":0,)"
       R"("reverseCnt":0,"eightCnt":0,"draw2Cnt":0,"draw3Cnt":0,"consumeCyalumeList":[]})"},
      {"single end with seats, counters and glow sticks", "endSingleGame",
       [](Client& c, auto done) {
         Param param;
         // This entry is dropped by the clear on the next line; the expected text has no score of
         // 99.
         param.AddSeatRanking(99, 9);
         param.ClearSeatRanking();
         param.AddSeatRanking(30, 1);
         // Three seats share the score -10, two of them with the same icon as well. All are sent,
         // in the order of the calls, so entries are neither merged nor sorted.
         param.AddSeatRanking(-10, 0);
         param.AddSeatRanking(-10, 0);
         param.AddSeatRanking(-10, 4);
         param.skipCnt = 1;
         param.reverseCnt = 2;
         param.eightCnt = 3;
         param.draw2Cnt = 4;
         param.draw3Cnt = 5;
         // Uses are counted per id: 7, 9, 7 becomes a count of 2 for id 7 and 1 for id 9.
         param.UseCyalume(7);
         param.UseCyalume(9);
         param.UseCyalume(7);
         // param is a local that ends with this lambda, before Run is called. The request must
         // therefore take its values during the call and keep no pointer to the report.
         return c.EndSingleGame(5, false, &param, std::move(done));
       },
       R"({"gameTransactionId":5,"isRetry":false,"seatRankingList":[)"
       R"({"score":30,"resultIconType":1},{"score":-10,"resultIconType":0},)"
       R"({"score":-10,"resultIconType":0},{"score":-10,"resultIconType":4}],)"
       R"("skipCnt":1,"reverseCnt":2,"eightCnt":3,"draw2Cnt":4,"draw3Cnt":5,)"
       R"("consumeCyalumeList":[{"cyalumeId":7,"cnt":2},{"cyalumeId":9,"cnt":1}]})"},
      {"match server address", "getMultiServerInfo",
       [](Client& c, auto done) { return c.GetMultiServerInfo(1, std::move(done)); },
       R"({"matchingType":1})"},
      {"open info", "getMultiOpenInfo",
       [](Client& c, auto done) { return c.GetMultiOpenInfo(std::move(done)); }, "{}"},
      {"golden bet time watch", "useGbtItem",
       [](Client& c, auto done) { return c.UseGbtItem(std::move(done)); }, "{}"},
      {"heart item", "useHeartItem",
       [](Client& c, auto done) { return c.UseHeartItem(std::move(done)); }, "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer has to be registered before Run. An empty success is enough, as only the request
    // is compared.
    Answer(c.page, R"({"resultCode":0})");
    ASSERT_TRUE(c.send(*client_, Record()));
    ASSERT_TRUE(Run());
    EXPECT_EQ(SentOwnKeys(c.page), c.ownKeys);
  }
}

TEST_F(MatchCommandTest, AnswersFillTheCommandObject) {
  // Left open on purpose: it ends in a comma, so a row adds members and the closing brace. Those
  // members would be readable, which shows that a failed answer's fields are ignored.
  constexpr const char* kFailed = R"({"resultType":1,"resultCode":100,)";
  // An open-info answer that carried only the stake maximum and the open flag, if those.
  auto nothingElse = [](int heartBetCnt, bool isOpen) {
    // The stake is a parameter because its default differs by command: 3 for getMultiOpenInfo and
    // 2 for useGbtItem. The text also fits a running match that is turned down for an empty
    // address or a port that is missing, 0 or 65536; then the address, port, key and flag all keep
    // their defaults, even if the answer sent "authKey":99.
    return R"({"openEventType":0,"heartBetCnt":)" + std::to_string(heartBetCnt) +
           R"(,"isCheckUseGbtItem":false,"isOpen":)" + (isOpen ? "true" : "false") +
           R"(,"description":"","banners":null,"multiServerIp":"","multiServerPort":0,)"
           R"("authKey":0,"isPlaying":false})";
  };
  constexpr const char* kAddress = R"("serverIp":"10.1.2.3","serverPortNo":7001,"authKey":99)";
  // The two readers treat "isPlaying" differently. getMultiServerInfo takes its value, so false
  // stays false. The open-info commands go by its presence, so false or null still means a running
  // match, provided address and port are usable; without the key, an address that was sent is
  // ignored.
  const std::string running = std::string(R"("isPlaying":true,)") + kAddress;
  // The seats as they read when just the player ids 0, 11, 12 and 13 are known; every other field
  // has its default.
  const std::string defaultSeats =
      R"([[0,0,0,0,0,0,0,0,"","0",[],""],[11,0,0,0,0,0,0,0,"","0",[],""],)"
      R"([12,0,0,0,0,0,0,0,"","0",[],""],[13,0,0,0,0,0,0,0,"","0",[],""]])";
  const std::string openInfo =
      R"("openEventType":2,"heartBetCnt":1,"isCheckUseGbtItem":true,"isOpen":true,)"
      R"("description":"open","mstBannerModeSelectList":[{"bannerId":5},{"bannerId":6}],)" +
      running;
  // Shared by getMultiOpenInfo and useGbtItem, which must read the same full answer alike. Banners
  // are reduced to their ids.
  const std::string openInfoRead =
      R"({"openEventType":2,"heartBetCnt":1,"isCheckUseGbtItem":true,"isOpen":true,)"
      R"("description":"open","banners":[5,6],"multiServerIp":"10.1.2.3",)"
      R"("multiServerPort":7001,"authKey":99,"isPlaying":true})";

  // One answer and what must come of it. The strings are std::string because many rows are put
  // together at run time.
  struct Case {
    std::string name;
    std::string page;
    std::string answer;
    // SUCCESS or API_FIALED as the delegate receives it. An answer with "resultCode":0 can still
    // end in API_FIALED when the command's own part cannot be read.
    R result;
    std::string read;  // Describe() afterwards; empty: not compared
  };
  // The start rows set the rules for seats: exactly four, exactly one with playerId 0, and a
  // startPlayerIndex from 0 to 3; anything else fails the command. A bad value inside a seat does
  // not. Reading of that seat stops there and the next seat goes on: with cardId 9 and iconId "x",
  // the 9 is kept and the later playerName is not read. Likewise goods 1, 5, 2, where the 5 is no
  // object, leave [1] and an empty deck. A wrong kind at the top level, such as a text for
  // gameTransactionId, fails the whole answer.
  const std::vector<Case> cases = {
      {"start: every field", "beginSingleGame",
       Ok(R"("gameTransactionId":1099511627776,"timeBonusFlg":true,"guideMemberId":4,)"
          R"("startPlayerIndex":2,"yamaCardIds":"201|202")",
          kSeats),
       R::SUCCESS,
       R"({"gameTransactionId":1099511627776,"timeBonusFlg":true,"guideMemberId":4,)"
       R"("startPlayerIndex":2,"yamaCardIds":"201|202","seats":[)"
       R"([0,5001,3,2,7,1,20,1000,"me","123.4",[31,32],"101|102"],)"
       R"([11,0,0,0,0,0,0,0,"cpu","0",[],""],[12,0,0,0,0,0,0,0,"","0",[],""],)"
       R"([13,0,0,0,0,0,0,0,"","0",[],""]]})"},
      {"start: nulls read as missing", "beginSingleGame",
       Ok(R"("gameTransactionId":null,"timeBonusFlg":null,"guideMemberId":null,)"
          R"("startPlayerIndex":null,"yamaCardIds":null)",
          R"([{"playerId":null,"playerName":null,"issuiRyoku":null,"supportGoodsList":null,)"
          R"("deck":null},{"playerId":11},{"playerId":12},{"playerId":13}])"),
       R::SUCCESS,
       R"({"gameTransactionId":0,"timeBonusFlg":false,"guideMemberId":0,"startPlayerIndex":0,)"
       R"("yamaCardIds":"","seats":)" +
           defaultSeats + "}"},
      {"start: a seat read part-way is kept with what was read", "beginSingleGame",
       Ok("", R"([{"playerId":0},{"playerId":11,"cardId":9,"iconId":"x","playerName":"lost"},)"
              R"({"playerId":12,"supportGoodsList":[{"goodsId":1},5,{"goodsId":2}],"deck":"103"},)"
              R"({"playerId":13}])"),
       R::SUCCESS,
       R"({"gameTransactionId":0,"timeBonusFlg":false,"guideMemberId":0,"startPlayerIndex":0,)"
       R"("yamaCardIds":"","seats":[[0,0,0,0,0,0,0,0,"","0",[],""],)"
       R"([11,9,0,0,0,0,0,0,"","0",[],""],[12,0,0,0,0,0,0,0,"","0",[1],""],)"
       R"([13,0,0,0,0,0,0,0,"","0",[],""]]})"},
      {"start: a failed answer is not read", "beginSingleGame",
       kFailed + std::string(R"("gameTransactionId":9,"seatList":)") + kSeats + "}", R::API_FIALED,
       R"({"gameTransactionId":0,"timeBonusFlg":false,"guideMemberId":0,"startPlayerIndex":0,)"
       R"("yamaCardIds":"","seats":[]})"},
      {"start: no seat list", "beginSingleGame", Ok(R"("gameTransactionId":9)"), R::API_FIALED, ""},
      {"start: null seat list", "beginSingleGame", Ok("", "null"), R::API_FIALED, ""},
      {"start: seat list not a list", "beginSingleGame", Ok("", R"({"playerId":0})"), R::API_FIALED,
       ""},
      {"start: three seats", "beginSingleGame",
       Ok("", R"([{"playerId":0},{"playerId":11},{"playerId":12}])"), R::API_FIALED, ""},
      {"start: five seats", "beginSingleGame",
       Ok("", R"([{"playerId":0},{"playerId":11},{"playerId":12},{"playerId":13},{}])"),
       R::API_FIALED, ""},
      {"start: first seat 4", "beginSingleGame", Ok(R"("startPlayerIndex":4)", kSeats),
       R::API_FIALED, ""},
      {"start: first seat -1", "beginSingleGame", Ok(R"("startPlayerIndex":-1)", kSeats),
       R::API_FIALED, ""},
      {"start: no local seat", "beginSingleGame",
       Ok("", R"([{"playerId":10},{"playerId":11},{"playerId":12},{"playerId":13}])"),
       R::API_FIALED, ""},
      {"start: two local seats", "beginSingleGame",
       Ok("", R"([{"playerId":0},{"playerId":11},{"playerId":0},{"playerId":13}])"), R::API_FIALED,
       ""},
      {"start: a value of the wrong kind", "beginSingleGame",
       Ok(R"("gameTransactionId":"x")", kSeats), R::API_FIALED, ""},

      {"end: the answer feeds the result record", "endSingleGame",
       Ok(R"("resultIndex1":2,"resultIndex2":0,"resultIndex3":1,"resultIndex4":3,)"
          R"("score1":30,"score2":10,"score3":-5,"score4":-35)"),
       R::SUCCESS, R"({"resultIndex":[2,0,1,3],"score":[30,10,-5,-35]})"},

      {"server: running match", "getMultiServerInfo", Ok(running), R::SUCCESS,
       R"({"multiServerIp":"10.1.2.3","multiServerPort":7001,"authKey":99,"isPlaying":true})"},
      {"server: the flag's value counts", "getMultiServerInfo",
       Ok(R"("isPlaying":false,)" + std::string(kAddress)), R::SUCCESS,
       R"({"multiServerIp":"10.1.2.3","multiServerPort":7001,"authKey":99,"isPlaying":false})"},
      {"server: nulls read as missing", "getMultiServerInfo",
       Ok(R"("serverIp":null,"serverPortNo":null,"authKey":null,"isPlaying":null)"), R::SUCCESS,
       R"({"multiServerIp":"","multiServerPort":0,"authKey":0,"isPlaying":false})"},
      {"server: a failed answer is not read", "getMultiServerInfo", kFailed + running + "}",
       R::API_FIALED, R"({"multiServerIp":"","multiServerPort":0,"authKey":0,"isPlaying":false})"},

      {"open: every field and a running match", "getMultiOpenInfo", Ok(openInfo), R::SUCCESS,
       openInfoRead},
      {"open: nothing sent", "getMultiOpenInfo", Ok(""), R::SUCCESS, nothingElse(3, false)},
      {"open: nulls read as missing", "getMultiOpenInfo",
       Ok(R"("openEventType":null,"heartBetCnt":null,"isCheckUseGbtItem":null,"isOpen":null,)"
          R"("description":null,"mstBannerModeSelectList":null,"isPlaying":null,)"
          R"("serverIp":null,"serverPortNo":null,"authKey":null)"),
       R::SUCCESS, nothingElse(3, false)},
      {"open: the key's presence is a running match, whatever its value", "getMultiOpenInfo",
       Ok(R"("isPlaying":false,)" + std::string(kAddress)), R::SUCCESS,
       R"({"openEventType":0,"heartBetCnt":3,"isCheckUseGbtItem":false,"isOpen":false,)"
       R"("description":"","banners":null,"multiServerIp":"10.1.2.3","multiServerPort":7001,)"
       R"("authKey":99,"isPlaying":true})"},
      {"open: a null key is a running match too", "useGbtItem",
       Ok(R"("isPlaying":null,)" + std::string(kAddress)), R::SUCCESS,
       R"({"openEventType":0,"heartBetCnt":2,"isCheckUseGbtItem":false,"isOpen":false,)"
       R"("description":"","banners":null,"multiServerIp":"10.1.2.3","multiServerPort":7001,)"
       R"("authKey":99,"isPlaying":true})"},
      {"open: an address without the key is no running match", "getMultiOpenInfo",
       Ok(R"("isOpen":true,)" + std::string(kAddress)), R::SUCCESS, nothingElse(3, true)},
      {"open: a running match without an address", "getMultiOpenInfo",
       Ok(R"("isPlaying":true,"serverIp":"","serverPortNo":7001,"authKey":99)"), R::SUCCESS,
       nothingElse(3, false)},
      {"open: a running match without a port", "getMultiOpenInfo",
       Ok(R"("isPlaying":true,"serverIp":"10.1.2.3","authKey":99)"), R::SUCCESS,
       nothingElse(3, false)},
      {"open: a running match on port 0", "getMultiOpenInfo",
       Ok(R"("isPlaying":true,"serverIp":"10.1.2.3","serverPortNo":0)"), R::SUCCESS,
       nothingElse(3, false)},
      {"open: a running match on a port past the last", "getMultiOpenInfo",
       Ok(R"("isPlaying":true,"serverIp":"10.1.2.3","serverPortNo":65536)"), R::SUCCESS,
       nothingElse(3, false)},
      {"open: banners that are no list", "getMultiOpenInfo", Ok(R"("mstBannerModeSelectList":5)"),
       R::API_FIALED, ""},
      {"open: a failed answer is not read", "getMultiOpenInfo", kFailed + openInfo + "}",
       R::API_FIALED, nothingElse(3, false)},

      {"watch: every field and a running match", "useGbtItem", Ok(openInfo), R::SUCCESS,
       openInfoRead},
      {"watch: its own stake default", "useGbtItem", Ok(R"("heartBetCnt":null)"), R::SUCCESS,
       nothingElse(2, false)},

      {"heart item: the hearts land in the user state", "useHeartItem",
       Ok(R"("userData":{"heart":5,"heartItemCnt":2})"), R::SUCCESS,
       R"({"heart":5,"heartItemCnt":2})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(c.page, c.answer);
    // Sending must succeed even in rows that expect a failure, because the failure comes from the
    // answer.
    ASSERT_TRUE(SendPlain(c.page));
    const auto outcome = Run();
    // Stops the test here if no outcome arrived, since the lines below dereference it.
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->result, c.result);
    // Rows that fail while parsing leave this empty: how far the fields were filled by then is not
    // laid down.
    if (!c.read.empty()) {
      EXPECT_EQ(Describe(*outcome->protocol), c.read);
    }
  }
}

// Sends every name in kCommands after a logout and expects each to be refused at the call, before
// any request exists.
TEST_F(MatchCommandTest, EveryCommandNeedsTheLogin) {
  LogOut();
  for (std::string_view page : kCommands) {
    EXPECT_FALSE(SendPlain(page)) << page;
  }
  // A refused call must leave no trace: nothing waits for a later login and nothing is on its way.
  EXPECT_EQ(client_->QueuedCount(), 0u);
  EXPECT_FALSE(client_->IsInFlight());
}

// The command is the start record: the match state takes it as it is.
TEST_F(MatchCommandTest, TheStartAnswerStartsASinglePlayMatch) {
  // Seat s holds numbers 1 to 5 of suit s + 1; the rest of the deck is the stack.
  std::string seats;
  // Declared outside the loop, as it collects the cards left over from all four suits, while deck
  // starts anew for each seat.
  std::string stack;
  for (int32_t suit = 1; suit <= 4; ++suit) {
    std::string deck;
    for (int32_t number = 1; number <= 13; ++number) {
      // Picks the target list by number. Suit 1 gives the deck "101|102|103|104|105" and puts 106
      // to 113 on the stack; over four suits that is 20 cards dealt and 32 in the stack, 52 in all
      // with none twice.
      std::string& list = number <= 5 ? deck : stack;
      list += (list.empty() ? "" : "|") + std::to_string(suit * 100 + number);
    }
    // The third seat is the local one, with id 0; the others get 11, 12 and 14. Placing it at
    // index 2 proves that the match looks for the id and does not assume the first seat.
    const int32_t playerId = suit == 3 ? 0 : 10 + suit;
    seats += std::string(seats.empty() ? "[" : ",") + R"({"playerId":)" + std::to_string(playerId) +
             R"(,"issuiRyoku":155,"deck":")" + deck + "\"}";
  }
  // The first player, index 1, is chosen to differ from the local seat, so a mix-up of the two
  // indices would show below.
  Answer("beginSingleGame",
         Ok(R"("startPlayerIndex":1,"yamaCardIds":")" + stack + "\"", seats + "]"));
  ASSERT_TRUE(SendPlain("beginSingleGame"));
  const auto outcome = Run();
  ASSERT_TRUE(outcome);
  ASSERT_EQ(outcome->result, R::SUCCESS);

  match::Game game;
  // The command object itself is passed, with no conversion between; InitSinglePlay must accept
  // its seats and card lists as they were read.
  ASSERT_TRUE(game.InitSinglePlay(As<beginSingleGame>(*outcome)));
  // Index 2 is the seat built for suit 3, the one with player id 0.
  EXPECT_EQ(game.myPlayerIndex, 2);
  EXPECT_EQ(game.startPlayerIndex, 1);
  // An assertion that ends the test, because the next check goes through this pointer.
  ASSERT_NE(game.GetPlayer(3), nullptr);
  // The answer's 155 is in tenths, so the player has 15.5; seat 3 is not the local one, so the
  // value reaches the other players too.
  EXPECT_FLOAT_EQ(game.GetPlayer(3)->issuiRyoku, 15.5f);
}

}  // namespace
}  // namespace dobon::testing
