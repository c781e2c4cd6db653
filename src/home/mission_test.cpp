// The mission list: its order, its pages and its claims.
#include "home/mission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "home/home_menu_screens.h"
#include "home/present_box.h"
#include "home/terms_support_news_test_fixture.h"

namespace dobon::home {
namespace {

using Row = Mission::MissionData;

// The order looks at id, status and progress against target, so these four values are enough for a
// row here; missionSeq stays 0 and mst stays null.
Row MakeRow(std::int32_t id, std::int32_t status, std::int32_t progress, std::int32_t target) {
  Row row;
  row.missionId = id;
  row.status = status;
  row.progressValue = progress;
  row.targetValue = target;
  return row;
}

// Each case isolates one step of the order by letting a later step point the other way or tie, as
// with a claimed mission 9 against a claimable mission 1, where the lower id alone would reverse
// them.
TEST(MissionOrder, GuardsAndTieBreaks) {
  struct Case {
    const char* name;
    Row first;
    Row second;  // expected after `first`
  };
  // In the equal-progress case 1/2 and 2/4 are both 0.5, so id 3 leads id 7. With a target of 0,
  // 3/0 counts as 0 and loses to 1/5 = 0.2. With the target of -1 both sides are 0, and id 1 leads
  // id 2.
  const Case cases[] = {
      {"the leading mission even while running", MakeRow(99004001, 0, 0, 5), MakeRow(2, 1, 5, 5)},
      {"claimed before claimable", MakeRow(9, 2, 5, 5), MakeRow(1, 1, 5, 5)},
      {"claimable before running", MakeRow(9, 1, 1, 1), MakeRow(1, 0, 4, 5)},
      {"higher progress first", MakeRow(9, 0, 3, 4), MakeRow(1, 0, 1, 4)},
      {"equal progress: lower id", MakeRow(3, 0, 1, 2), MakeRow(7, 0, 2, 4)},
      {"a target of 0 counts as no progress", MakeRow(9, 0, 1, 5), MakeRow(1, 0, 3, 0)},
      {"a negative target too", MakeRow(1, 0, 0, 5), MakeRow(2, 0, 3, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Mission::ShowsBefore(c.first, c.second));
    // Sorting needs a strict order: if both directions were true for one pair, the comparison
    // could not be used with std::sort.
    EXPECT_FALSE(Mission::ShowsBefore(c.second, c.first));
  }
  EXPECT_EQ(Mission::Ratio(3, 0), 0.0f);
  // A plain float division of 0 by 0 gives NaN, which compares false with every number and would
  // upset the progress step of the order.
  EXPECT_FALSE(std::isnan(Mission::Ratio(0, 0)));
  EXPECT_FLOAT_EQ(Mission::Ratio(1, 4), 0.25f);
}

// Sets up the player and a small mission table, then drives the real popup through scripted server
// answers and taps on scene paths.
class MissionPopupTest : public ServiceScreenTest {
 protected:
  MissionPopupTest() {
    RegisterHomeMenuScreens();
    RegisterPresentBoxScreens();
    // A box of 100: only a test that says so has it nearly full.
    app::GameData::Instance()._userData = std::make_shared<app::userData>();
    app::GameData::Instance()._userData->maxPresentBoxCnt = 100;
    // Master records exist for ids 1 to 30. Answer relies on this range, since its extra mission
    // 31 must find no record.
    auto table = std::make_shared<app::mstMissionList>();
    boost::json::array records;
    for (int id = 1; id <= 30; ++id) {
      records.push_back({{"missionId", id},
                         {"missionName", "m" + std::to_string(id)},
                         {"missionType", 2},
                         {"rewardType", 20},
                         {"rewardCnt", 10}});
    }
    // A constructor cannot use the ASSERT macros, which return from the function, so a parse
    // failure is recorded and the setup goes on.
    EXPECT_TRUE(table->ParseJSON(records));
    app::MasterData::Instance().mstMissionList = table;
  }
  // Both singletons outlive the fixture, so the table and the player are dropped here to keep them
  // out of the next test.
  ~MissionPopupTest() override {
    app::MasterData::Instance().mstMissionList.reset();
    app::GameData::Instance()._userData.reset();
  }

  // A getMissionInfo or claim answer with `count` weekly missions; those with an id in
  // `claimable` can be claimed. Mission 31 has no master record.
  static std::string Answer(int count, const std::vector<int>& claimable, int presents = 0) {
    // Sequence numbers are 100 plus the id, so a claim shows which of the two was sent: mission 21
    // appears as 121. A claimable row has progress 2 of 2, the others 0 of 2.
    boost::json::array weekly;
    for (int id = 1; id <= count; ++id) {
      const bool can = std::find(claimable.begin(), claimable.end(), id) != claimable.end();
      weekly.push_back({{"missionSeq", 100 + id},
                        {"missionId", id},
                        {"progressValue", can ? 2 : 0},
                        {"targetValue", 2},
                        {"status", can ? 1 : 0}});
    }
    // Added whatever the count, and marked claimable, so a row wrongly kept for it would show up
    // in the counts and could light the tab's mark.
    weekly.push_back({{"missionSeq", 131}, {"missionId", 31}, {"status", 1}, {"targetValue", 1}});
    boost::json::object answer{
        {"resultType", 0},
        {"resultCode", 0},
        {"userInfo",
         {{"userMissionWeeklyList", weekly},
          {"userMissionNormalList", boost::json::array()},
          {"userIconBudgeList", {{{"budgeType", 1}, {"dispCnt", presents}}}}}}};
    return boost::json::serialize(answer);
  }
  // Returns null when the stack is empty or something other than the mission list is on top. The
  // frames in between let the scripted answer arrive and the tabs be built.
  Mission* Open() {
    host->ShowMission();
    StepFrames(10);
    auto stack = host->Stack();
    return stack.empty() ? nullptr : dynamic_cast<Mission*>(stack.back());
  }
  // The last claim sent.
  boost::json::object LastClaim() const {
    return testing::ScriptedGameServer(backend).LastRequest("receiveMissionReward");
  }
};

TEST_F(MissionPopupTest, TwentyOneMissionsMakeTwoPagesAndClaimAllTakesOnlyThePageShown) {
  // Claimable rows sort first: 22 of them put missions 21 and 22 on page 2.
  std::vector<int> claimable;
  for (int id = 1; id <= 22; ++id) claimable.push_back(id);
  ServerAnswers("getMissionInfo", Answer(25, claimable));
  Mission* popup = Open();
  ASSERT_NE(popup, nullptr);
  // Held by reference so the checks after the page turn and after the claim read the current
  // values; this counts on missionPages keeping its elements in place.
  const auto& page = popup->missionPages[Mission::page_weekly];
  EXPECT_EQ(page.count, 25) << "the mission without a master record is left out";
  // 25 rows at 20 a page round up to 2 pages.
  EXPECT_EQ(page.maxPage, 2);
  EXPECT_EQ(TextAt("Canvas/MenuPopup/Mission/txtPageNow"), "1");
  EXPECT_EQ(TextAt("Canvas/MenuPopup/Mission/txtPageMax"), "2");
  EXPECT_FALSE(popup->btnForward.Get()->Interactable());
  EXPECT_TRUE(popup->btnNext.Get()->Interactable());
  EXPECT_TRUE(popup->goExclamations[0].Get()->ActiveSelf());

  Tap("Canvas/MenuPopup/Mission/btnNext");
  StepFrames(1);
  EXPECT_EQ(page.page, 2);
  // Page 2 holds rows 21 to 25: the claimable missions 21 and 22, then the running 23 to 25.
  EXPECT_EQ(popup->missionPages[0].scroll.Get()->FindDescendant("Content")->Children().size(), 5u);
  // This answer has nothing left to claim, which is why the weekly mark must be off after the
  // claim.
  ServerAnswers("receiveMissionReward", Answer(25, {}));
  Tap("Canvas/MenuPopup/Mission/btnReceive");
  StepFrames(10);
  // Weekly: the sequence numbers of page 2's claimable rows alone.
  const boost::json::object claim = LastClaim();
  EXPECT_EQ(claim.at("missionSeqs").as_string(), "121|122");
  EXPECT_EQ(claim.at("missionIds").as_string(), "");
  EXPECT_EQ(claim.at("eventMissionIds").as_string(), "");
  EXPECT_EQ(page.page, 1) << "a claim rebuilds both tabs from page 1";
  EXPECT_FALSE(popup->goExclamations[0].Get()->ActiveSelf());
}

TEST_F(MissionPopupTest, AnEmptyTabShowsTheEmptyMarkAndOneOfOne) {
  // The weekly list is not quite empty either: it carries mission 31, which is left out for lack
  // of a master record. The regular list has no entries at all.
  ServerAnswers("getMissionInfo", Answer(0, {}));
  Mission* popup = Open();
  ASSERT_NE(popup, nullptr);
  Tap("Canvas/MenuPopup/Mission/btnRegular");
  EXPECT_TRUE(Shown("Canvas/MenuPopup/Mission/goNothing"));
  // The empty tab's own page number is 0, yet the text has to read 1 of 1.
  EXPECT_EQ(TextAt("Canvas/MenuPopup/Mission/txtPageNow"), "1");
  EXPECT_EQ(TextAt("Canvas/MenuPopup/Mission/txtPageMax"), "1");
  EXPECT_FALSE(popup->btnReceive.Get()->Interactable());
}

TEST_F(MissionPopupTest, ANearlyFullPresentBoxOpensTheAlertWhichOpensTheBox) {
  // 89 presents in a box of 100 is not yet near; 90 is.
  ServerAnswers("getMissionInfo", Answer(3, {}, 89));
  Mission* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(host->Stack().size(), 1u);
  // The first list has to leave the stack before the second opens, or the stack would hold three
  // popups instead of two.
  popup->OnClose();
  StepFrames(2);

  ServerAnswers("getMissionInfo", Answer(3, {}, 90));
  // Open would return null here, because the alert and not the mission list ends up on top.
  host->ShowMission();
  StepFrames(10);
  auto stack = host->Stack();
  ASSERT_EQ(stack.size(), 2u);
  ASSERT_NE(dynamic_cast<Mission*>(stack[0]), nullptr);
  EXPECT_EQ(dynamic_cast<Mission*>(stack[0])->missionPages[0].count, 3) << "the list is built";
  ASSERT_NE(dynamic_cast<PresentBoxAlert*>(stack[1]), nullptr) << "the alert is on top";
  EXPECT_EQ(TextAt("Canvas/MenuPopup/PresentBoxAlert/txtComment"),
            "プレゼントBOXには\n100件までしか入りません。");

  // A failed fetch keeps the alert; a good one opens the box without its own warning.
  ServerAnswers("getPresentBoxInfo", R"({"resultType":1,"resultCode":1})");
  Tap("Canvas/MenuPopup/PresentBoxAlert/btnPresentBox");
  StepFrames(10);
  EXPECT_NE(engine.Find("Canvas/MenuPopup/PresentBoxAlert"), nullptr);
  // Closes whatever the failed fetch put over the alert, so the next tap can reach the alert's
  // button; the mission list and the alert stay.
  for (ui::AbstractPopup* top : host->Stack()) {
    if (!dynamic_cast<Mission*>(top) && !dynamic_cast<PresentBoxAlert*>(top)) top->Close();
  }
  StepFrames(2);
  ServerAnswers("getPresentBoxInfo", R"({"resultType":0,"resultCode":0,
      "userPresentBoxList":[{"presentSeq":5,"rewardType":20,"rewardCnt":1,"title":"t"}],
      "userFriendPresentBoxList":[]})");
  Tap("Canvas/MenuPopup/PresentBoxAlert/btnPresentBox");
  StepFrames(10);
  EXPECT_EQ(engine.Find("Canvas/MenuPopup/PresentBoxAlert"), nullptr) << "the alert closed";
  stack = host->Stack();
  // Two entries mean that the box took the alert's place: a capacity warning of its own would make
  // a third.
  ASSERT_EQ(stack.size(), 2u) << "the box over the missions, no capacity dialog";
  auto* box = dynamic_cast<PresentBox*>(stack[1]);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->pages[PresentBox::page_normal].count, 1);
}

}  // namespace
}  // namespace dobon::home
