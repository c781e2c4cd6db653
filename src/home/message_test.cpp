// The idol message composer: its word limit, the ids it sends, its tab strip and its examples.
#include "home/message.h"

#include <gtest/gtest.h>

#include <string>

#include "app/master_data.h"
#include "home/home_menu_screens.h"
#include "home/terms_support_news_test_fixture.h"

namespace dobon::home {
namespace {

// Only the ids take part, in the order the words were picked and without sorting: 12, 5, 7 stays
// "12|5|7". A single id has no bar and no words give an empty string.
TEST(MessageWordIds, AreJoinedByBars) {
  const struct {
    std::vector<Message::Word> words;
    const char* ids;
  } cases[] = {
      {{{12, "a"}, {5, "b"}, {7, "c"}}, "12|5|7"},
      {{{12, "a"}}, "12"},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Message::WordIds(c.words), c.ids);
}

// Listed drops the example whose isUse is false and sorts the rest by number, so 3, 1, 2 with 2
// unused comes out as 1, 3.
TEST(ScriptableExampleMessageTest, ListsTheUsedExamplesInOrderAndRejectsOtherData) {
  ScriptableExampleMessage examples;
  ASSERT_TRUE(examples.Parse(R"({"lstInfo":[
      {"no":3,"exampleMessage":"c","isUse":true},
      {"no":1,"exampleMessage":"a","isUse":true},
      {"no":2,"exampleMessage":"b","isUse":false}]})"));
  const auto listed = examples.Listed();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].exampleMessage, "a");
  EXPECT_EQ(listed[1].exampleMessage, "c");
  // The inputs are an empty string, an array at the top level, a number given as a string and a
  // number beyond the 32-bit range of Info::no.
  for (const char* bad : {"", "[]", R"({"lstInfo":[{"no":"1","exampleMessage":"a"}]})",
                          R"({"lstInfo":[{"no":99999999999,"exampleMessage":"a"}]})"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(examples.Parse(bad));
    // The object still holds three examples when the first bad input arrives, so this also shows
    // that a failed Parse drops the earlier content.
    EXPECT_TRUE(examples.lstInfo.empty());
  }
}

class MessageTest : public ServiceScreenTest {
 protected:
  MessageTest() {
    // The templates and the master data must both be in place before ShowMessage, because the
    // composer builds its tabs from them as it opens.
    RegisterHomeMenuScreens();
    app::MasterData& master = app::MasterData::Instance();
    master.mstIdolMessageWordTypeList = std::make_shared<app::mstIdolMessageWordTypeList>();
    master.mstIdolMessageWordList = std::make_shared<app::mstIdolMessageWordList>();
    boost::json::array types;
    boost::json::array words;
    for (int type = 1; type <= 4; ++type) {
      types.push_back({{"wordType", type}, {"wordTypeName", "tab" + std::to_string(type)}});
      for (int k = 0; k < 2; ++k) {
        // Ids encode their tab: type 2 has words 20 and 21, shown as "w20" and "w21".
        const int id = type * 10 + k;
        words.push_back({{"wordId", id}, {"wordType", type}, {"word", "w" + std::to_string(id)}});
      }
    }
    EXPECT_TRUE(master.mstIdolMessageWordTypeList->ParseJSON(types));
    EXPECT_TRUE(master.mstIdolMessageWordList->ParseJSON(words));
    host->ShowMessage();
    // The cast gives null if something else is on top, which is why each test first asserts that
    // composer is set.
    composer = dynamic_cast<Message*>(host->Stack().back());
  }
  ~MessageTest() override {
    // The lists belong to a singleton and would otherwise still be there for the next test.
    app::MasterData::Instance().mstIdolMessageWordTypeList.reset();
    app::MasterData::Instance().mstIdolMessageWordList.reset();
  }
  // The word button of that id on the shown tab.
  MessageItem* Word(int id) {
    // A word on another tab is not found, so a null result stands for "not shown".
    for (auto* item : composer->Owner().GetComponentsInChildren<MessageItem>()) {
      if (item->wordId == id) return item;
    }
    return nullptr;
  }
  float StripX() { return composer->tsGroup.Get()->GetTransform().LocalPosition().x; }
  // Sets the position at once, without a slide, to give a test its starting point.
  void PlaceStrip(float x) { composer->tsGroup.Get()->GetTransform().SetLocalPosition({x, 0, 0}); }

