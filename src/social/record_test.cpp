/*
 * Opens the play-record popup over a prepared user state and checks its pages, toggles and close
 * button. No server answer is involved: the records are placed in the user info first, and the
 * rows can be read as soon as Open() returns. GiveRecords() therefore has to come before Open().
 */
#include "social/record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "social/record_item.h"
#include "social/social_test_fixture.h"

namespace dobon::social {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RecordTest : public SocialTest {
 protected:
  // The player's records as a login answer would leave them.
  void GiveRecords(const std::string& listJson) {
    // A failed ASSERT in a helper leaves only the helper, not the test that called it; the test
    // then runs on with the records it had.
    ASSERT_TRUE(app::GameData::Instance()._userInfo->ParseJSON(
        boost::json::parse(R"({"userInfo":{"userGameRecordList":)" + listJson + "}}")));
  }

  // Gives null when the stack is empty or its top is not a Record, so callers assert on it first.
  Record* Open() {
    host->ShowRecord();
    auto stack = host->Stack();
    return stack.empty() ? nullptr : dynamic_cast<Record*>(stack.back());
  }

  // "title value" of each row of a page, in order.
  std::vector<std::string> Rows(const Record& record, int page) const {
    std::vector<std::string> rows;
    RecordPageBase* recordPage = record.recordPages[page].Get();
    for (engine::GameObject* row : recordPage->scrollRecord.Get()->Content()->Owner().Children()) {
      auto* item = row->GetComponent<RecordItem>();
      rows.push_back(item->txtTitle.Get()->GetText() + " " + item->txtNumber.Get()->GetText());
    }
    return rows;
  }
  // One flag per page in page order, so a check also catches two pages showing at once.
  std::vector<bool> Shown(const Record& record) const {
    std::vector<bool> shown;
    for (const auto& page : record.recordPages) shown.push_back(page.Get()->Owner().ActiveSelf());
    return shown;
  }
};

TEST_F(RecordTest, FillsEachPageFromItsRecordTypeAndShowsTheFirst) {
  // Type 1 belongs to page 0 and type 3 to page 2; type 2 is left out to keep page 1 empty. The
  // counts of the first record all differ, so two swapped rows would be noticed. The average
  // "33.3333" must read 33％, without its fraction.
  GiveRecords(R"([
    {"recordType":1,"playCnt":120,"aveAgari":"33.3333","useHeartCnt":40,"skipCnt":1,
     "reverseCnt":2,"eightCnt":3,"draw2Cnt":4,"draw3Cnt":5,"dobonCnt":6,"dobonGaeshiCnt":7,
     "burstCnt":8,"maxStraightAgariCnt":9},
    {"recordType":3,"playCnt":5,"aveAgari":"50"}])");
  Record* record = Open();
  ASSERT_NE(record, nullptr);

  EXPECT_EQ(record->page, Record::page_synthesis);
  EXPECT_THAT(Shown(*record), ElementsAre(true, false, false));
  EXPECT_THAT(
      Rows(*record, 0),
      ElementsAre("対戦数 120回", "あがり率 33％", "消費ハート数 40個", "スキップ数 1回",
                  "リバース数 2回", "エイト数 3回", "ドロー2数 4回", "ドロー3数 5回",
                  "ドボン数 6回", "ドボン返し数 7回", "バースト数 8回", "最高連続あがり回数 9回"));
  // No single-play record: that page stays without rows.
  EXPECT_THAT(Rows(*record, 1), IsEmpty());
  const auto multi = Rows(*record, 2);
  // This record gives only two values, but the page still has its full set of rows.
  ASSERT_EQ(multi.size(), 12u);
  EXPECT_EQ(multi[0], "対戦数 5回");
  EXPECT_EQ(multi[1], "あがり率 50％");
  // Holds for the page without a record too, since BuildRecord sets pageType when it creates the
  // pages.
  for (int i = 0; i < Record::page_max; ++i) EXPECT_EQ(record->recordPages[i].Get()->pageType, i);
}

TEST_F(RecordTest, WithoutRecordsEveryPageIsEmpty) {
  // A null list, not an empty one: opening must cope with there being no list at all.
  app::GameData::Instance()._userInfo->userGameRecordList = nullptr;
  Record* record = Open();
  ASSERT_NE(record, nullptr);
  for (int i = 0; i < Record::page_max; ++i) EXPECT_THAT(Rows(*record, i), IsEmpty());
}

TEST_F(RecordTest, TogglesSwitchPagesWithASoundOnlyForAnotherPage) {
  Record* record = Open();
  ASSERT_NE(record, nullptr);
  engine.Step(kFrame);

  Tap("Canvas/MenuPopup/Record/Toggles/ToggleMulti");
  EXPECT_EQ(record->page, Record::page_multi);
  EXPECT_THAT(Shown(*record), ElementsAre(false, false, true));
  EXPECT_TRUE(audio->IsPlaying(buttonSound));

  // The page shown, or an index that names no page: nothing, not even the sound.
  for (int index : {int{Record::page_multi}, -1, int{Record::page_max}}) {
    // The sound of the tap, or of an earlier round, could still be playing and would hide whether
    // OnToggle started a new one.
    audio->StopSE();
    // Called directly, as no toggle stands for -1 or page_max.
    record->OnToggle(index);
    EXPECT_EQ(record->page, Record::page_multi) << index;
    EXPECT_THAT(Shown(*record), ElementsAre(false, false, true)) << index;
    EXPECT_FALSE(audio->IsPlaying(buttonSound)) << index;
  }
}

TEST_F(RecordTest, CloseTakesThePopupOffTheStack) {
  ASSERT_NE(Open(), nullptr);
  engine.Step(kFrame);
  Tap("Canvas/MenuPopup/Record/Close");
  EXPECT_THAT(host->Stack(), IsEmpty());
  EXPECT_TRUE(audio->IsPlaying(buttonSound));
}

}  // namespace
}  // namespace dobon::social
