// What the reference server refuses of the friend commands, and the invitation from link to
// friendship.
#include <gtest/gtest.h>

#include <string>

#include "testing/game_server/request_fixture.h"

namespace dobon::testing {
namespace {

class FriendCommandsTest : public RequestTest {
 protected:
  std::string PublicId(const Account& account) {
    return server_->WithStore(
        [&](game_server::Store& store) { return store.UserText(account.userId, "public_id"); });
  }
  static std::int64_t Code(const json::object& answer) {
    return answer.at("resultCode").as_int64();
  }
  json::object Target(std::string_view command, const Account& from, const Account& to) {
    return Send(command, from, {{"targetUserId", PublicId(to)}});
  }
};

TEST_F(FriendCommandsTest, RefusesWhatDoesNotFitTheFriendshipsState) {
  const Account a = SignUp("Alice");
  const Account b = SignUp("Bobby");
  EXPECT_EQ(Code(Target("applyFriend", a, a)), game_server::kNotFound) << "not to oneself";
  EXPECT_EQ(Code(Target("replyFriend", b, a)), game_server::kBadRequest) << "isAccept missing";
  EXPECT_EQ(Code(Send("replyFriend", b, {{"targetUserId", PublicId(a)}, {"isAccept", true}})),
            game_server::kNotFound)
      << "no application to answer";
  EXPECT_EQ(Code(Target("applyFriend", a, b)), 0);
  EXPECT_EQ(Code(Target("applyFriend", a, b)), game_server::kBadValue) << "applied already";
  EXPECT_EQ(Code(Target("checkSendFriendHeart", a, b)), game_server::kNotFound) << "no friend yet";
  EXPECT_EQ(Code(Send("replyFriend", b, {{"targetUserId", PublicId(a)}, {"isAccept", true}})), 0);
  EXPECT_EQ(Code(Target("checkSendFriendHeart", a, b)), 0);
  EXPECT_EQ(Code(Send("sendFriendHeart", a, {{"targetUserId", PublicId(b)}, {"type", 5}})),
            game_server::kBadValue);
  const json::object sent =
      Send("sendFriendHeart", a, {{"targetUserId", PublicId(b)}, {"type", 21}});
  ASSERT_EQ(Code(sent), 0);
  EXPECT_GT(sent.at("userData").at("remainSecH").as_int64(), 0);
  EXPECT_EQ(Code(Target("checkSendFriendHeart", a, b)), game_server::kBadValue) << "cool-down";
  const json::object friends = Send("getFriendInfo", b, {{"type", 1}});
  ASSERT_EQ(friends.at("userInfo").at("userFriendList").as_array().size(), 1u);
  EXPECT_EQ(Code(Target("breakFriend", b, a)), 0);
  EXPECT_EQ(Code(Target("breakFriend", b, a)), game_server::kNotFound);
}

TEST_F(FriendCommandsTest, AnInvitationLinkLeadsToTheInviterAndItsAcceptanceToAFriendship) {
  const Account a = SignUp("Alice");
  const Account b = SignUp("Bobby");
  const std::string text(Send("createSnsInviteUrl", a, {}).at("urlMessage").as_string());
  const std::size_t tx = text.find("inviteTransactionId=");
  ASSERT_NE(tx, std::string::npos);
  const std::string transactionId = text.substr(tx + 20);
  EXPECT_NE(text.find("inviteUserId=" + PublicId(a)), std::string::npos);

  const json::object forged = Send("getSnsFriendInviteInfo", b,
                                   {{"inviteUserId", PublicId(a)}, {"inviteTransactionId", "x"}});
  EXPECT_FALSE(forged.contains("inviteFriend"));
  EXPECT_EQ(forged.at("inviteFriendMsg").as_string(), "この招待は無効です");
  const json::object own =
      Send("getSnsFriendInviteInfo", a,
           {{"inviteUserId", PublicId(a)}, {"inviteTransactionId", transactionId}});
  EXPECT_FALSE(own.contains("inviteFriend"));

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

}  // namespace
}  // namespace dobon::testing