  Message* composer = nullptr;
};

TEST_F(MessageTest, TabsHoldTheirWordsAndTheWordLimitHolds) {
  ASSERT_NE(composer, nullptr);
  ASSERT_EQ(composer->toggles.size(), 4u);
  EXPECT_EQ(Word(20), nullptr) << "only the first tab's words show";
  // Goes through the toggle as a tap would, so the change callback has to carry the new index to
  // the composer's page.
  composer->toggles[1].Get()->toggle.Get()->SetIsOn(true);
  EXPECT_EQ(composer->page, 1);
  ASSERT_NE(Word(20), nullptr);
  EXPECT_EQ(Word(10), nullptr);

  // Lowered from the default of 10 so that a third word already exceeds it.
  composer->maxWordCount = 2;
  Word(20)->OnClick();
  Word(21)->OnClick();
  // The count label is read after a frame has run.
  engine.Step(kFrame);
  EXPECT_EQ(composer->txtWordCount.Get()->GetText(),
            "入力可能ワード数：<color=#FFE400FF>2</color>/2");
  Word(20)->OnClick();  // one too many: the alert, and nothing added
  EXPECT_EQ(composer->inputDatas.size(), 2u);
  EXPECT_EQ(composer->txtInput.Get()->GetText(), "w20w21");
  EXPECT_NE(host->Stack().back(), composer) << "the over-limit alert is on top";
  // Takes away only the last word, not the whole input.
  composer->OnDeleteMessage();
  EXPECT_EQ(composer->txtInput.Get()->GetText(), "w20");
}

TEST_F(MessageTest, TheStripSlidesOnlyWithinItsTabsAndNotWhileSliding) {
  ASSERT_NE(composer, nullptr);
  composer->OnLeft();  // four tabs fill the window: at 0 neither way goes
  composer->OnRight();
  EXPECT_FALSE(composer->isClicked);
  // Puts the strip one tab width off its rest position, which gives OnLeft somewhere to go: from
  // 120 back to 0.
  PlaceStrip(120.0f);
  composer->OnLeft();
  EXPECT_TRUE(composer->isClicked);
  composer->OnLeft();  // ignored while the slide runs
  // Half a second is well past the 0.2 seconds of kSlideSeconds, so the slide has ended and
  // released isClicked.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(StripX(), 0.0f);
  EXPECT_FALSE(composer->isClicked);
  PlaceStrip(-120.0f);
  composer->OnRight();
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(StripX(), 0.0f);
}

TEST_F(MessageTest, ACancelledConfirmationKeepsTheWordsAndOkSendsAndCloses) {
  ASSERT_NE(composer, nullptr);
  composer->OnSendMessage();  // no word: nothing
  EXPECT_EQ(host->Stack().back(), composer);
  Word(10)->OnClick();
  composer->OnSendMessage();
  auto* confirm = dynamic_cast<MessageConfirm*>(host->Stack().back());
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->txtMessage.Get()->GetText(), "w10");
  confirm->OnCancel();
  engine.Step(kFrame);
  EXPECT_EQ(host->Stack().back(), composer);
  EXPECT_EQ(composer->inputDatas.size(), 1u);

  // The canned answer has to be set before OnOk, which is what sends the request.
  ServerAnswers("postMessage", R"({"resultType":0,"resultCode":0})");
  composer->OnSendMessage();
  confirm = dynamic_cast<MessageConfirm*>(host->Stack().back());
  ASSERT_NE(confirm, nullptr);
  confirm->OnOk();
  StepFrames(5);
  EXPECT_TRUE(host->Stack().empty()) << "the composer closes as the message goes out";
  // Exactly one request: neither the empty attempt nor the cancelled one reached the server.
  EXPECT_EQ(SentTo("postMessage").size(), 1u);
}

}  // namespace
}  // namespace dobon::home
