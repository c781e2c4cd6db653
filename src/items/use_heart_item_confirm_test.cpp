/*
 * Drives both heart popups through a test host and checks the page shown, the counts, the sounds
 * and what the callback hears. Open adds a popup, gives it a callback that appends to answers, and
 * steps one frame. The tests then call the handlers directly or tap the buttons by path. Where a
 * test must look at the popup from inside its callback, it replaces onFinish after opening.
 */
#include "items/use_heart_item_confirm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "items/item_templates.h"
#include "ui/popup_test_fixture.h"

namespace dobon::items {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HeartPopupTest : public ui::PopupTest {
 protected:
  HeartPopupTest() {
    RegisterItemTemplates();
    // GameData is reached through a shared instance, so each test starts from a new record and no
    // item count carries over.
    app::GameData::Instance()._userData = std::make_shared<app::userData>();
  }

  static constexpr const char* kPath = "Canvas/MenuPopup/UseHeartItemConfirm";

  UseHeartItemConfirm* Open(UseHeartItemConfirm::HEART_RECOVER page, bool withCallback = true) {
    auto* popup = host->AddChild<UseHeartItemConfirm>(nullptr, UseHeartItemConfirm::kTemplate);
    EXPECT_NE(popup, nullptr);
    if (!popup) return nullptr;
    UseHeartItemConfirm::OnFinish callback;
    // Without this assignment the function stays empty, the case Finish checks for before it
    // calls.
    if (withCallback) callback = [this](bool use) { answers.push_back(use); };
    popup->ShowConfirm(page, std::move(callback));
    engine.Step(kFrame);
    return popup;
  }
  std::string TextAt(const std::string& path) const {
    engine::GameObject* object = engine.Find(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    // The marker tells a missing object or component from a text that is merely empty.
    return text ? text->GetText() : "<none>";
  }
  bool Shown(const std::string& path) const {
    engine::GameObject* object = engine.Find(path);
    // A missing object and one under an inactive parent both count as not shown.
    return object && object->ActiveInHierarchy();
  }

  std::vector<bool> answers;
};

TEST_F(HeartPopupTest, ConfirmPageShowsTheItemsBeforeAndAfterOneIsUsed) {
  struct Case {
    int items;
    const char* before;
    const char* after;
  };
  for (const Case& c : {Case{2, "2", "1"}, Case{1, "1", "0"}}) {
    app::GameData::Instance()._userData->heartItemCnt = c.items;
    UseHeartItemConfirm* popup = Open(UseHeartItemConfirm::HEART_CONFIRM);
    ASSERT_NE(popup, nullptr);
    const std::string path = kPath;
    EXPECT_EQ(TextAt(path + "/HeartConfirm/Before"), c.before);
    EXPECT_EQ(TextAt(path + "/HeartConfirm/After"), c.after);
    EXPECT_TRUE(Shown(path + "/HeartConfirm"));
    EXPECT_FALSE(Shown(path + "/HeartFull"));
    EXPECT_FALSE(Shown(path + "/NoHeart"));
    // Closing frees the path for the next case's popup, and since close reports nothing, answers
    // stays empty over both passes.
    popup->OnClose();
    engine.Step(kFrame);
  }
  EXPECT_THAT(answers, IsEmpty());
}

TEST_F(HeartPopupTest, FirstButtonWinsAndReportsBeforeTheClose) {
  app::GameData::Instance()._userData->heartItemCnt = 3;
  UseHeartItemConfirm* popup = Open(UseHeartItemConfirm::HEART_CONFIRM);
  ASSERT_NE(popup, nullptr);
  // Looking at the stack from inside the callback is what proves the order: after OnOK returns,
  // the close has already been requested.
  popup->onFinish = [this, popup](bool use) {
    EXPECT_THAT(host->Stack(), ElementsAre(popup)) << "still open while it reports";
    answers.push_back(use);
  };
  // Presses that land in one frame, before the popup is gone.
  popup->OnOK();
  // OnOK has set isFinish, so this press and the next return before their sound; hence one answer
  // and no cancel sound.
  popup->OnCancel();
  popup->OnClose();
  engine.Step(kFrame);
  EXPECT_THAT(answers, ElementsAre(true));
  EXPECT_TRUE(audio->IsPlaying(buttonSound));
  EXPECT_FALSE(audio->IsPlaying(cancelSound));
  EXPECT_THAT(host->Stack(), IsEmpty());
  EXPECT_EQ(engine.Find(kPath), nullptr);
}

TEST_F(HeartPopupTest, CancelReportsFalseAndACallbackMayCloseThePopupItself) {
  UseHeartItemConfirm* popup = Open(UseHeartItemConfirm::NO_HEART);
  ASSERT_NE(popup, nullptr);
  popup->onFinish = [this, popup](bool use) {
    answers.push_back(use);
    // Finish calls Close again after this one; the empty error list below shows that the repeat
    // passes quietly.
    popup->Close();
  };
  Tap(std::string(kPath) + "/NoHeart/Cancel");
  EXPECT_THAT(answers, ElementsAre(false));
  EXPECT_TRUE(audio->IsPlaying(cancelSound));
  EXPECT_THAT(host->Stack(), IsEmpty());
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(HeartPopupTest, CloseNeverReportsOnAnyPage) {
  for (auto page : {UseHeartItemConfirm::HEART_FULL, UseHeartItemConfirm::HEART_CONFIRM,
                    UseHeartItemConfirm::NO_HEART}) {
    ASSERT_NE(Open(page), nullptr);
    Tap(std::string(kPath) + "/Close");
    EXPECT_EQ(engine.Find(kPath), nullptr) << page;
  }
  EXPECT_THAT(answers, IsEmpty());
}

TEST_F(HeartPopupTest, FullPageWithoutCallbackOnlyCloses) {
  for (const char* button : {"OK", "Cancel"}) {
    ASSERT_NE(Open(UseHeartItemConfirm::HEART_FULL, false), nullptr);
    EXPECT_TRUE(Shown(std::string(kPath) + "/HeartFull"));
    Tap(std::string(kPath) + "/HeartFull/" + button);
    EXPECT_EQ(engine.Find(kPath), nullptr) << button;
  }
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(HeartPopupTest, PageOutsideTheThreeShowsNone) {
  // MAX_PAGE is 3 and fails the page < MAX_PAGE test, so ShowConfirm hides all three pages and
  // activates none. The popup is still armed and closes by its button.
  UseHeartItemConfirm* popup = Open(UseHeartItemConfirm::MAX_PAGE);
  ASSERT_NE(popup, nullptr);
  for (const char* page : {"/HeartFull", "/HeartConfirm", "/NoHeart"}) {
    EXPECT_FALSE(Shown(std::string(kPath) + page)) << page;
  }
  Tap(std::string(kPath) + "/Close");
  EXPECT_THAT(host->Stack(), IsEmpty());
}

TEST_F(HeartPopupTest, NothingNoticeClosesWithTheButtonSound) {
  auto* dialog = host->AddChild<DialogHeartNothing>(nullptr, DialogHeartNothing::kTemplate);
  ASSERT_NE(dialog, nullptr);
  engine.Step(kFrame);
  Tap("Canvas/MenuPopup/DialogHeartNothing/Close");
  EXPECT_TRUE(audio->IsPlaying(buttonSound));
  EXPECT_THAT(host->Stack(), IsEmpty());
}

}  // namespace
}  // namespace dobon::items
