/*
 * Opens the history popup through the popup host against scripted server answers and checks what
 * the player would see. The answer is scripted before Open(), because opening already sends the
 * request. Answered() then steps the frames in which the answer arrives, and only after it do
 * rows, marks and the indicator have their final state. Helpers read the rows back from the scene
 * objects.
 */
#include "social/record_history.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/image_loder.h"
#include "engine/builtin_resources.h"
#include "social/record_history_item.h"
#include "social/social_test_fixture.h"
#include "testing/bundle_fixture.h"
#include "ui/dialog_net_error.h"

namespace dobon::social {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kPage = "getGameRecordHistory";

class RecordHistoryTest : public SocialTest {
 protected:
  // Pictures exist only for coin ticket 3 and card-experience ticket 5. An entry with another id,
  // such as 99, therefore tests the case of a picture the app lacks.
  RecordHistoryTest() {
    // LoadTicket returns early without an ImageLoder instance, so one must exist before a row is
    // filled.
    engine.CreateObject("ImageLoder")->AddComponent<content::ImageLoder>()->UnloadChache();
    for (const char* name : {"icon_cticket_3_01", "icon_gticket_5_01"}) {
      EXPECT_TRUE(engine::BuiltinResources::Register(
          std::string("iconItem/") + name, engine::AssetType::kSprite, testing::TinyPng()));
    }
  }
  // The resource registry is reached through static calls and is not owned by the fixture, so the
  // pictures are cleared here rather than left to the next test.
  ~RecordHistoryTest() override { engine::BuiltinResources::Clear(); }

  // Gives the popup on top of the host's stack, or null when the stack is empty or its top is
  // something else.
  RecordHistory* Open(ui::OnOkDelegate onFinish = {}) {
    host->ShowRecordHistory(std::move(onFinish));
    auto stack = host->Stack();
    return stack.empty() ? nullptr : dynamic_cast<RecordHistory*>(stack.back());
  }
  // Frames until the client has delivered the answer.
  void Answered() { StepFrames(6); }

  // goScroll holds the row parent itself, not the scroll view, so its direct children are the
  // rows.
  std::vector<RecordHistoryItem*> Rows(const RecordHistory& history, int page) const {
    std::vector<RecordHistoryItem*> rows;
    for (engine::GameObject* row : history.goScroll[page].Get()->Children()) {
      rows.push_back(row->GetComponent<RecordHistoryItem>());
    }
    return rows;
  }
  // Gives an entry per slot, "-" for a hidden one, so a result shows the position of a ticket as
  // well as its picture.
  static std::vector<std::string> Tickets(const RecordHistoryItem& row) {
    std::vector<std::string> shown;
    for (const auto& ticket : row.imgTickets) {
      engine::Image* image = ticket.Get();
      shown.push_back(image->Owner().ActiveSelf() ? image->Sprite() : "-");
    }
    return shown;
  }
  static bool Active(const engine::WeakRef<engine::GameObject>& object) {
    return object.Get()->ActiveSelf();
  }
};

TEST_F(RecordHistoryTest, FillsBothPagesAndOpensOnMultiPlay) {
  // The three multi-play entries cover two tickets, one ticket, and one without a picture. Fields
  // left out count as zero: the second entry has no oshiMemberPt, so its point must hide.
  Answer(kPage, R"({"resultType":0,"resultCode":0,
    "userSingleGameRecordHistoryList":[],
    "userMultiGameRecordHistoryList":[
      {"elapsedDt":"3分前","heartCnt":2,"coinUpTicketId":3,"cardExpUpTicketId":5,"oshiMemberPt":40},
      {"elapsedDt":"1日前","heartCnt":1,"cardExpUpTicketId":5},
      {"elapsedDt":"2日前","heartCnt":0,"coinUpTicketId":99}]})");
  RecordHistory* history = Open();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->page, RecordHistory::page_multi);
  // Checked before a frame has run: the indicator goes up as soon as the request is queued.
  EXPECT_TRUE(indicator->show);
  Answered();

  EXPECT_FALSE(indicator->show);
  EXPECT_FALSE(Active(history->goParent[0]));
  EXPECT_TRUE(Active(history->goParent[1]));
  // An empty list shows its page's mark; rows come in the answer's order.
  EXPECT_TRUE(Active(history->goNothing[0]));
  EXPECT_THAT(Rows(*history, 0), IsEmpty());
  EXPECT_FALSE(Active(history->goNothing[1]));
  const auto rows = Rows(*history, 1);
  ASSERT_EQ(rows.size(), 3u);

  EXPECT_EQ(rows[0]->txtTime.Get()->GetText(), "3分前");
  EXPECT_EQ(rows[0]->txtHeart.Get()->GetText(), "2");
  EXPECT_TRUE(Active(rows[0]->pt.parent));
  EXPECT_EQ(rows[0]->pt.text.Get()->GetText(), "40");
  EXPECT_THAT(Tickets(*rows[0]), ElementsAre("icon_cticket_3_01", "icon_gticket_5_01"));

  // No points: the point hides. Only the card-experience ticket: it takes the first slot.
  EXPECT_FALSE(Active(rows[1]->pt.parent));
  EXPECT_THAT(Tickets(*rows[1]), ElementsAre("icon_gticket_5_01", "-"));
  // A ticket whose picture the app lacks stays hidden.
  EXPECT_THAT(Tickets(*rows[2]), ElementsAre("-", "-"));

  Tap("Canvas/MenuPopup/RecordHistory/Toggles/ToggleSingle");
  EXPECT_EQ(history->page, RecordHistory::page_single);
  EXPECT_TRUE(Active(history->goParent[0]));
  EXPECT_FALSE(Active(history->goParent[1]));
}

