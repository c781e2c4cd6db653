/*
 * Runs both carousels on the popup host of the fixture, from their registered templates. The
 * prologue test follows the automatic paging to the close, and the tutorial test switches the
 * rules address between two presses.
 */
#include "home/introduction_screens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/master_data.h"
#include "ui/popup_test_fixture.h"

namespace dobon::home {
namespace {

class IntroductionScreensTest : public ui::PopupTest {
 protected:
  IntroductionScreensTest() { RegisterIntroductionScreens(); }
  // The master data is a singleton that outlives the test, so the rules record is removed again.
  ~IntroductionScreensTest() override { app::MasterData::Instance().mstUrlList->Clear(); }

  static void SetRulesPage(const std::string& url) {
    auto& urls = *app::MasterData::Instance().mstUrlList;
    // Clearing first leaves a single RULE record, so the second call replaces the address of the
    // first.
    urls.Clear();
    auto record = std::make_shared<app::mstUrl>();
    record->urlType = app::mstUrl::RULE;
    record->url = url;
    urls.Add(std::move(record));
  }
};

TEST_F(IntroductionScreensTest, TheProloguePagesThroughItsPicturesAndClosesOnceAtTheEnd) {
  auto* prologue = host->AddChild<Prologue>(nullptr, Prologue::kTemplate);
  ASSERT_NE(prologue, nullptr);
  int closed = 0;
  prologue->Show(true, [&closed] { ++closed; });
  EXPECT_EQ(prologue->introductionItems.size(), static_cast<std::size_t>(prologue->page_max));
  EXPECT_FALSE(prologue->btn_start.Get()->Interactable());
  // The pages advance by themselves until the last, where the player may start.
  StepSeconds(ui::IntroductionBase::kAutoWait * prologue->page_max);
  // Asserted, since closing is meant for the last page, when "Start" can be pressed.
  ASSERT_TRUE(prologue->btn_start.Get()->Interactable());
  prologue->OnClose();
  EXPECT_EQ(closed, 1);
  // The callback has already run inside OnClose; the emptied stack is checked a frame later.
  StepFrames(1);
  EXPECT_TRUE(host->Stack().empty());
}

TEST_F(IntroductionScreensTest, TheTutorialsWebButtonOpensTheRulesPageOnlyWhenThereIsOne) {
  auto* tutorial = host->AddChild<Tutrial>(nullptr, Tutrial::kTemplate);
  ASSERT_NE(tutorial, nullptr);
  tutorial->Show(true, nullptr);
  // The record exists but its address is empty, so the sound plays and nothing opens.
  SetRulesPage("");
  tutorial->OnWeb();
  EXPECT_TRUE(audio->IsPlaying(buttonSound));
  EXPECT_TRUE(platform.browser->opened.empty());
  SetRulesPage("https://example.test/rules");
  tutorial->OnWeb();
  EXPECT_EQ(platform.browser->opened, (std::vector<std::string>{"https://example.test/rules"}));
}

}  // namespace
}  // namespace dobon::home
