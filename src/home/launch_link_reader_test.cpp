/*
 * Covers the path of an invitation from link text to player record. The plain tests call the two
 * static helpers directly; the LaunchLinkTest cases put a link into the fake platform and look at
 * what the reader hands out, whether the platform's copy was cleared, and what UpdateInviteFriend
 * sends and stores.
 */
#include "home/launch_link_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "home/launch_link_invitation.h"
#include "home/player_name_test_fixture.h"
#include "ui/dialog_net_error.h"

namespace dobon::home {
namespace {

using Query = std::map<std::string, std::string>;

TEST(ParseQueryStringTest, ReadsKeysAndValuesStrictly) {
  const struct {
    const char* query;
    Query expected;
  } cases[] = {
      {"?inviteUserId=123&inviteTransactionId=abc",
       {{"inviteUserId", "123"}, {"inviteTransactionId", "abc"}}},
      {"?a=x+y&b=x%2By", {{"a", "x y"}, {"b", "x y"}}},
      {"?id=1&id=2&t=x", {{"id", "1,2"}, {"t", "x"}}},
      {"?id=1,2&id=3", {{"id", "1,2,3"}}},
      {"?bare&id=1", {{"id", "1"}}},    // a part without "=" has no key
      {"?id=1=2", {{"id", "1"}}},       // pieces after the second are ignored
      {"?id=%zz&t=ok", {{"t", "ok"}}},  // broken escapes drop only their part
      {"?id=%4&t=ok", {{"t", "ok"}}},   // cut short at the end
      {"?=v&%69d=5", {{"id", "5"}}},    // an empty key is skipped; keys unescape
      {"", {}},
  };
  // The query is printed on a mismatch, to tell which row failed.
  for (const auto& c : cases) {
    EXPECT_EQ(SchemeManager::ParseQueryString(c.query), c.expected) << c.query;
  }
}

TEST(ParseQueryStringTest, AcceptsOnlyIdLikeValues) {
  EXPECT_TRUE(SchemeManager::IsAcceptableValue("pub-3_x.y~z,2 b"));
  // Path separators, control characters, a leftover percent sign and bytes outside ASCII each make
  // a value unacceptable.
  for (const char* bad : {"", "../etc", "a/b", "a;rm", "a\nb", "a%b", "<x>", "\xE3\x81\x82"}) {
    EXPECT_FALSE(SchemeManager::IsAcceptableValue(bad)) << bad;
  }
  // One character over the limit, 129 against 128, is enough to be refused, though each letter is
  // allowed.
  EXPECT_FALSE(
      SchemeManager::IsAcceptableValue(std::string(SchemeManager::kMaxValueLength + 1, 'a')));
}

class LaunchLinkTest : public HomeScreenTest {
 protected:
  // The reader is created after the base fixture, whose engine it needs.
  LaunchLinkTest() { reader = engine.CreateObject("Scheme")->AddComponent<SchemeManager>(); }

  // Joins both ids with "|", a character no accepted id can contain, so the result shows which one
  // was empty: "|t1" has no user id.
  std::string Take() {
    std::string userId;
    std::string transactionId;
    reader->GetSchemeData(userId, transactionId);
    return userId + "|" + transactionId;
  }

  SchemeManager* reader = nullptr;
};

TEST_F(LaunchLinkTest, LaunchingLinkIsHandedOutOnceAndForgotten) {
  // The fragment "#top" must not end up in the transaction id.
  platform.launchLinks->url = "dobon://invite?inviteUserId=123&inviteTransactionId=abc#top";
  EXPECT_EQ(Take(), "123|abc");
  EXPECT_EQ(platform.launchLinks->clears, 1);
  // Nothing is stored and the platform's link has been cleared, so the second hand-out is empty.
  EXPECT_EQ(Take(), "|");
}

TEST_F(LaunchLinkTest, LinkWithoutAcceptedKeyStaysWithThePlatform) {
  // The three links fail at different points: no "?", nothing after the "?", and a query whose key
  // is not in the list.
  for (const char* link : {"dobon://invite", "dobon://invite?", "dobon://x?other=1"}) {
    platform.launchLinks->url = link;
    EXPECT_EQ(Take(), "|") << link;
    EXPECT_EQ(platform.launchLinks->url, link);
  }
  EXPECT_EQ(platform.launchLinks->clears, 0);
}

TEST_F(LaunchLinkTest, BadValueIsDroppedButTheLinkCountsAsRead) {
  // "%2F" decodes to "/", which refuses the user id; the dots alone would pass. The transaction id
  // is judged separately and kept.
  platform.launchLinks->url = "x://y?inviteUserId=..%2Fsecret&inviteTransactionId=t1";
  EXPECT_EQ(Take(), "|t1");
  EXPECT_EQ(platform.launchLinks->clears, 1);
}

TEST_F(LaunchLinkTest, LinksWhileRunningKeepTheValuesTheyLack) {
  ASSERT_TRUE(platform.launchLinks->Open("x://y?inviteUserId=5"));
  ASSERT_TRUE(platform.launchLinks->Open("x://y?inviteTransactionId=t9"));
  // The second link has no user id, so the 5 of the first survives and both come out as one
  // invitation.
  EXPECT_EQ(Take(), "5|t9");
}

TEST_F(LaunchLinkTest, HomeShowSendsTheInvitationOnceAndKeepsTheAnswer) {
  Answer("getSnsFriendInviteInfo",
         R"({"resultType":0,"resultCode":0,"inviteFriend":{"userId":"pub-3","playerName":"Rin"}})");
  platform.launchLinks->url = "x://y?inviteUserId=123&inviteTransactionId=abc";
  UpdateInviteFriend();
  Steps(10);
  // Stands for a second showing of the home page: the ids were taken by the first call, so no
  // further request goes out.
  UpdateInviteFriend();
  Steps(10);
  const auto sent = Sent("getSnsFriendInviteInfo");
  // Asserted before the first element is read, which an empty list would not have.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].at("inviteUserId"), "123");
  EXPECT_EQ(sent[0].at("inviteTransactionId"), "abc");
  const auto& user = app::GameData::Instance()._userData;
  ASSERT_TRUE(user->inviteFriend);
  EXPECT_EQ(user->inviteFriend->playerName, "Rin");
  // The answer handler has hidden the indicator again.
  EXPECT_FALSE(indicator->show);
}

TEST_F(LaunchLinkTest, OnlyOneIdSendsNothing) {
  // The transaction id stays empty, so UpdateInviteFriend returns before it calls the client.
  platform.launchLinks->url = "x://y?inviteUserId=123";
  UpdateInviteFriend();
  Steps(5);
  EXPECT_TRUE(Sent("getSnsFriendInviteInfo").empty());
}

TEST_F(LaunchLinkTest, FailedLookupShowsTheErrorDialogAndLosesTheInvitation) {
  Answer("getSnsFriendInviteInfo", R"({"resultType":1,"resultCode":1})");
  platform.launchLinks->url = "x://y?inviteUserId=1&inviteTransactionId=t";
  UpdateInviteFriend();
  Steps(10);
  const auto stack = host->Stack();
  ASSERT_FALSE(stack.empty());
  EXPECT_NE(dynamic_cast<ui::DialogNetError*>(stack.back()), nullptr);
  EXPECT_FALSE(app::GameData::Instance()._userData->inviteFriend);
  // The ids left the reader before the request was sent, and the failure does not put them back.
  EXPECT_EQ(Take(), "|");
}

}  // namespace
}  // namespace dobon::home
