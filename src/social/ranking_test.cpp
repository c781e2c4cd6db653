/*
 * Checks the rankings first through their plain index functions, fed with values at and beyond the
 * limits, and then through the whole popup. A popup test scripts the server's answer, opens the
 * popup through its host and steps frames until the answer has been handled. It then reads the
 * public fields of the popup, its views and their rows. An answer has to be scripted before the
 * call that sends the request, so a test with a second request scripts again just before it.
 */
#include "social/ranking.h"

#include <gtest/gtest.h>

#include <string>

#include "social/ranking_list.h"
#include "social/social_test_fixture.h"
#include "testing/bundle_fixture.h"
#include "ui/dialog_net_error.h"

namespace dobon::social {
namespace {

TEST(RankingGuards, IndexesOutsideTheirListsAreRefused) {
  const std::vector<std::string> sprites = {"first", "second", "third"};
  EXPECT_EQ(RankSprite(sprites, 1), "first");
  EXPECT_EQ(RankSprite(sprites, 3), "third");
  // Places count from 1, so 0 is already outside, and 4 is the first place past three sprites.
  for (std::int32_t place : {0, -1, 4, 1000}) EXPECT_EQ(RankSprite(sprites, place), std::nullopt);

  // The expected value is 1 - ownRow / rows, held within 0 to 1. Row 4 of 5 gives 1 - 0.8 = 0.2,
  // row 9 would give -0.8 and becomes 0, and row -3 would give 1.6 and becomes 1. An empty list
  // has nothing to divide by and stays at the top.
  const struct {
    std::int32_t ownRow;
    std::size_t rows;
    float position;
  } scrolls[] = {{0, 5, 1.0f}, {4, 5, 0.2f},  {5, 5, 0.0f},
                 {9, 5, 0.0f}, {-3, 5, 1.0f}, {0, 0, 1.0f}};
  for (const auto& s : scrolls) {
    EXPECT_FLOAT_EQ(OwnRowScrollPosition(s.ownRow, s.rows), s.position)
        << s.ownRow << "/" << s.rows;
  }

  EXPECT_EQ(EventPage(100), 0);
  EXPECT_EQ(EventPage(211), 1);
  EXPECT_EQ(EventPage(0), 0);
  EXPECT_EQ(EventPage(-1), std::nullopt);
  // -100 leaves no remainder when divided by ten or a hundred, so this case makes sure that the
  // sign alone is enough to refuse a type.
  EXPECT_EQ(EventPage(-100), std::nullopt);

  // The social-media flag outranks the selection number: with the flag set, type 5 gives panel 2,
  // not 5. Without it the number itself is the panel, and zero or less means none.
  const struct {
    bool sns;
    std::int32_t senbatsu;
    std::optional<std::int32_t> panel;
  } panels[] = {{true, 5, 2},
                {true, 0, 3},
                {false, 4, 4},
                {false, 0, std::nullopt},
                {false, -2, std::nullopt}};
  for (const auto& p : panels) {
    app::IdolRnking row;
    row.isSnsMember = p.sns;
    row.senbatsuType = p.senbatsu;
    EXPECT_EQ(MemberPanel(row), p.panel) << p.sns << " " << p.senbatsu;
  }
  EXPECT_EQ(PanelSpriteName(2), "rankingPanel_0002");
}

class RankingTest : public SocialTest {
 protected:
  // Returns the popup at the bottom of the stack, or null when the stack is empty or holds
  // something else there. Taking the front matters because an error dialog may already lie on top.
  Ranking* Open() {
    host->ShowRanking();
    StepFrames(6);
    auto stack = host->Stack();
    return stack.empty() ? nullptr : dynamic_cast<Ranking*>(stack.front());
  }
};

TEST_F(RankingTest, OnlyPastEventsOpenOnTheirPageAndATallyingOneCannotBeChosen) {
  // Both valid types belong to the past page, which leaves the current page empty; the third type
  // is negative and must be dropped without disturbing the other two.
  Answer("getGameRanking", R"({"resultType":0,"resultCode":0,"canRequestRankingTypeList":[
    {"rankingType":101,"eventName":"前回","openDt":"1/1","imageUrl":"","isTallying":true},
    {"rankingType":201,"eventName":"前回メンバー","openDt":"1/1","imageUrl":"","isTallying":false},
    {"rankingType":-3,"eventName":"壊れた種類","openDt":"","imageUrl":"","isTallying":false}]})");
  Ranking* ranking = Open();
  ASSERT_NE(ranking, nullptr);
  RankingEvent* choice = ranking->eventRankingList.Get();
  ASSERT_NE(choice, nullptr);
  ASSERT_EQ(choice->eventItems.size(), 2u) << "a negative type has no page";
  EXPECT_EQ(choice->page, RankingEvent::PAGE_EVENT_OLD);
  // A page without events cannot be switched to.
  EXPECT_FALSE(choice->toggles[0].Get()->Interactable());
  EXPECT_TRUE(choice->toggles[1].Get()->Interactable());
  EXPECT_FALSE(choice->goComment.Get()->ActiveSelf());
  EXPECT_FALSE(choice->eventItems[0].Get()->btnSelect.Get()->Interactable());
  EXPECT_TRUE(choice->eventItems[0].Get()->goTallying.Get()->ActiveSelf());
  EXPECT_TRUE(choice->eventItems[1].Get()->btnSelect.Get()->Interactable());
  // -1 and 2 are the nearest indexes on either side of the two pages.
  choice->OnToggle(-1);
  choice->OnToggle(2);
  EXPECT_EQ(choice->page, RankingEvent::PAGE_EVENT_OLD);
}

