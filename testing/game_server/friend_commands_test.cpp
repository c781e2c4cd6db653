// What the reference server refuses of the friend commands, and the invitation from link to
// friendship.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "testing/game_server/request_fixture.h"

namespace dobon::testing {
namespace {

class FriendCommandsTest : public RequestTest {
 protected:
  // The friend commands name players by public id, while Account carries the internal user id, so
  // the tests look the public one up in the store.
  std::string PublicId(const Account& account) {
    return server_->WithStore(
        [&](game_server::Store& store) { return store.UserText(account.userId, "public_id"); });
  }
  static std::int64_t Code(const json::object& answer) {
    return answer.at("resultCode").as_int64();
  }
  // Sends a command whose only field is the other player; commands that need "isAccept" or "type"
  // as well go through Send directly.
  json::object Target(std::string_view command, const Account& from, const Account& to) {
    return Send(command, from, {{"targetUserId", PublicId(to)}});
  }
};

// Walks one pair of players from strangers to applicant, friends and strangers again. The order
// matters: each answer depends on the state the earlier commands left.
TEST_F(FriendCommandsTest, RefusesWhatDoesNotFitTheFriendshipsState) {
  const Account a = SignUp("Alice");
  const Account b = SignUp("Bobby");
  EXPECT_EQ(Code(Target("applyFriend", a, a)), game_server::kNotFound) << "not to oneself";
  // There is no application yet either, but the handler reads "isAccept" before it looks for one,
  // so the missing field decides the code.
  EXPECT_EQ(Code(Target("replyFriend", b, a)), game_server::kBadRequest) << "isAccept missing";
  EXPECT_EQ(Code(Send("replyFriend", b, {{"targetUserId", PublicId(a)}, {"isAccept", true}})),
            game_server::kNotFound)
      << "no application to answer";
  EXPECT_EQ(Code(Target("applyFriend", a, b)), 0);
  EXPECT_EQ(Code(Target("applyFriend", a, b)), game_server::kBadValue) << "applied already";
  EXPECT_EQ(Code(Target("checkSendFriendHeart", a, b)), game_server::kNotFound) << "no friend yet";
  EXPECT_EQ(Code(Send("replyFriend", b, {{"targetUserId", PublicId(a)}, {"isAccept", true}})), 0);
  EXPECT_EQ(Code(Target("checkSendFriendHeart", a, b)), 0);
  // A refused type starts no cool-down; otherwise the valid send that follows would fail.
  EXPECT_EQ(Code(Send("sendFriendHeart", a, {{"targetUserId", PublicId(b)}, {"type", 5}})),
            game_server::kBadValue);
  const json::object sent =
      Send("sendFriendHeart", a, {{"targetUserId", PublicId(b)}, {"type", 21}});
  ASSERT_EQ(Code(sent), 0);
  EXPECT_GT(sent.at("userData").at("remainSecH").as_int64(), 0);
  // Two cool-downs now run, the sender's own and the one for this friend. Either gives kBadValue,
  // so this check does not tell them apart.
  EXPECT_EQ(Code(Target("checkSendFriendHeart", a, b)), game_server::kBadValue) << "cool-down";
  // Read from Bobby's side, though Alice applied: a friendship shows for both players.
  const json::object friends = Send("getFriendInfo", b, {{"type", 1}});
  ASSERT_EQ(friends.at("userInfo").at("userFriendList").as_array().size(), 1u);
  // The one who accepted can break it too. One call removes both directions, so the second finds
  // no friendship.
  EXPECT_EQ(Code(Target("breakFriend", b, a)), 0);
  EXPECT_EQ(Code(Target("breakFriend", b, a)), game_server::kNotFound);
}

TEST_F(FriendCommandsTest, AnInvitationLinkLeadsToTheInviterAndItsAcceptanceToAFriendship) {
  const Account a = SignUp("Alice");
  const Account b = SignUp("Bobby");
  const std::string text(Send("createSnsInviteUrl", a, {}).at("urlMessage").as_string());
  const std::size_t tx = text.find("inviteTransactionId=");
  ASSERT_NE(tx, std::string::npos);
  // 20 is the length of "inviteTransactionId="; the id ends the message, so the rest of the text
  // is the id.
  const std::string transactionId = text.substr(tx + 20);
  EXPECT_NE(text.find("inviteUserId=" + PublicId(a)), std::string::npos);

  // The inviter is real but the transaction id is not, which shows that a public id alone opens
  // nothing.
  const json::object forged = Send("getSnsFriendInviteInfo", b,
                                   {{"inviteUserId", PublicId(a)}, {"inviteTransactionId", "x"}});
  EXPECT_FALSE(forged.contains("inviteFriend"));
  EXPECT_EQ(forged.at("inviteFriendMsg").as_string(), "この招待は無効です");
  // The link itself is valid here; it is turned down because the inviter is the one asking, before
  // any application is stored.
  const json::object own =
      Send("getSnsFriendInviteInfo", a,
           {{"inviteUserId", PublicId(a)}, {"inviteTransactionId", transactionId}});
  EXPECT_FALSE(own.contains("inviteFriend"));

  // Looking the link up also stores an application from Alice to Bobby. Without that row the
  // replyFriend below would answer kNotFound, as nobody sent applyFriend.
  const json::object valid =
      Send("getSnsFriendInviteInfo", b,
           {{"inviteUserId", PublicId(a)}, {"inviteTransactionId", transactionId}});
  ASSERT_TRUE(valid.contains("inviteFriend"));
  EXPECT_EQ(valid.at("inviteFriend").at("playerName").as_string(), "Alice");
  EXPECT_EQ(Code(Send("replyFriend", b, {{"targetUserId", PublicId(a)}, {"isAccept", true}})), 0);
  const json::object friends = Send("getFriendInfo", a, {{"type", 1}});
  ASSERT_EQ(friends.at("userInfo").at("userFriendList").as_array().size(), 1u);
  EXPECT_EQ(friends.at("userInfo").at("userFriendList").at(0).at("userId").as_string(),
            PublicId(b));
}

// The ranking's places and the rows around the player, against a plain sort of every player:
// ties of points, players without points, points far apart, the hundredth place, a member's
// own ranking and a player who changed members.
TEST_F(FriendCommandsTest, RankingsPlaceEveryoneAsAFullSortWould) {
  const Account me = SignUp("Me");
  const Account unranked = SignUp("Zero");
  struct Entry {
    std::int64_t points, userId, memberId;
  };
  std::vector<Entry> everyone;
  server_->WithStore([&](game_server::Store& store) {
    const std::string device = store.CreateDevice("crowd", "2026-01-01 00:00:00");
    // 124 of these players get points, so with the player the overall ranking has 125 places and
    // the list of one hundred is really cut off.
    for (int i = 0; i < 130; ++i) {
      const std::int64_t id = store.CreateUser(device, "P" + std::to_string(i), "desk",
                                               server_->catalogue(), "2026-01-01 00:00:00");
      // Ties among small points, and points spread far enough for every range width.
      store.SetUserValue(id, "event_point",
                         i % 2 == 0 ? (i * 37) % 11 * 10 : (i * 104729) % 900000);
      // Members 1 to 3 in turn, so the ranking of member 2 has to leave out about two thirds of
      // the crowd.
      store.SetUserValue(id, "member_id", 1 + i % 3);
    }
    // 50 is also what some even rows get, such as i = 4: 148 % 11 = 5, times 10. The player's
    // place therefore depends on the tie rule.
    store.SetUserValue(me.userId, "event_point", 50);
    store.SetUserValue(me.userId, "member_id", 3);
    store.SetUserValue(me.userId, "member_id", 2);  // moves the player's points to member 2
    // Read back after all changes, so the expected order rests on the stored rows, the player and
    // the one without points included.
    auto all = store.db().Prepare("SELECT event_point, user_id, member_id FROM users");
    while (all.Step()) everyone.push_back({all.Int64(0), all.Int64(1), all.Int64(2)});
    return 0;
  });
  // Keeps the order of the rows, so comparing the pairs checks the sequence as well as each place.
  auto ids = [](const json::value& rows) {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;  // place, user
    for (const json::value& r : rows.as_array()) {
      out.emplace_back(r.at("ranking").as_int64(), r.at("userId").as_int64());
    }
    return out;
  };
  const struct {
    std::int32_t type, memberId;
    const char* key;
  } rankings[] = {{100, 0, "currentNormalRanking"}, {210, 2, "currentSpecialRanking"}};
  for (const auto& ranking : rankings) {
    SCOPED_TRACE(ranking.key);
    std::vector<Entry> sorted;
    for (const Entry& e : everyone) {
      if (e.points > 0 && (ranking.memberId == 0 || e.memberId == ranking.memberId)) {
        sorted.push_back(e);
      }
    }
    // The same order as the server's queries: more points first, then the smaller user id.
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
      return a.points != b.points ? a.points > b.points : a.userId < b.userId;
    });
    std::vector<std::pair<std::int64_t, std::int64_t>> top, around;
    std::int64_t own = -1;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      if (i < 100) top.emplace_back(i + 1, sorted[i].userId);
      if (sorted[i].userId == me.userId) own = static_cast<std::int64_t>(i);
    }
    // Also fails if the player was not found (-1). The window below has no lower clamp, so five
    // rows must exist above the player.
    ASSERT_GT(own, 5);
    // Up to eleven rows with the player in the middle: at index 40 they are indexes 35 to 45,
    // places 36 to 46. Only the lower end may be cut short.
    for (std::int64_t i = own - 5; i <= own + 5 && i < static_cast<std::int64_t>(sorted.size());
         ++i) {
      around.emplace_back(i + 1, sorted[static_cast<std::size_t>(i)].userId);
    }
    const json::object answer =
        Send("getGameRanking", me, {{"rankingType", ranking.type}, {"memberId", ranking.memberId}});
    ASSERT_EQ(Code(answer), 0);
    EXPECT_EQ(ids(answer.at(ranking.key).at("top100List")), top);
    EXPECT_EQ(ids(answer.at(ranking.key).at("containsOwnList")), around);
    // The top list does not depend on who asks; only the rows around the player do.
    const json::object outside =
        Send("getGameRanking", unranked,
             {{"rankingType", ranking.type}, {"memberId", ranking.memberId}});
    EXPECT_EQ(ids(outside.at(ranking.key).at("top100List")), top);
    EXPECT_TRUE(outside.at(ranking.key).at("containsOwnList").as_array().empty())
        << "a player without points has no place";
  }
}

}  // namespace
}  // namespace dobon::testing
