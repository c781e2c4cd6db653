/*
 * Runs the home commands against the scripted server in two table-driven tests: one checks what
 * each request sends and that it needs a login, the other what each answer leaves in the command
 * object and in GameData. Every row goes the same way: script the answer, send, step frames until
 * the callback records an outcome, then compare. GameData is a singleton shared by all rows, so
 * the loops put its state back before each one. A third test pins down the text form of joined
 * ids.
 */
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/api/commands/command_test_fixture.h"
#include "net/api/commands/home_protocols.h"
#include "net/api/commands/joined_ids.h"

namespace dobon::testing {
namespace {

using api::Client;
using api::getMissionInfo;
using api::getMstEventNotice;
using api::getMstNotice;
using api::getPresentBoxInfo;
using api::JoinIds;
using api::receivePresentBox;
using app::GameData;

using HomeCommandTest = CommandTest;
using Send = std::function<bool(Client&, Client::OnResultDelegate)>;

// The value is 1099511627779, the number written out in the JSON texts below. Cut to 32 bits it
// would be 3, so a narrowing on the way out or back shows up as a wrong value.
constexpr std::int64_t kBigSeq = (std::int64_t{1} << 40) + 3;  // beyond 32 bits

// Each row is sent twice, first logged out, where it must be refused, then logged in, where its
// request is compared.
TEST_F(HomeCommandTest, RequestsCarryTheirKeysInOrderAndNeedALogin) {
  struct Case {
    const char* page;
    Send send;
    // Compared as serialised text, so key order and the kind of each value count too: 1 and true,
    // or 5 and "5", do not match.
    const char* ownKeys;
  };
  // Captured by reference in a row below, so both vectors must be declared before the table and
  // outlive it.
  const std::vector<std::int64_t> oneSeq = {kBigSeq};
  const std::vector<std::int32_t> noIds;
  const Case cases[] = {
      {"getPresentBoxInfo", [](Client& c, auto cb) { return c.GetPresentBoxInfo(0, cb); },
       R"({"presentSeq":0})"},
      {"receivePresentBox",
       [](Client& c, auto cb) { return c.ReceivePresentBox(2, 1, kBigSeq, cb); },
       R"({"presentBoxType":2,"isBulk":1,"presentSeq":1099511627779})"},
      {"receivePresentBox", [](Client& c, auto cb) { return c.ReceivePresentBox(1, 0, 5, cb); },
       R"({"presentBoxType":1,"isBulk":0,"presentSeq":5})"},
      {"getMissionInfo",
       [](Client& c, auto cb) { return c.GetMissionInfo(getMissionInfo::type_all, cb); },
       R"({"type":1})"},
      {"getMissionInfo",
       [](Client& c, auto cb) { return c.GetMissionInfo(getMissionInfo::type_weekly, cb); },
       R"({"type":2})"},
      // One sequence number: it alone is sent, the two other lists go as empty text.
      {"receiveMissionReward",
       [&](Client& c, auto cb) {
         // The ids here are 64-bit and those of the next row plain ints; JoinIds takes both.
         return c.ReceiveMissionReward(JoinIds(oneSeq), JoinIds(noIds), JoinIds(noIds), cb);
       },
       R"({"missionSeqs":"1099511627779","missionIds":"","eventMissionIds":""})"},
      {"receiveMissionReward",
       [](Client& c, auto cb) {
         // The ids come out in the order given, 30, 4, 112, not sorted. A bare "7" shows that a
         // single id carries no bar.
         return c.ReceiveMissionReward("", JoinIds(std::array{30, 4, 112}), "7", cb);
       },
       R"({"missionSeqs":"","missionIds":"30|4|112","eventMissionIds":"7"})"},
      {"getMstNotice", [](Client& c, auto cb) { return c.GetMstNotice(cb); }, "{}"},
      {"getMstEventNotice", [](Client& c, auto cb) { return c.GetMstEventNotice(12, cb); },
       R"({"eventId":12})"},
      {"postMessage",
       [](Client& c, auto cb) {
         // The order of the words is the message itself, so 5, 2, 9 must reach the server as
         // "5|2|9".
         return c.PostMessage(JoinIds(std::array{5, 2, 9}), cb);
       },
       R"({"wordIds":"5|2|9"})"},
      {"reviewMessage", [](Client& c, auto cb) { return c.ReviewMessage(44, cb); },
       R"({"messageId":44})"},
      {"playVideo", [](Client& c, auto cb) { return c.PlayVideo(20, cb); }, R"({"type":20})"},
      {"playVideo", [](Client& c, auto cb) { return c.PlayVideo(10, cb); }, R"({"type":10})"},
      {"registerReview", [](Client& c, auto cb) { return c.RegisterReview(true, cb); },
       R"({"isReviewed":true})"},
      {"registerReview", [](Client& c, auto cb) { return c.RegisterReview(false, cb); },
       R"({"isReviewed":false})"},
  };
  for (const Case& c : cases) {
    // Several pages have more than one row, so the trace names the expected keys along with the
    // page.
    SCOPED_TRACE(std::string(c.page) + " " + c.ownKeys);
    // Clearing the token is enough to count as logged out; the user id and device key stay set.
    LogOut();
    EXPECT_FALSE(c.send(*client_, Record()));
    // A refused call must leave nothing in the queue, or it would go out after the login below and
    // be taken for this row's request.
    EXPECT_EQ(client_->QueuedCount(), 0u);

    // Puts the token back for the second send; the next row starts by clearing it again.
    LogIn();
    // Scripted before the send, so that the answer is ready once Run steps the frames.
    Answer(c.page, R"({"resultType":0,"resultCode":0})");
    // A failed ASSERT ends the whole test, so the rows after it are not run; a failed EXPECT lets
    // them go on.
    ASSERT_TRUE(c.send(*client_, Record()));
    const auto outcome = Run();
    // Run returns nothing when no callback came within its 60 frames, so this must hold before the
    // outcome is dereferenced.
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->result, R::SUCCESS);
    EXPECT_EQ(outcome->protocol->name, c.page);
    // SentOwnKeys also checks that the eight common keys lead the request, then drops them before
    // the comparison.
    EXPECT_EQ(SentOwnKeys(c.page), c.ownKeys);
  }
}

// An empty list gives empty text while a lone 0 gives "0", so the two stay distinct.
// 9007199254740993 is 2^53 + 1, which a double cannot hold: a detour through floating point would
// end in 2 instead of 3.
TEST_F(HomeCommandTest, JoinIdsWritesDecimalsBetweenBars) {
  EXPECT_EQ(JoinIds(std::vector<std::int64_t>{}), "");
  EXPECT_EQ(JoinIds(std::array{0}), "0");
  EXPECT_EQ(JoinIds(std::vector<std::int64_t>{-1, 9007199254740993, 0}), "-1|9007199254740993|0");
}

// What the previous draw or receipt left in the user state, for the answers to keep or replace.
struct Earlier {
  // The lists are empty but not null. They are compared by pointer, so a replacement is noticed
  // even when the new list is empty as well.
  std::shared_ptr<app::cardLevelUpInfoList> cards = std::make_shared<app::cardLevelUpInfoList>();
  std::shared_ptr<app::supportGoodsInfoList> goods = std::make_shared<app::supportGoodsInfoList>();
  std::shared_ptr<app::supportGoodsEvolutionInfoList> evolved =
      std::make_shared<app::supportGoodsEvolutionInfoList>();