TEST_F(RankingTest, NoRankingShowsTheCommentAloneAndAnIdolOnlyAnswerShowsNothing) {
  Answer("getGameRanking", R"({"resultType":0,"resultCode":0,"canRequestRankingTypeList":[]})");
  Ranking* ranking = Open();
  ASSERT_NE(ranking, nullptr);
  RankingEvent* choice = ranking->eventRankingList.Get();
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(choice->goComment.Get()->ActiveSelf());
  EXPECT_EQ(choice->page, RankingEvent::PAGE_NONE);
  EXPECT_FALSE(choice->toggles[0].Get()->Interactable());
  EXPECT_FALSE(choice->toggles[1].Get()->Interactable());

  // This answer carries only an empty list of current members, so there is nothing to show: the
  // choice is hidden and no list view is made.
  Answer("getGameRanking", R"({"resultType":0,"resultCode":0,"currentOnlyIdolRankingList":[]})");
  ranking->OnSelectEvent(220);
  StepFrames(6);
  EXPECT_FALSE(choice->Owner().ActiveSelf());
  EXPECT_EQ(ranking->normalRankingList.Get(), nullptr) << "views that were never needed";
  EXPECT_EQ(ranking->oshimenRankingList.Get(), nullptr);
}

TEST_F(RankingTest, AnAroundMeListAloneOpensOnItsPageWithTheOwnRowInView) {
  Answer("getGameRanking", R"({"resultType":0,"resultCode":0,"canRequestRankingTypeList":[
    {"rankingType":100,"eventName":"今回","openDt":"","imageUrl":"","isTallying":false}]})");
  Ranking* ranking = Open();
  ASSERT_NE(ranking, nullptr);
  // The top hundred are left out on purpose, so the list has to open on its second page.
  Answer("getGameRanking", R"({"resultType":0,"resultCode":0,"currentNormalRanking":{
    "pointType":2,"containsOwnList":[
      {"ranking":4,"userId":1,"playerName":"a","point":9},
      {"ranking":5,"userId":7,"playerName":"me","point":8},
      {"ranking":6,"userId":3,"playerName":"b","point":7},
      {"ranking":7,"userId":4,"playerName":"c","point":6}]}})");
  ranking->OnSelectEvent(100);
  StepFrames(6);
  RankingList* list = ranking->normalRankingList.Get();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->txtEventName.Get()->GetText(), "今回");
  EXPECT_EQ(list->page, RankingList::PAGE_CONTAINS_OWN);
  // myNo is the row's index from 0, not the place: the player has place 5 but stands second in the
  // list.
  EXPECT_EQ(list->myNo, 1);
  ASSERT_EQ(list->items[1].size(), 4u);
  RankingItem* own = list->items[1][1].Get();
  EXPECT_TRUE(own->goOwn.Get()->ActiveSelf());
  EXPECT_EQ(own->txtPtTitle.Get()->GetText(), "累計1位回数：");
  EXPECT_TRUE(own->txtPtTitle.Get()->Owner().ActiveSelf());
  EXPECT_FALSE(own->imgPt.Get()->Owner().ActiveSelf()) << "point type 2 has no point icon";
  EXPECT_TRUE(own->txtRank.Get()->Owner().ActiveSelf()) << "place 5 has no rank sprite";
  list->OnToggle(-1);
  list->OnToggle(RankingList::PAGE_MAX);
  EXPECT_EQ(list->page, RankingList::PAGE_CONTAINS_OWN);
}

TEST_F(RankingTest, AFailedAnswerShowsTheErrorAndItsEndClosesThePopup) {
  Answer("getGameRanking", R"({"resultType":1,"resultCode":1})");
  Ranking* ranking = Open();
  ASSERT_NE(ranking, nullptr);
  auto stack = host->Stack();
  // The dialog is the top of the stack, above the rankings popup that Open returned. Since Open
  // found a popup, the stack is not empty here.
  auto* dialog = dynamic_cast<ui::DialogNetError*>(stack.back());
  ASSERT_NE(dialog, nullptr);
  dialog->OnOK();
  StepFrames(2);
  EXPECT_TRUE(host->Stack().empty());
}

