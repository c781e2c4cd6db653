// The daily login bonus, the missions and the secured account, as the server grants, counts
// and moves them.

#include <gtest/gtest.h>

#include <chrono>

#include "testing/game_server/request_fixture.h"

namespace dobon::testing {
namespace {

class HomeServiceCommandTest : public RequestTest {
 protected:
  // Logs the account in and writes the fresh token back into it, so that later requests made with
  // the account carry the new one. The token is read without a check, so a login that should be
  // refused goes through Send instead.
  json::object Login(Account& account) {
    json::object answer =
        Send("login", account, {{"contractVerId", 1}, {"clientDeviceKey", "machine"}});
    account.token = std::string(answer.at("token").as_string());
    return answer;
  }
};

std::int64_t Code(const json::object& answer) {
  return answer.at("resultCode").as_int64();
}

// Joins the login types of the bonus list into one string, in list order, so that a whole calendar
// compares at a glance. "1200000" is seven days: the first has type 1, the second type 2 and the
// other five type 0.
std::string LoginTypes(const json::object& answer) {
  std::string types;
  for (const json::value& day : answer.at("userInfo").at("userLoginBonusList").as_array())
    types += std::to_string(day.at("loginType").as_int64());
  return types;
}

TEST_F(HomeServiceCommandTest, TheFirstLoginOfADayGrantsTheNextDaysBonus) {
  // The bonus has to be on before the sign-up, because the login inside the sign-up is the one
  // that takes day 1.
  server_.EnableLoginBonus();
  Account player = SignUp("ひかり");  // the sign-up logged in once: day 1
  auto value = [&](const char* column) {
    return server_->WithStore(
        [&](game_server::Store& store) { return store.UserValue(player.userId, column); });
  };
  // Both balances are read after the sign-up, so whatever day 1 granted is already in them and the
  // later checks see only what day 2 adds.
  const std::int64_t coins = value("coin");
  const std::int64_t hearts = value("heart");
  json::object again = Login(player);
  EXPECT_FALSE(again.at("needDispLoginBonus").as_bool()) << "once a day";
  // Type 2 marks the day granted last and type 1 a day granted before it. A second login on day 1
  // leaves the list at "2000000"; a day later the 2 has moved on and left a 1 behind.
  EXPECT_EQ(LoginTypes(again), "2000000");

  server_.AdvanceClock(std::chrono::hours(24));
  json::object next = Login(player);
  EXPECT_TRUE(next.at("needDispLoginBonus").as_bool());
  EXPECT_EQ(LoginTypes(next), "1200000");
  // Day 2 is a heart.
  EXPECT_EQ(next.at("userData").at("coin").as_int64(), coins);
  EXPECT_EQ(next.at("userData").at("heart").as_int64(), hearts + 1);
}

TEST_F(HomeServiceCommandTest, AMissionIsClaimedOnceAndOnlyWhenDone) {
  Account player = SignUp("そら");
  // Claims by mission id or by sequence, which travel in separate fields, and gives back only the
  // result code.
  auto claim = [&](const char* ids, const char* seqs) {
    return Code(Send("receiveMissionReward", player,
                     {{"missionSeqs", seqs}, {"missionIds", ids}, {"eventMissionIds", ""}}));
  };
  EXPECT_EQ(claim("1", ""), game_server::kBadValue) << "no match played yet";

  // One whole game is played to make progress. The end must name the transaction that the begin
  // answered with, so a refused begin stops the test here.
  const json::object begun = Send("beginSingleGame", Begin(player));
  ASSERT_EQ(Code(begun), 0);
  ASSERT_EQ(Code(Send("endSingleGame", End(player, begun.at("gameTransactionId").as_int64()))), 0);
  const json::object info = Send("getMissionInfo", player, {{"type", 1}});
  ASSERT_EQ(Code(info), 0);
  const auto& normal = info.at("userInfo").at("userMissionNormalList").as_array();
  ASSERT_FALSE(normal.empty());
  EXPECT_EQ(normal[0].at("missionId").as_int64(), 1);
  // Status 1 is a mission that is done and still unclaimed, which the first claim of the table
  // below relies on.
  EXPECT_EQ(normal[0].at("status").as_int64(), 1);
  const auto& weekly = info.at("userInfo").at("userMissionWeeklyList").as_array();
  ASSERT_EQ(weekly.size(), 1u);
  EXPECT_EQ(weekly[0].at("progressValue").as_int64(), 1);

  struct Case {
    const char* ids;
    const char* seqs;
    std::int64_t code;
  };
  // The rows run in order against the same player, so their order matters: the first takes the
  // reward of mission 1 and the second is refused because of it. The single game played leaves
  // weekly mission 3 at 1 of 5, too little for a claim.
  const Case cases[] = {
      {"1", "", 0},
      {"1", "", game_server::kBadValue},  // claimed already
      {"", "3", game_server::kBadValue},  // 1 of 5 plays
      {"3", "", game_server::kBadValue},  // a weekly mission by the regular list
      {"77", "", game_server::kNotFound},
      {"1|x", "", game_server::kBadValue},
      {"", "", game_server::kBadValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ids) + "/" + c.seqs);
    EXPECT_EQ(claim(c.ids, c.seqs), c.code);
  }
  EXPECT_EQ(Code(Send("getMissionInfo", player, {{"type", 3}})), game_server::kBadValue);
}

TEST_F(HomeServiceCommandTest, ARegisteredAccountMovesToAnotherDeviceByItsPassword) {
  Account player = SignUp("ひかり");
  struct Case {
    const char* mail;
    std::int64_t question;
    const char* answer;
    std::int64_t code;
  };
  // Each row changes one field of the registration that is accepted further down, so a refusal can
  // only come from that field. The last answer has 16 characters. The rows run first, while the
  // account is still unregistered.
  const Case refused[] = {
      {"a@b", 1, "ポチ", game_server::kBadValue},                     // 4 characters
      {"player@example.invalid", 9, "ポチ", game_server::kBadValue},  // no such question
      {"player@example.invalid", 1, "", game_server::kBadValue},
      {"player@example.invalid", 1, "1234567890123456", game_server::kBadValue},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.mail);
    EXPECT_EQ(
        Code(Send("registerAccount", player,
                  {{"mailAddress", c.mail}, {"questionId", c.question}, {"answer", c.answer}})),
        c.code);
  }
  const json::object registered =
      Send("registerAccount", player,
           {{"mailAddress", "player@example.invalid"}, {"questionId", 1}, {"answer", "ポチ"}});
  ASSERT_EQ(Code(registered), 0);
  const json::object& user = registered.at("userData").as_object();
  EXPECT_FALSE(user.at("canRegisterAccount").as_bool());
  EXPECT_EQ(user.at("mailAddress").as_string(), "player@example.invalid");
  // The request carried no password: the server makes one and hands it over in this answer. It is
  // copied because the transfers below need it.
  const std::string password(user.at("password").as_string());
  EXPECT_GE(password.size(), 8u);
  EXPECT_EQ(Snapshot().find("ポチ"), std::string::npos) << "the answer is kept as a digest";

