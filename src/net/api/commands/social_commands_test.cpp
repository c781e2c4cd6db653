/*
 * Drives the social commands through a real Client against scripted answers, using two tables.
 * RequestCases pairs each call with the exact keys it must send, and serves both the key test and
 * the test without a login. AnswerCases pairs a call and an answer with the expected result and an
 * optional check of what was read. In both loops an answer is scripted first, then the command is
 * sent, then Run delivers the outcome. A new command needs a row in the first table and, if it
 * reads keys of its own, rows in the second.
 */
#include <functional>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "net/api/commands/command_test_fixture.h"
#include "net/api/commands/social_protocols.h"

namespace dobon::testing {
namespace {

using api::createSnsInviteUrl;
using api::getFriendInfo;
using api::getGameRanking;
using api::getGameRecordHistory;
using api::getSnsFriendInviteInfo;
using api::searchFriend;

using SocialCommandTest = CommandTest;
using SendFn = std::function<bool(api::Client&, api::OnResultDelegate)>;

// Every command of the area, as a screen calls it, with the keys it must send after the
// common ones.
struct RequestCase {
  // Names the command three times over: the answer is scripted for it, the finished protocol must
  // carry it, and the sent keys are looked up by it.
  const char* page;
  // Takes the client as an argument because the table is static and outlives the fixture's client
  // of a single test.
  SendFn send;
  // Compared as text, so the order of the keys and the absence of spaces count. "{}" stands for no
  // own keys.
  const char* ownKeys;
};

const std::vector<RequestCase>& RequestCases() {
  using C = api::Client;
  using D = api::OnResultDelegate;
  // Built on the first call and shared by the tests that walk it, which only read it.
  static const std::vector<RequestCase> cases = {
      {"getFriendInfo", [](C& c, D d) { return c.GetFriendInfo(getFriendInfo::pending, d); },
       R"({"type":2})"},
      // The typed id goes out as JSON text, quotes and all.
      {"searchFriend", [](C& c, D d) { return c.SearchFriend(R"(00"12\)", d); },
       R"({"targetUserId":"00\"12\\"})"},
      {"applyFriend", [](C& c, D d) { return c.ApplyFriend("0012", d); },
       R"({"targetUserId":"0012"})"},
      {"cancelApplyFriend", [](C& c, D d) { return c.CancelApplyFriend("0012", d); },
       R"({"targetUserId":"0012"})"},
      {"replyFriend", [](C& c, D d) { return c.ReplyFriend("0012", false, d); },
       R"({"targetUserId":"0012","isAccept":false})"},
      {"breakFriend", [](C& c, D d) { return c.BreakFriend("0012", d); },
       R"({"targetUserId":"0012"})"},
      {"checkSendFriendHeart", [](C& c, D d) { return c.CheckSendFriendHeart("0012", d); },
       R"({"targetUserId":"0012"})"},
      {"sendFriendHeart", [](C& c, D d) { return c.SendFriendHeart("0012", 21, d); },
       R"({"targetUserId":"0012","type":21})"},
      {"createSnsInviteUrl", [](C& c, D d) { return c.CreateSnsInviteUrl(d); }, "{}"},
      {"getSnsFriendInviteInfo",
       [](C& c, D d) { return c.GetSnsFriendInviteInfo("pub-3", "tx-77", d); },
       R"({"inviteUserId":"pub-3","inviteTransactionId":"tx-77"})"},
      {"getGameRanking",
       [](C& c, D d) { return c.GetGameRanking(getGameRanking::CurrentSpecial, 12, d); },
       R"({"rankingType":210,"memberId":12})"},
      {"getGameRecordHistory", [](C& c, D d) { return c.GetGameRecordHistory(d); }, "{}"},
  };
  return cases;
}

TEST_F(SocialCommandTest, EachCommandSendsItsOwnKeysInOrder) {
  for (const RequestCase& c : RequestCases()) {
    SCOPED_TRACE(c.page);
    // One body serves every row. The verdict is in it for searchFriend, whose Parse fails without
    // that key; false spares it a searchResult.
    Answer(c.page, R"({"resultType":0,"resultCode":0,"isSuccessSearch":false})");
    // An assertion that fails here ends the whole test, so the rows after it do not run.
    // SCOPED_TRACE puts the command's name in the message.
    ASSERT_TRUE(c.send(*client_, Record()));
    const auto outcome = Run();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->result, R::SUCCESS);
    EXPECT_EQ(outcome->protocol->name, c.page);
    // The common keys are left out of this comparison, so a row lists only what its command adds.
    EXPECT_EQ(SentOwnKeys(c.page), c.ownKeys);
  }
}

TEST_F(SocialCommandTest, EveryCommandNeedsALoggedInPlayer) {
  // Must come before the loop, since the login is checked when a command is sent.
  LogOut();
  for (const RequestCase& c : RequestCases()) {
    SCOPED_TRACE(c.page);
    // The refusal shows in the return value alone; the delegate from Record is not called, as the
    // last check confirms.
    EXPECT_FALSE(c.send(*client_, Record()));
  }
  EXPECT_EQ(client_->QueuedCount(), 0u);
  // Lets some frames pass, so that a request sent late or a delayed callback would show up in the
  // two checks below.
  StepFrames(5);
  EXPECT_EQ(SentCount(), 0u);
  EXPECT_TRUE(outcomes_.empty());
}

// One scripted answer and what the command object (or the user state) holds after it.
struct AnswerCase {
  // Says what the row covers and appears in the trace when it fails. Several rows share one page,
  // so the page would not tell them apart.
  const char* name;
  const char* page;
  SendFn send;
  const char* answer;
  // What the delegate must receive. An answer with the right status can still end in a failure
  // when its own keys do not read.
  api::RESULTTYPE result;
  // Left null where the failed result is all that matters. It returns void because the ASSERT
  // macros need that, and a failed one leaves only this check, not the loop.
  std::function<void(const api::Protocol&)> check;
};

template <class P>
const P& Cmd(const api::Protocol& protocol) {
  // The reference form throws std::bad_cast when the outcome holds another command, so a wrong
  // type cannot pass as a null pointer.
  return dynamic_cast<const P&>(protocol);
}

// The helpers below return a fresh delegate for rows that differ only in their answers. The
// arguments are fixed, as no answer here depends on them.
SendFn Search() {
  return [](api::Client& c, api::OnResultDelegate d) { return c.SearchFriend("0012", d); };
}
SendFn Invite() {
  return [](api::Client& c, api::OnResultDelegate d) {
    return c.GetSnsFriendInviteInfo("pub-3", "tx-77", d);
  };
}
SendFn Ranking(std::int32_t type, std::int32_t memberId = 0) {
  // Captures by value: the lambda is kept in the static table long after the parameters are gone.
  return [type, memberId](api::Client& c, api::OnResultDelegate d) {
    return c.GetGameRanking(type, memberId, d);
  };
}
SendFn History() {
  return [](api::Client& c, api::OnResultDelegate d) { return c.GetGameRecordHistory(d); };
}

// Short names keep the rows of the table readable. A command that sees a refusal by the server and
// one that cannot read its answer both end as kFail.
constexpr api::RESULTTYPE kOk = api::RESULTTYPE::SUCCESS;
constexpr api::RESULTTYPE kFail = api::RESULTTYPE::API_FIALED;

const std::vector<AnswerCase>& AnswerCases() {
  static const std::vector<AnswerCase> cases = {
      // Friend lists come through the user state.
      {"friend list lands in the user state", "getFriendInfo",
       [](api::Client& c, api::OnResultDelegate d) {
         return c.GetFriendInfo(getFriendInfo::list, d);
       },
       R"({"resultCode":0,"userInfo":{"userFriendList":[
           {"userId":"0012","playerName":"Mika","canSendHeart":true,"isNew":true}]}})",
       kOk,
       [](const api::Protocol&) {
         // getFriendInfo has no own field for the list, so the check looks in the shared GameData
         // and ignores the protocol it is given.
         const auto& friends = app::GameData::Instance()._userInfo->userFriendList;
         ASSERT_EQ(friends->size(), 1u);
         // Found by the text id, leading zeros included.
         const auto mika = friends->FindById("0012");
         ASSERT_TRUE(mika);
         EXPECT_EQ(mika->playerName, "Mika");
         EXPECT_TRUE(mika->canSendHeart);
       }},
      {"coin check refused by the server", "checkSendFriendHeart",
       [](api::Client& c, api::OnResultDelegate d) { return c.CheckSendFriendHeart("0012", d); },
       R"({"resultType":1,"resultCode":210})", kFail,
       [](const api::Protocol& p) { EXPECT_EQ(p.resultCode, 210); }},

      // searchFriend.
      {"search hit", "searchFriend", Search(),
       R"({"resultCode":0,"isSuccessSearch":true,"searchResult":
           {"userId":"0012","playerName":"Mika","playerRank":30,"syogoCnt":9,"status":1}})",
       kOk,
       [](const api::Protocol& p) {
         const auto& s = Cmd<searchFriend>(p);
         EXPECT_TRUE(s.isSuccessSearch);
         // Stops before the pointer is followed; the expectations below would otherwise
         // dereference null.
         ASSERT_TRUE(s.searchResult);
         EXPECT_EQ(s.searchResult->userId, "0012");
         EXPECT_EQ(s.searchResult->playerRank, 30);
         EXPECT_EQ(s.searchResult->status, 1);
         EXPECT_EQ(s.searchResult->syogoCnt, 0);  // a search hit carries no title count
       }},
      {"search missed: a result beside false is ignored", "searchFriend", Search(),
       R"({"resultCode":0,"isSuccessSearch":false,"searchResult":{"userId":"0012"}})", kOk,
       [](const api::Protocol& p) {
         // The verdict false is a successful answer, not an error, which is why the row expects
         // kOk.
         EXPECT_FALSE(Cmd<searchFriend>(p).isSuccessSearch);
         // The record in this answer is readable, so null shows that it was skipped and not that
         // it failed.
         EXPECT_FALSE(Cmd<searchFriend>(p).searchResult);
       }},
      {"search hit with a null result", "searchFriend", Search(),
       R"({"resultCode":0,"isSuccessSearch":true,"searchResult":null})", kOk,
       [](const api::Protocol& p) { EXPECT_FALSE(Cmd<searchFriend>(p).searchResult); }},
      {"search without its verdict", "searchFriend", Search(),
       R"({"resultCode":0,"searchResult":{"userId":"0012"}})", kFail, nullptr},
      {"search with a null verdict", "searchFriend", Search(),
       R"({"resultCode":0,"isSuccessSearch":null})", kFail, nullptr},
      {"search hit that does not read", "searchFriend", Search(),
       R"({"resultCode":0,"isSuccessSearch":true,"searchResult":{"playerRank":"high"}})", kFail,
       nullptr},
      {"search hit that is not a record", "searchFriend", Search(),
       R"({"resultCode":0,"isSuccessSearch":true,"searchResult":"0012"})", kFail, nullptr},
      {"failed search answer reads no own keys", "searchFriend", Search(),
       R"({"resultType":1,"resultCode":100,"isSuccessSearch":true,
           "searchResult":{"userId":"0012"}})",
       kFail,
       [](const api::Protocol& p) {
         // The answer says true, but Protocol::Parse has already refused it, so the field keeps
         // its default.
         EXPECT_FALSE(Cmd<searchFriend>(p).isSuccessSearch);
         EXPECT_FALSE(Cmd<searchFriend>(p).searchResult);
       }},

      // createSnsInviteUrl.
      {"invitation text", "createSnsInviteUrl",
       [](api::Client& c, api::OnResultDelegate d) { return c.CreateSnsInviteUrl(d); },
       R"({"resultCode":0,"urlMessage":"一緒に遊ぼう https://example.test/i/1"})", kOk,
       [](const api::Protocol& p) {
         // Japanese text and the address behind it must arrive unchanged.
         EXPECT_EQ(Cmd<createSnsInviteUrl>(p).urlMessage, "一緒に遊ぼう https://example.test/i/1");
       }},
      {"null invitation text", "createSnsInviteUrl",
       [](api::Client& c, api::OnResultDelegate d) { return c.CreateSnsInviteUrl(d); },
       R"({"resultCode":0,"urlMessage":null})", kOk,
       [](const api::Protocol& p) { EXPECT_EQ(Cmd<createSnsInviteUrl>(p).urlMessage, ""); }},

      // getSnsFriendInviteInfo.
      {"valid invitation", "getSnsFriendInviteInfo", Invite(),
       R"({"resultCode":0,"inviteFriend":{"userId":"pub-3","playerName":"Rin","syogoCnt":4}})", kOk,
       [](const api::Protocol& p) {
         const auto& i = Cmd<getSnsFriendInviteInfo>(p);
         ASSERT_TRUE(i.inviteFriend);
         EXPECT_EQ(i.inviteFriend->userId, "pub-3");
         EXPECT_EQ(i.inviteFriend->syogoCnt, 4);
         // Unset, which is different from empty: this answer has no message key at all.
         EXPECT_FALSE(i.inviteFriendMsg);
       }},
      {"inviter and message: the message is blanked", "getSnsFriendInviteInfo", Invite(),
       R"({"resultCode":0,"inviteFriend":{"userId":"pub-3"},"inviteFriendMsg":"期限切れです"})",
       kOk,
       [](const api::Protocol& p) {
         const auto& i = Cmd<getSnsFriendInviteInfo>(p);
         ASSERT_TRUE(i.inviteFriend);
         // Equal to an empty string means the message is set but blank. An unset message would not
         // compare equal.
         EXPECT_EQ(i.inviteFriendMsg, std::string());
       }},
      {"invalid invitation: the server's message", "getSnsFriendInviteInfo", Invite(),
       R"({"resultCode":0,"inviteFriend":null,"inviteFriendMsg":"期限切れです"})", kOk,
       [](const api::Protocol& p) {
         const auto& i = Cmd<getSnsFriendInviteInfo>(p);
         // A null inviter counts as no inviter, and that is what lets the message through.
         EXPECT_FALSE(i.inviteFriend);
         EXPECT_EQ(i.inviteFriendMsg, "期限切れです");
       }},
      {"neither inviter nor message", "getSnsFriendInviteInfo", Invite(),
       R"({"resultCode":0,"inviteFriendMsg":null})", kOk,
       [](const api::Protocol& p) {
         EXPECT_FALSE(Cmd<getSnsFriendInviteInfo>(p).inviteFriend);
         // A null message is treated like a missing one and leaves the field unset.
         EXPECT_FALSE(Cmd<getSnsFriendInviteInfo>(p).inviteFriendMsg);
       }},
      {"inviter that is not a record", "getSnsFriendInviteInfo", Invite(),
       R"({"resultCode":0,"inviteFriend":[1,2]})", kFail, nullptr},

      // getGameRanking.
      {"first request: kinds and a normal ranking", "getGameRanking",
       Ranking(getGameRanking::ShowFirst),
       R"({"resultCode":0,
           "canRequestRankingTypeList":[{"rankingType":100,"eventName":"Spring","isTallying":true}],
           "currentNormalRanking":{"pointType":2,
             "top100List":[{"ranking":1,"userId":5,"point":9000000000},{"ranking":2,"userId":6}],
             "containsOwnList":[{"ranking":40,"userId":7,"point":12}]}})",
       kOk,
       [](const api::Protocol& p) {
         const auto& g = Cmd<getGameRanking>(p);
         // Read only because this request asked with ShowFirst.
         ASSERT_TRUE(g.canRequestRankingTypeList);
         ASSERT_EQ(g.canRequestRankingTypeList->size(), 1u);
         // The index operator counts from 0, unlike Get below, which goes by rank.
         EXPECT_EQ((*g.canRequestRankingTypeList)[0]->eventName, "Spring");
         EXPECT_TRUE((*g.canRequestRankingTypeList)[0]->isTallying);
         ASSERT_TRUE(g.currentNormalRanking);
         EXPECT_EQ(g.currentNormalRanking->pointType, 2);
         ASSERT_TRUE(g.currentNormalRanking->top100List);
         ASSERT_EQ(g.currentNormalRanking->top100List->size(), 2u);
         // Get(1) is the entry whose ranking is 1. Its 9000000000 points are beyond the 32-bit
         // limit of 4294967295, so the field must be wider.
         EXPECT_EQ(g.currentNormalRanking->top100List->Get(1)->point, 9000000000);
         ASSERT_TRUE(g.currentNormalRanking->containsOwnList);
         // The list has a single entry, so 40 can only be a rank and not a position.
         EXPECT_EQ(g.currentNormalRanking->containsOwnList->Get(40)->userId, 7);
         // Keys that were not sent leave their pointers null, so a screen can tell "not sent" from
         // "empty".
         EXPECT_FALSE(g.pastNormalRanking);
         EXPECT_FALSE(g.currentSpecialRanking);
         EXPECT_FALSE(g.currentIdolRankingList);
         EXPECT_FALSE(g.currentOnlyIdolRankingList);
       }},
      {"kinds ignored unless asked first", "getGameRanking", Ranking(getGameRanking::CurrentNormal),
       R"({"resultCode":0,"canRequestRankingTypeList":[{"rankingType":100}]})", kOk,
       [](const api::Protocol& p) {
         // The answer does carry the list, but the request was CurrentNormal and Parse passes over
         // the key.
         EXPECT_FALSE(Cmd<getGameRanking>(p).canRequestRankingTypeList);
       }},
      {"special rankings count points one way", "getGameRanking",
       Ranking(getGameRanking::CurrentSpecial, 12),
       R"({"resultCode":0,"currentSpecialRanking":{"pointType":5,"top100List":[{"ranking":1}]},
           "pastSpecialRanking":{"pointType":"any"}})",
       kOk,
       [](const api::Protocol& p) {
         const auto& g = Cmd<getGameRanking>(p);
         EXPECT_EQ(g.rankingType, 210);  // the request is kept for the screen
         EXPECT_EQ(g.memberId, 12);
         ASSERT_TRUE(g.currentSpecialRanking);
         // The answer says 5; a special ranking is set to 1 without looking at it.
         EXPECT_EQ(g.currentSpecialRanking->pointType, 1);
         ASSERT_TRUE(g.currentSpecialRanking->top100List);
         EXPECT_EQ(g.currentSpecialRanking->top100List->size(), 1u);
         ASSERT_TRUE(g.pastSpecialRanking);
         // "any" would fail a normal ranking. It passes here because the key is not read for a
         // special one.
         EXPECT_EQ(g.pastSpecialRanking->pointType, 1);
         // A ranking without lists is still a ranking: the object exists and both its lists are
         // null.
         EXPECT_FALSE(g.pastSpecialRanking->top100List);
         EXPECT_FALSE(g.pastSpecialRanking->containsOwnList);
       }},
      {"null first hundred, own places read", "getGameRanking", Ranking(getGameRanking::PastNormal),
       R"({"resultCode":0,"currentNormalRanking":null,"pastNormalRanking":
           {"top100List":null,"containsOwnList":[{"ranking":3,"userId":7}]}})",
       kOk,
       [](const api::Protocol& p) {
         const auto& g = Cmd<getGameRanking>(p);
         // A null ranking is skipped and does not stop the ones after it from being read.
         EXPECT_FALSE(g.currentNormalRanking);
         ASSERT_TRUE(g.pastNormalRanking);
         // No "pointType" was sent, and for a normal ranking that reads as 0.
         EXPECT_EQ(g.pastNormalRanking->pointType, 0);
         EXPECT_FALSE(g.pastNormalRanking->top100List);
         // The two lists are independent, so a null first hundred does not keep the own places
         // from being read.
         ASSERT_TRUE(g.pastNormalRanking->containsOwnList);
         EXPECT_EQ(g.pastNormalRanking->containsOwnList->size(), 1u);
       }},
      {"idol rankings, current and past apart", "getGameRanking",
       Ranking(getGameRanking::CurrentIdol),
       R"({"resultCode":0,
           "currentIdolRankingList":[{"ranking":1,"memberId":4,"point":80,"senbatsuType":2,
                                      "isSnsMember":true}],
           "pastIdolRankingList":null,
           "currentOnlyIdolRankingList":null,
           "pastOnlyIdolRankingList":[{"ranking":2,"memberId":9,"isWithin":true},{}]})",
       kOk,
       [](const api::Protocol& p) {
         const auto& g = Cmd<getGameRanking>(p);
         ASSERT_TRUE(g.currentIdolRankingList);
         ASSERT_EQ(g.currentIdolRankingList->size(), 1u);
         // Only the current list was asked for and filled, so a mix-up of the current and past
         // keys would show in the null checks that follow.
         EXPECT_EQ((*g.currentIdolRankingList)[0]->senbatsuType, 2);
         EXPECT_TRUE((*g.currentIdolRankingList)[0]->isSnsMember);
         EXPECT_FALSE(g.pastIdolRankingList);
         EXPECT_FALSE(g.currentOnlyIdolRankingList);
         ASSERT_TRUE(g.pastOnlyIdolRankingList);
         // The empty object counts as an entry with default values, hence 2.
         ASSERT_EQ(g.pastOnlyIdolRankingList->size(), 2u);
         EXPECT_TRUE((*g.pastOnlyIdolRankingList)[0]->isWithin);
       }},
      {"a ranking that is not an object", "getGameRanking", Ranking(getGameRanking::CurrentNormal),
       R"({"resultCode":0,"currentNormalRanking":[]})", kFail, nullptr},
      {"a first hundred that is not a list", "getGameRanking",
       Ranking(getGameRanking::CurrentNormal),
       R"({"resultCode":0,"currentNormalRanking":{"top100List":{"ranking":1}}})", kFail, nullptr},
      {"a normal point type that does not read", "getGameRanking",
       Ranking(getGameRanking::CurrentNormal),
       R"({"resultCode":0,"currentNormalRanking":{"pointType":"two"}})", kFail, nullptr},
      {"a list of kinds that is not a list", "getGameRanking", Ranking(getGameRanking::ShowFirst),
       R"({"resultCode":0,"canRequestRankingTypeList":{}})", kFail, nullptr},

      // getGameRecordHistory.
      {"both histories", "getGameRecordHistory", History(),
       R"({"resultCode":0,
           "userSingleGameRecordHistoryList":[{"elapsedDt":"3分前","heartCnt":120},{}],
           "userMultiGameRecordHistoryList":[]})",
       kOk,
       [](const api::Protocol& p) {
         const auto& h = Cmd<getGameRecordHistory>(p);
         ASSERT_TRUE(h.userSingleGameRecordHistoryList);
         // An empty object is a record too, so the second entry is not dropped.
         ASSERT_EQ(h.userSingleGameRecordHistoryList->size(), 2u);
         EXPECT_EQ((*h.userSingleGameRecordHistoryList)[0]->elapsedDt, "3分前");
         EXPECT_EQ((*h.userSingleGameRecordHistoryList)[0]->heartCnt, 120);
         ASSERT_TRUE(h.userMultiGameRecordHistoryList);
         // An empty array gives a list with nothing in it. The next row shows that null gives no
         // list at all.
         EXPECT_TRUE(h.userMultiGameRecordHistoryList->empty());
       }},
      {"missing and null histories", "getGameRecordHistory", History(),
       R"({"resultCode":0,"userMultiGameRecordHistoryList":null})", kOk,
       [](const api::Protocol& p) {
         // The first key is missing and the second is null; both end as null pointers in a
         // successful answer.
         EXPECT_FALSE(Cmd<getGameRecordHistory>(p).userSingleGameRecordHistoryList);
         EXPECT_FALSE(Cmd<getGameRecordHistory>(p).userMultiGameRecordHistoryList);
       }},
      {"a history that is not a list", "getGameRecordHistory", History(),
       R"({"resultCode":0,"userSingleGameRecordHistoryList":"none"})", kFail, nullptr},
  };
  return cases;
}

// Each row sends its command on the same client. The user state lives in the shared GameData, so a
// row that checks it must send the data it expects.
TEST_F(SocialCommandTest, AnswersFillTheCommandOrFailIt) {
  for (const AnswerCase& c : AnswerCases()) {
    SCOPED_TRACE(c.name);
    Answer(c.page, c.answer);
    ASSERT_TRUE(c.send(*client_, Record()));
    const auto outcome = Run();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->result, c.result);
    // Runs for failed answers as well: the protocol object comes with the outcome either way,
    // which lets a row check its result code or untouched fields.
    if (c.check) c.check(*outcome->protocol);
  }
}

}  // namespace
}  // namespace dobon::testing