TEST_F(RankingTest, ReturningFromOneMembersPastRankingAsksForThePastMemberRanking) {
  Answer("getGameRanking", R"({"resultType":0,"resultCode":0,"canRequestRankingTypeList":[
    {"rankingType":201,"eventName":"前回","openDt":"","imageUrl":"","isTallying":false}]})");
  Ranking* ranking = Open();
  ASSERT_NE(ranking, nullptr);
  Answer("getGameRanking", R"({"resultType":0,"resultCode":0,"pastSpecialRanking":{
    "pointType":4,"top100List":[{"ranking":1,"userId":3,"playerName":"a","point":9}]}})");
  // Set by hand to stand for a past member ranking already chosen, without going through that
  // view. Choosing member 5 must then turn 201 into 211.
  ranking->requestType = 201;
  ranking->OnMember(5);
  StepFrames(6);
  EXPECT_EQ(ranking->requestType, 211);
  RankingList* list = ranking->specialRankingList.Get();
  ASSERT_NE(list, nullptr);
  // The name comes from the event of type 201, although the request now has type 211, which is not
  // in the list of choices.
  EXPECT_EQ(list->txtEventName.Get()->GetText(), "前回");
  EXPECT_TRUE(list->btnReturn.Get()->Owner().ActiveSelf());
  // Scripted before the return, because going back sends a new request for type 201. Even an empty
  // member list brings up the member view here.
  Answer("getGameRanking", R"({"resultType":0,"resultCode":0,"pastIdolRankingList":[]})");
  list->OnClickReturn();
  StepFrames(6);
  EXPECT_EQ(ranking->requestType, 201);
  EXPECT_FALSE(list->Owner().ActiveSelf());
  ASSERT_NE(ranking->oshimenRankingList.Get(), nullptr);
  EXPECT_TRUE(ranking->oshimenRankingList.Get()->Owner().ActiveSelf());
}

TEST_F(RankingTest, BannersArriveOneAtATimeAndAFailedOneLeavesItsRowWithoutAPicture) {
  constexpr const char* kBannerA = "https://cdn.example.invalid/a.png";
  constexpr const char* kBannerB = "https://cdn.example.invalid/b.png";
  backend->Script(kBannerA, testing::FakeWebBackend::Status(404, "", 2));
  backend->Script(kBannerB, testing::FakeWebBackend::Ok(testing::TinyPng(), 2));
  // The third address has a file scheme and must never reach the backend.
  Answer("getGameRanking", R"({"resultType":0,"resultCode":0,"canRequestRankingTypeList":[
    {"rankingType":100,"eventName":"a","openDt":"","imageUrl":"https://cdn.example.invalid/a.png"},
    {"rankingType":200,"eventName":"b","openDt":"","imageUrl":"https://cdn.example.invalid/b.png"},
    {"rankingType":101,"eventName":"c","openDt":"","imageUrl":"file:///etc/passwd"}]})");
  Ranking* ranking = Open();
  ASSERT_NE(ranking, nullptr);
  // Further frames beyond those in Open, as the second banner is fetched only after the first has
  // ended.
  StepFrames(12);
  std::vector<std::string> fetched;
  for (const auto& sent : backend->sent()) {
    // The backend also records the ranking request, so only the banner host counts.
    if (sent.spec.url.find("cdn.example.invalid") != std::string::npos) {
      fetched.push_back(sent.spec.url);
    }
  }
  EXPECT_EQ(fetched, (std::vector<std::string>{kBannerA, kBannerB})) << "only web addresses";
  ASSERT_EQ(ranking->requestDataList.size(), 3u);
  // The failed first banner leaves no texture, yet does not keep the second from being fetched.
  EXPECT_EQ(ranking->requestDataList[0].texture, nullptr);
  EXPECT_NE(ranking->requestDataList[1].texture, nullptr);
  RankingEvent* choice = ranking->eventRankingList.Get();
  ASSERT_NE(choice, nullptr);
  ASSERT_EQ(choice->eventItems.size(), 3u);
  EXPECT_FALSE(choice->eventItems[0].Get()->imgBanner.Get()->Owner().ActiveSelf());
  EXPECT_TRUE(choice->eventItems[1].Get()->imgBanner.Get()->Owner().ActiveSelf());
  // Shown again, the choice has its banner at once.
  ranking->OnOtherRanking();
  // No frames are stepped after the call, so the picture must come from the texture kept in
  // requestDataList, not from a new download.
  choice = ranking->eventRankingList.Get();
  ASSERT_EQ(choice->eventItems.size(), 3u);
  EXPECT_TRUE(choice->eventItems[1].Get()->imgBanner.Get()->Owner().ActiveSelf());
}

}  // namespace
}  // namespace dobon::social