  // A new device asks for a key and takes the account with it.
  Account device;
  // The new device has no user id yet, so it sends the common fields with its own device name and
  // gets a key before it can ask for the transfer.
  json::object key = Common(device);
  key["clientDeviceKey"] = "phone";
  device.deviceKey = std::string(Send("createDeviceKey", key).at("deviceKey").as_string());
  auto transfer = [&](const std::string& pass) {
    return Send(
        "transferGameData", device,
        {{"deviceName", "phone"}, {"mailAddress", "player@example.invalid"}, {"password", pass}});
  };
  // One extra character makes the password wrong. The right one must still work afterwards, so a
  // failed attempt may not use up the transfer.
  EXPECT_EQ(Code(transfer(password + "0")), game_server::kNotFound);
  const json::object moved = transfer(password);
  ASSERT_EQ(Code(moved), 0);
  EXPECT_EQ(moved.at("userId").as_int64(), player.userId);
  // The device takes on the player's id but keeps its own key, and the login that follows proves
  // that the pair belongs together.
  device.userId = player.userId;
  EXPECT_EQ(Code(Login(device)), 0);
  // Sent directly, as no token is expected. Any code but 0 will do: the account was moved, not
  // shared.
  EXPECT_NE(Code(Send("login", player, {{"contractVerId", 1}, {"clientDeviceKey", "machine"}})), 0)
      << "the old device has lost the account";
}

}  // namespace
}  // namespace dobon::testing