// A missing list differs from an empty one: the page gets neither rows nor the "no history" mark,
// which stays hidden as the template built it.
TEST_F(RecordHistoryTest, AListTheAnswerLacksLeavesItsPageUntouched) {
  Answer(kPage, R"({"resultType":0,"resultCode":0,
    "userSingleGameRecordHistoryList":[{"elapsedDt":"1分前","heartCnt":1}]})");
  RecordHistory* history = Open();
  ASSERT_NE(history, nullptr);
  Answered();
  EXPECT_EQ(Rows(*history, 0).size(), 1u);
  EXPECT_FALSE(Active(history->goNothing[0]));
  EXPECT_THAT(Rows(*history, 1), IsEmpty());
  EXPECT_FALSE(Active(history->goNothing[1]));
}

TEST_F(RecordHistoryTest, AFailureShowsTheErrorDialogAndLeavesThePopupOpenAndEmpty) {
  Answer(kPage, R"({"resultType":1,"resultCode":1})");
  RecordHistory* history = Open();
  ASSERT_NE(history, nullptr);
  Answered();

  EXPECT_FALSE(indicator->show);
  auto stack = host->Stack();
  ASSERT_EQ(stack.size(), 2u);
  // The error dialog is stacked above the popup, which keeps its place at the bottom.
  EXPECT_EQ(stack[0], history);
  EXPECT_NE(dynamic_cast<ui::DialogNetError*>(stack[1]), nullptr);
  for (int i = 0; i < RecordHistory::page_max; ++i) {
    EXPECT_THAT(Rows(*history, i), IsEmpty());
    EXPECT_FALSE(Active(history->goNothing[i]));
  }
}

TEST_F(RecordHistoryTest, NotLoggedInSendsNothingAndShowsNoIndicator) {
  // The fixture logs in, so the token is cleared before Open(), while nothing has been sent yet.
  app::GameData::Instance().token.clear();
  RecordHistory* history = Open();
  ASSERT_NE(history, nullptr);
  Answered();
  EXPECT_THAT(backend->sent(), IsEmpty());
  EXPECT_FALSE(indicator->show);
  EXPECT_EQ(host->Stack().size(), 1u);
}

TEST_F(RecordHistoryTest, CloseRunsTheFinishCallbackAfterClosingOnce) {
  Answer(kPage, R"({"resultType":0,"resultCode":0})");
  int finished = 0;
  // 99 is a size this stack does not reach, so reading 0 later shows that the callback ran and
  // found the popup already off the stack.
  std::size_t stackAtFinish = 99;
  RecordHistory* history = Open([&] {
    ++finished;
    stackAtFinish = host->Stack().size();
  });
  ASSERT_NE(history, nullptr);
  Answered();
  history->OnClose();
  history->OnClose();  // a second tap in the same frame
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(stackAtFinish, 0u);
  EXPECT_TRUE(audio->IsPlaying(buttonSound));
}

TEST_F(RecordHistoryTest, AnAnswerAfterThePopupWentOnlyHidesTheIndicator) {
  Answer(kPage, R"({"resultType":1,"resultCode":1})");
  RecordHistory* history = Open();
  ASSERT_NE(history, nullptr);
  // Destroyed between request and answer, so the answer finds no popup. It is a failure, yet no
  // error dialog may appear.
  engine::Destroy(&history->Owner());  // gone with its scene, say
  Answered();
  EXPECT_FALSE(indicator->show);
  EXPECT_THAT(host->Stack(), IsEmpty());
}

}  // namespace
}  // namespace dobon::social