  // Shares the same three pointers with the user state on each call, so one Earlier serves all
  // rows.
  void Install() const {
    GameData& data = GameData::Instance();
    data._cardLevelUpInfoList = cards;
    data._supportGoodsInfoList = goods;
    data._supportGoodsEvolutionInfoList = evolved;
    // 55 differs from both values a receipt can leave in the rows below: 0 without the key and 30
    // with it.
    data.overEvolvedKiramekiPt = 55;
  }
  // Leaves the over-evolved points to the caller, since they do not follow the lists: a receipt
  // without lists keeps the lists but resets the points.
  void ExpectKept() const {
    const GameData& data = GameData::Instance();
    EXPECT_EQ(data._cardLevelUpInfoList, cards);
    EXPECT_EQ(data._supportGoodsInfoList, goods);
    EXPECT_EQ(data._supportGoodsEvolutionInfoList, evolved);
  }
};

// Sends each command with a scripted answer and checks the result, the command's own fields and
// the user state. The rows go through missing, null, wrongly typed and empty keys as well as
// failed answers.
TEST_F(HomeCommandTest, AnswersFillTheCommandAndTheUserState) {
  const Earlier earlier;
  GameData& data = GameData::Instance();
  // The check runs for failed answers too, where it shows that nothing was taken over.
  struct Case {
    const char* what;
    const char* page;
    Send send;
    const char* answer;
    R expected;
    std::function<void(const Outcome&)> check;
  };
  // The arguments of these calls have no bearing on the rows: the answer is scripted per page,
  // whatever the request holds.
  const Send presents = [](Client& c, auto cb) { return c.GetPresentBoxInfo(0, cb); };
  const Send receive = [](Client& c, auto cb) { return c.ReceivePresentBox(1, 1, 100, cb); };
  const Send missions = [](Client& c, auto cb) {
    return c.GetMissionInfo(getMissionInfo::type_all, cb);
  };
  const Send news = [](Client& c, auto cb) { return c.GetMstNotice(cb); };
  const Send eventNews = [](Client& c, auto cb) { return c.GetMstEventNotice(3, cb); };
  const Send video = [](Client& c, auto cb) { return c.PlayVideo(20, cb); };

  // No list at all, which is not the same as an empty one; missing, null and unread pages all end
  // here.
  const auto noPresentLists = [](const Outcome& o) {
    EXPECT_FALSE(As<getPresentBoxInfo>(o).userPresentBoxList);
    EXPECT_FALSE(As<getPresentBoxInfo>(o).userFriendPresentBoxList);
  };
  // A receipt that read none of its own keys and left the user state as it was.
  const auto receiptUnread = [&](const Outcome& o) {
    const auto& p = As<receivePresentBox>(o);
    EXPECT_EQ(p.resultMsg, "");
    EXPECT_FALSE(p.isDispSyogoDialog);
    EXPECT_FALSE(p.userPresentBoxList);
    earlier.ExpectKept();
    // Still the number from Install. Had the receipt been read, the points would be 0 or the
    // answer's 30.
    EXPECT_EQ(data.overEvolvedKiramekiPt, 55);
  };
  // A receipt without lists: the previous ones stay, the over-evolved points go back to 0.
  const auto receiptWithoutLists = [&](const Outcome& o) {
    const auto& p = As<receivePresentBox>(o);
    // The command's own pointers are null although the user state still holds the earlier lists,
    // so a caller cannot take one for the other.
    EXPECT_FALSE(p.cardLevelUpInfoList);
    EXPECT_FALSE(p.userPresentBoxList);
    EXPECT_FALSE(p.userFriendPresentBoxList);
    EXPECT_FALSE(p.supportGoodsInfoList);
    EXPECT_FALSE(p.supportGoodsEvolutionInfoList);
    earlier.ExpectKept();
    EXPECT_EQ(data.overEvolvedKiramekiPt, 0);
  };

  const Case cases[] = {
      {"both present pages", "getPresentBoxInfo", presents,
       R"({"resultType":0,"resultCode":0,
           "userPresentBoxList":[{"presentSeq":1099511627779,"rewardType":1,"rewardId":20,
                                  "rewardCnt":3,"title":"ログボ","body":"b"},{"presentSeq":2}],
           "userFriendPresentBoxList":[{"presentSeq":9,"title":"from a friend"}]})",
       R::SUCCESS,
       [](const Outcome& o) {
         const auto& p = As<getPresentBoxInfo>(o);
         ASSERT_TRUE(p.userPresentBoxList);
         ASSERT_EQ(p.userPresentBoxList->size(), 2u);
         // The sequence number must come back with all its digits; it is the one a later receipt
         // sends to name the present.
         EXPECT_EQ((*p.userPresentBoxList)[0]->presentSeq, kBigSeq);
         EXPECT_EQ((*p.userPresentBoxList)[0]->title, "ログボ");
         EXPECT_EQ((*p.userPresentBoxList)[0]->rewardCnt, 3);
         // The second entry holds just its sequence number, and it still counts as a present.
         EXPECT_EQ((*p.userPresentBoxList)[1]->presentSeq, 2);
         ASSERT_TRUE(p.userFriendPresentBoxList);
         ASSERT_EQ(p.userFriendPresentBoxList->size(), 1u);
         EXPECT_EQ((*p.userFriendPresentBoxList)[0]->title, "from a friend");
       }},
      {"present pages missing", "getPresentBoxInfo", presents, R"({"resultType":0,"resultCode":0})",
       R::SUCCESS, noPresentLists},
      {"present pages null", "getPresentBoxInfo", presents,
       R"({"resultType":0,"resultCode":0,"userPresentBoxList":null,
           "userFriendPresentBoxList":null})",
       R::SUCCESS, noPresentLists},
      {"present page not a list, friends' page empty", "getPresentBoxInfo", presents,
       R"({"resultType":0,"resultCode":0,"userPresentBoxList":{"presentSeq":1},
           "userFriendPresentBoxList":[]})",
       R::SUCCESS,
       [](const Outcome& o) {
         // A value of the wrong kind, here an object, gives an empty list just as [] does. None is
         // kept for a key that is missing or null.
         const auto& p = As<getPresentBoxInfo>(o);
         ASSERT_TRUE(p.userPresentBoxList);
         EXPECT_TRUE(p.userPresentBoxList->empty());
         ASSERT_TRUE(p.userFriendPresentBoxList);
         EXPECT_TRUE(p.userFriendPresentBoxList->empty());
       }},
      {"present pages of a failed answer are not read", "getPresentBoxInfo", presents,
       R"({"resultType":1,"resultCode":0,"userPresentBoxList":[{"presentSeq":1}]})", R::API_FIALED,
       noPresentLists},

      {"receipt with everything", "receivePresentBox", receive,
       R"({"resultType":0,"resultCode":0,"resultMsg":"3件受け取りました","isDispSyogoDialog":true,
           "cardLevelUpInfoList":[{"isNew":true,"cardId":101,"cardLevelUpList":[{"level":1}]}],
           "userPresentBoxList":[{"presentSeq":4}],"userFriendPresentBoxList":[],
           "supportGoodsInfoList":[{"isNew":true,"goodsId":8,"isEvolutioned":true}],
           "supportGoodsEvolutionInfoList":[{"goodsId":8},{"goodsId":9}],
           "overEvolvedKiramekiPt":30,"userData":{"heart":4}})",
       R::SUCCESS,
       [&](const Outcome& o) {
         const auto& p = As<receivePresentBox>(o);
         EXPECT_EQ(p.resultMsg, "3件受け取りました");
         EXPECT_TRUE(p.isDispSyogoDialog);
         ASSERT_TRUE(p.cardLevelUpInfoList);
         ASSERT_EQ(p.cardLevelUpInfoList->size(), 1u);
         EXPECT_EQ((*p.cardLevelUpInfoList)[0]->cardId, 101);
         // The user state shares the list with the command rather than holding a copy, so the
         // pointers are equal. The two goods lists below follow the same rule.
         EXPECT_EQ(data._cardLevelUpInfoList, p.cardLevelUpInfoList);
         ASSERT_TRUE(p.userPresentBoxList);
         EXPECT_EQ(p.userPresentBoxList->size(), 1u);
         ASSERT_TRUE(p.userFriendPresentBoxList);
         // An empty page in the answer arrives as an empty list, not as none.
         EXPECT_TRUE(p.userFriendPresentBoxList->empty());
         ASSERT_TRUE(p.supportGoodsInfoList);
         EXPECT_TRUE((*p.supportGoodsInfoList)[0]->isEvolutioned);
         EXPECT_EQ(data._supportGoodsInfoList, p.supportGoodsInfoList);
         ASSERT_TRUE(p.supportGoodsEvolutionInfoList);
         EXPECT_EQ(p.supportGoodsEvolutionInfoList->size(), 2u);
         EXPECT_EQ(data._supportGoodsEvolutionInfoList, p.supportGoodsEvolutionInfoList);
         EXPECT_EQ(data.overEvolvedKiramekiPt, 30);
         // The heart count belongs to the common answer, which is applied alongside the receipt's
         // own keys. The loop set it to 0 before sending.
         EXPECT_EQ(data._userData->heart, 4);
       }},
      // The server has handed the presents over: a receipt without its message or title switch
      // still succeeds, so the screen does not report a failure for presents already received.
      {"receipt without message, title switch or lists", "receivePresentBox", receive,
       R"({"resultType":0,"resultCode":0})", R::SUCCESS,
       [&](const Outcome& o) {
         EXPECT_EQ(As<receivePresentBox>(o).resultMsg, "");
         EXPECT_FALSE(As<receivePresentBox>(o).isDispSyogoDialog);
         receiptWithoutLists(o);
       }},
      {"receipt with the title switch but no message", "receivePresentBox", receive,
       R"({"resultType":0,"resultCode":0,"isDispSyogoDialog":true})", R::SUCCESS,
       [&](const Outcome& o) {
         EXPECT_EQ(As<receivePresentBox>(o).resultMsg, "");
         // The title switch is read on its own, so the missing message does not turn it off.
         EXPECT_TRUE(As<receivePresentBox>(o).isDispSyogoDialog);
       }},
      {"receipt with every key null", "receivePresentBox", receive,
       R"({"resultType":0,"resultCode":0,"resultMsg":null,"isDispSyogoDialog":null,
           "cardLevelUpInfoList":null,"userPresentBoxList":null,"userFriendPresentBoxList":null,
           "supportGoodsInfoList":null,"supportGoodsEvolutionInfoList":null,
           "overEvolvedKiramekiPt":null})",
       R::SUCCESS, receiptWithoutLists},
      {"receipt of a failed answer is not read", "receivePresentBox", receive,
       R"({"resultType":1,"resultCode":0,"resultMsg":"x","cardLevelUpInfoList":[],
           "overEvolvedKiramekiPt":30})",
       R::API_FIALED, receiptUnread},
      {"receipt whose message is not text", "receivePresentBox", receive,
       R"({"resultType":0,"resultCode":0,"resultMsg":{"text":"x"},"cardLevelUpInfoList":[]})",
       R::API_FIALED, receiptUnread},

      {"event missions and their progress", "getMissionInfo", missions,
       R"({"resultType":0,"resultCode":0,
           "mstMissionEventList":[{"missionId":501,"missionName":"3回勝つ","rewardCnt":2},
                                  {"missionId":502}],
           "userInfo":{"userMissionEventList":[{"missionId":501,"progressValue":1,
                                                "targetValue":3}]}})",
       R::SUCCESS,
       [&](const Outcome& o) {
         // The mission definitions stay in the command object, while the player's progress goes
         // into the user info of GameData; a screen has to join the two by mission id.
         const auto& list = As<getMissionInfo>(o).mstMissionEventList;
         ASSERT_TRUE(list);
         ASSERT_EQ(list->size(), 2u);
         EXPECT_EQ((*list)[0]->missionName, "3回勝つ");
         EXPECT_EQ((*list)[1]->missionId, 502);
         // Mission 501 has progress of 1 out of 3. Mission 502 is defined without any progress
         // entry, so a lookup for a mission may find nothing.
         const auto progress = data._userInfo->userMissionEventList->FindById(501);
         ASSERT_TRUE(progress);
         EXPECT_EQ(progress->progressValue, 1);
       }},
      // The event missions come under their own key, not the master table's name.
      {"event missions missing", "getMissionInfo", missions,
       R"({"resultType":0,"resultCode":0,"mstMissionList":[{"missionId":1}]})", R::SUCCESS,
       [](const Outcome& o) { EXPECT_FALSE(As<getMissionInfo>(o).mstMissionEventList); }},
      {"event missions null", "getMissionInfo", missions,
       R"({"resultType":0,"resultCode":0,"mstMissionEventList":null})", R::SUCCESS,
       [](const Outcome& o) { EXPECT_FALSE(As<getMissionInfo>(o).mstMissionEventList); }},

      {"news", "getMstNotice", news,
       R"({"resultType":0,"resultCode":0,"mstNoticeList":[{"noticeId":2,"title":"メンテナンス",
           "postingBeginDt":"2024/05/01 10:00:00"},{"noticeId":1}]})",
       R::SUCCESS,
       [](const Outcome& o) {
         const auto& list = As<getMstNotice>(o).mstNoticeList;
         ASSERT_TRUE(list);
         ASSERT_EQ(list->size(), 2u);
         EXPECT_EQ((*list)[0]->title, "メンテナンス");
         // The date is kept as the text the server sent, with no conversion.
         EXPECT_EQ((*list)[0]->postingBeginDt, "2024/05/01 10:00:00");
         EXPECT_EQ((*list)[1]->noticeId, 1);
       }},
      {"news null", "getMstNotice", news, R"({"resultType":0,"resultCode":0,"mstNoticeList":null})",
       R::SUCCESS, [](const Outcome& o) { EXPECT_FALSE(As<getMstNotice>(o).mstNoticeList); }},
      {"event news", "getMstEventNotice", eventNews,
       R"({"resultType":0,"resultCode":0,"mstEventNoticeList":[{"noticeId":7,"dispDt":"5/1"}]})",
       R::SUCCESS,
       [](const Outcome& o) {
         // Event news has a list key and a command class of its own, apart from the general news
         // above.
         const auto& list = As<getMstEventNotice>(o).mstEventNoticeList;
         ASSERT_TRUE(list);
         ASSERT_EQ(list->size(), 1u);
         EXPECT_EQ((*list)[0]->dispDt, "5/1");
       }},
      {"event news missing", "getMstEventNotice", eventNews, R"({"resultType":0,"resultCode":0})",
       R::SUCCESS,
       [](const Outcome& o) { EXPECT_FALSE(As<getMstEventNotice>(o).mstEventNoticeList); }},

      // The commands without answer keys of their own act through the common answer only.
      {"video reward", "playVideo", video,
       R"({"resultType":0,"resultCode":0,"userData":{"heart":5}})", R::SUCCESS,
       [&](const Outcome&) { EXPECT_EQ(data._userData->heart, 5); }},
      {"video refused", "playVideo", video,
       R"({"resultType":1,"resultCode":0,"userData":{"heart":5}})", R::API_FIALED,
       [&](const Outcome&) { EXPECT_EQ(data._userData->heart, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Needed for each row: the full receipt replaces the lists and sets the points to 30, which
    // would make the later checks for kept state fail.
    earlier.Install();
    // Without this the 5 hearts of the rewarded video would still be there when the refused one
    // expects 0.
    data._userData->heart = 0;
    Answer(c.page, c.answer);
    ASSERT_TRUE(c.send(*client_, Record()));
    const auto outcome = Run();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->result, c.expected);
    // Runs even when the result was wrong, so one run shows both faults. An ASSERT inside a check
    // leaves just that lambda, and the loop goes on with the next row.
    c.check(*outcome);
  }
}

}  // namespace
}  // namespace dobon::testing
