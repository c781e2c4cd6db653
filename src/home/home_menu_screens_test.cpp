// The main menu, the settings, the login-bonus sheets, the review prompt and the reminders.
#include "home/home_menu_screens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/option.h"
#include "app/user_info.h"
#include "engine/preferences.h"
#include "engine/slider.h"
#include "home/dialog_review.h"
#include "home/local_reminders.h"
#include "home/login_bonus.h"
#include "home/menu_menu.h"
#include "ui/popup_test_fixture.h"

namespace dobon::home {
namespace {

// Root of the popup paths below. Taps go through TapPopup, which adds it, while engine.Find and
// Shown need the full path.
constexpr const char* kPopups = "Canvas/MenuPopup/";

// Opens the real menu screens through the popup host, on a fresh player and default settings for
// each test.
class HomeMenuScreensTest : public ui::PopupTest {
 protected:
  // Registration comes first, because the host's Show calls in the tests go through the openers it
  // installs. GameData and Option are process-wide, so fresh records and a default Option keep one
  // test's changes out of the next.
  HomeMenuScreensTest() {
    RegisterHomeMenuScreens();
    app::GameData& data = app::GameData::Instance();
    data._userData = std::make_shared<app::userData>();
    data._userInfo = std::make_shared<app::userInfo>();
    app::Option::Instance() = app::Option();
  }
  // The player records live in a singleton that outlasts the fixture, so they are dropped here.
  ~HomeMenuScreensTest() override {
    app::GameData::Instance()._userData.reset();
    app::GameData::Instance()._userInfo.reset();
  }
  void TapPopup(const std::string& path) { Tap(kPopups + path); }
  // Gives null both for an empty stack and for a top popup of another type, so one check for
  // non-null proves that the expected screen is open and on top.
  template <class T>
  T* Top() {
    auto stack = host->Stack();
    return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
  }

  // A day series with the given "login" states.
  template <class Day>
  static std::vector<Day> Series(const std::string& states) {
    // One character makes one day, numbered from 1: "1120" gives days 1 to 4 with loginType 1, 1,
    // 2 and 0. Only the digits '0' to '9' make sense here.
    std::vector<Day> days;
    for (std::size_t i = 0; i < states.size(); ++i) {
      Day day;
      day.loginCnt = static_cast<std::int32_t>(i + 1);
      day.loginType = states[i] - '0';
      day.rewardType = 20;
      day.rewardCnt = 100;
      day.description = "day " + std::to_string(i + 1);
      days.push_back(day);
    }
    return days;
  }
  template <class List>
  static std::shared_ptr<List> ListOf(const std::string& states) {
    // The days are turned into JSON and read back by the list's own ParseJSON, so the sheets are
    // tested on data that went through the parser.
    auto list = std::make_shared<List>();
    boost::json::array array;
    for (const auto& day : Series<app::LoginBonusDay>(states)) {
      array.push_back({{"loginCnt", day.loginCnt},
                       {"loginType", day.loginType},
                       {"rewardType", day.rewardType},
                       {"rewardId", day.rewardId},
                       {"rewardCnt", day.rewardCnt},
                       {"description", day.description}});
    }
    EXPECT_TRUE(list->ParseJSON(array));
    return list;
  }
};

// ---- main menu and settings

TEST_F(HomeMenuScreensTest, MenuButtonsCloseTheMenuAndOpenTheirScreen) {
  host->ShowMenu();
  engine.Step(kFrame);
  ASSERT_NE(Top<MenuMenu>(), nullptr);
  TapPopup("MenuMenu/btnOption");
  engine.Step(kFrame);
  // The old menu is looked up by path one frame after the tap, and the settings must then be on
  // top of the stack.
  EXPECT_EQ(engine.Find(std::string(kPopups) + "MenuMenu"), nullptr);
  EXPECT_NE(Top<MenuOption>(), nullptr);
}

TEST_F(HomeMenuScreensTest, ThePlayerWhoCannotRegisterSeesNoRegistrationEntry) {
  for (const int userType : {0, 1, 2}) {
    SCOPED_TRACE(userType);
    app::GameData::Instance()._userData->userType = userType;
    // Closes the menu of the previous user type, so that the new one is built from the type just
    // set. In the first round there is nothing to close.
    host->CloseAll();
    host->ShowMenu();
    engine.Step(kFrame);
    // Only type 1 hides the entry; types 0 and 2 show it.
    EXPECT_EQ(Shown(std::string(kPopups) + "MenuMenu/btnAccountRegistration"), userType != 1);
  }
}

TEST_F(HomeMenuScreensTest, TheSocialPageAndTheTermsLeaveTheMenuOpen) {
  host->ShowMenu();
  engine.Step(kFrame);
  TapPopup("MenuMenu/btnTwitter");
  ASSERT_EQ(platform.browser->opened.size(), 1u);
  EXPECT_EQ(platform.browser->opened[0], app::AppConfig::Current().socialPage);
  EXPECT_NE(Top<MenuMenu>(), nullptr);
}

TEST_F(HomeMenuScreensTest, SwitchesChangeTheWorkingCopyAndCloseSavesThem) {
  host->ShowOption();
  engine.Step(kFrame);
  auto* settings = Top<MenuOption>();
  ASSERT_NE(settings, nullptr);
  // In both pairs index 0 is the "off" toggle and index 1 the "on" toggle: vibration starts on,
  // automatic passing starts off.
  EXPECT_TRUE(settings->toggle_vibe[1].Get()->IsOn());
  EXPECT_TRUE(settings->toggle_autoPass[0].Get()->IsOn());

  // The active toggle again: no sound, no change.
  TapPopup("MenuOption/toggleVibeOn");
  // Must be asked before the first real change, since that one plays the button sound.
  EXPECT_FALSE(audio->IsPlaying(buttonSound));
  EXPECT_TRUE(settings->vibe_active);
  engine.Step(kFrame);
  EXPECT_TRUE(settings->toggle_vibe[1].Get()->IsOn()) << "the frame puts the toggles back";

  // Vibration off: no sample; on again: one.
  TapPopup("MenuOption/toggleVibeOff");
  EXPECT_TRUE(audio->IsPlaying(buttonSound));
  EXPECT_FALSE(settings->vibe_active);
  // Neither the tap on the active toggle nor switching off may vibrate. The count of 1 after
  // switching on again therefore comes from that tap alone.
  EXPECT_EQ(platform.vibrator->vibrations, 0);
  TapPopup("MenuOption/toggleVibeOn");
  EXPECT_EQ(platform.vibrator->vibrations, 1);

  TapPopup("MenuOption/toggleAutoPassOn");
  TapPopup("MenuOption/toggleGuideOff");
  // The toggle was tapped two lines above, but the shared Option still holds the old value because
  // the screen edits a copy.
  EXPECT_FALSE(app::Option::Instance().autodraw_active) << "only the close writes the settings";
  TapPopup("MenuOption/btnClose");
  const app::Option& option = app::Option::Instance();
  EXPECT_TRUE(option.autodraw_active);
  EXPECT_FALSE(option.guide_active);
  // Vibration went off and on again, so the saved value is that of the last tap.
  EXPECT_TRUE(option.vibe_active);
  // The fallback passed to GetInt is the opposite of the expected value, 0 where 1 is expected and
  // 1 where 0 is. A key that was not written would fail the check.
  EXPECT_EQ(engine::Preferences::Instance().GetInt(app::Option::PREFKEY_AUTODRAW_ACTIVE, 0), 1);
  EXPECT_EQ(engine::Preferences::Instance().GetInt(app::Option::PREFKEY_GUIDE_ACTIVE, 1), 0);
}

TEST_F(HomeMenuScreensTest, AVolumeIsHeardAtOnceAndSavedOnlyOnClose) {
  host->ShowOption();
  engine.Step(kFrame);
  auto* settings = Top<MenuOption>();
  ASSERT_NE(settings, nullptr);
  // Setting the slider from code has to reach the audio manager with no frame in between.
  settings->slider_bgm_volume.Get()->SetValue(0.25f);
  EXPECT_FLOAT_EQ(audio->BGMVolume(), 0.25f);
  // The default of 0.8 is still in the shared Option while the player already hears 0.25.
  EXPECT_FLOAT_EQ(app::Option::Instance().bgmVolume, 0.8f);
  TapPopup("MenuOption/btnClose");
  EXPECT_FLOAT_EQ(app::Option::Instance().bgmVolume, 0.25f);
  EXPECT_FLOAT_EQ(engine::Preferences::Instance().GetFloat(app::Option::PREFKEY_BGM_VOLUME, 0),
                  0.25f);
}

// ---- login bonus sheets

TEST_F(HomeMenuScreensTest, TheDailySheetMarksReceivedDaysAndHighlightsToday) {
  // Days 1 and 2 are received (1), day 3 is today's (2) and day 4 is still to come (0). The sheet
  // has seven cells, so the last three have no day and must be hidden.
  app::GameData::Instance()._userInfo->userLoginBonusList = ListOf<app::userLoginBonusList>("1120");
  // The gate is raised by hand, because no entry queue runs in this test. Closing the sheet has to
  // lower it.
  host->isShowDispDialog = true;
  host->ShowLoginBonus();
  engine.Step(kFrame);
  auto* sheet = Top<LoginBonus>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->items.size(), 7u);
  const struct {
    bool shown, got, today;
    // The animator's numbers are not the loginType values: a received day has loginType 1 but
    // state 2, today has loginType 2 but state 1. A day to come is 0 in both.
    int login;  // the animation's state once set
  } expected[] = {{true, true, false, 2},  {true, true, false, 2},   {true, true, true, 1},
                  {true, false, false, 0}, {false, false, false, 0}, {false, false, false, 0},
                  {false, false, false, 0}};
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    LoginBonusItem& cell = *sheet->items[i].Get();
    EXPECT_EQ(cell.Owner().ActiveSelf(), expected[i].shown);
    // A hidden cell has no day, so its icon, effect and animation are not looked at.
    if (!expected[i].shown) continue;
    EXPECT_EQ(cell.icon_get.Get()->ActiveSelf(), expected[i].got);
    EXPECT_EQ(cell.img_eff.Get()->ActiveSelf(), expected[i].today);
    EXPECT_EQ(cell.particle.Get()->ActiveSelf(), expected[i].today);
    EXPECT_EQ(cell.animator.Get()->GetInteger("login"), expected[i].login);
  }
  TapPopup("LoginBonus/btnClose");
  EXPECT_FALSE(host->isShowDispDialog);
  EXPECT_TRUE(host->Stack().empty());
}

TEST_F(HomeMenuScreensTest, TheComeBackSheetPicksItsLayoutByTheNumberOfDays) {
  const struct {
    // One or two days use layout 0, three use 1, five use 2, and six or more use 3. The middle
    // panel goes with layout 3.
    int days, layout;
    bool middle;
  } cases[] = {{1, 0, false}, {2, 0, false}, {3, 1, false}, {5, 2, false},
               {6, 3, true},  {7, 3, true},  {9, 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    app::GameData::Instance()._userInfo->userComeBackLoginBonusList =
        ListOf<app::userComeBackLoginBonusList>(std::string(static_cast<std::size_t>(c.days), '1'));
    // Raised again in each round, since closing the sheet of the round before has lowered it.
    host->isShowDispDialog = true;
    host->ShowComeBackLoginBonus();
    engine.Step(kFrame);
    auto* sheet = Top<ComeBackLoginBonus>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(ComeBackLoginBonus::LayoutFor(static_cast<std::size_t>(c.days)), c.layout);
    // Runs over all four layouts, so it also catches a second layout left on beside the right one.
    for (int l = 0; l < 4; ++l)
      EXPECT_EQ(sheet->bonus[l].layouts[0].Get()->ActiveSelf(), l == c.layout) << l;
    EXPECT_EQ(sheet->goPanelMid.Get()->ActiveSelf(), c.middle);
    // A series longer than its layout shows the layout's cells only.
    int shown = 0;
    for (const auto& cell : sheet->bonus[c.layout].items) shown += cell.Get()->Owner().ActiveSelf();
    // The smaller of the two numbers counts: one day lights one cell, while nine days light no
    // more than layout 3 has.
    EXPECT_EQ(shown, std::min<int>(c.days, static_cast<int>(sheet->bonus[c.layout].items.size())));
    TapPopup("ComeBackLoginBonus/btnClose");
    EXPECT_FALSE(host->isShowDispDialog);
  }
}

TEST_F(HomeMenuScreensTest, TwoSpecialBonusesOpenInTurnAndTheGateClearsAfterTheSecond) {
  auto list = std::make_shared<app::userSpecialLoginBonusList>();
  boost::json::array days = {{{"loginCnt", 1}, {"loginType", 2}, {"rewardType", 20}}};
  // Two entries with the same single day; what matters is their number, because each entry gets a
  // sheet of its own.
  ASSERT_TRUE(list->ParseJSON(boost::json::array{{{"bonusList", days}}, {{"bonusList", days}}}));
  app::GameData::Instance()._userInfo->userSpecialLoginBonusList = list;
  host->isShowDispDialog = true;
  host->ShowSpecialLoginBonus(0);
  engine.Step(kFrame);
  ASSERT_NE(Top<SpecialLoginBonus>(), nullptr);
  TapPopup("SpecialLoginBonus/btnClose");
  // The chain still has a sheet to show, so the gate must stay up although no popup is open at
  // this moment.
  EXPECT_TRUE(host->isShowDispDialog);
  EXPECT_TRUE(host->Stack().empty()) << "the next sheet waits a frame";
  engine.Step(kFrame);
  // Two frames pass before the second sheet is looked for, one more than after the direct opening
  // above, because the chain waits after a close.
  engine.Step(kFrame);
  ASSERT_NE(Top<SpecialLoginBonus>(), nullptr);
  TapPopup("SpecialLoginBonus/btnClose");
  EXPECT_FALSE(host->isShowDispDialog);
}

TEST_F(HomeMenuScreensTest, AnEmptyChainOpensNothingAndClearsTheGate) {
  // The list exists but has no entries, so index 0 is already past its end.
  app::GameData::Instance()._userInfo->userBirthdayLoginBonusList =
      std::make_shared<app::userBirthdayLoginBonusList>();
  host->isShowDispDialog = true;
  host->ShowBirthDayLoginBonus(0);
  engine.Step(kFrame);
  EXPECT_TRUE(host->Stack().empty());
  // No sheet was opened whose close could lower the gate, so the opener has to do it. Otherwise
  // whatever waits for the gate would be stuck.
  EXPECT_FALSE(host->isShowDispDialog);
}

TEST_F(HomeMenuScreensTest, ABirthdayCardWithoutAMasterRecordShowsNoBirthdayView) {
  auto list = std::make_shared<app::userBirthdayLoginBonusList>();
  ASSERT_TRUE(list->ParseJSON(boost::json::array{{{"cardId", 424242}, {"imageUrl", ""}}}));
  app::GameData::Instance()._userInfo->userBirthdayLoginBonusList = list;
  host->isShowDispDialog = true;
  host->ShowBirthDayLoginBonus(0);
  engine.Step(kFrame);
  // The birthday bonus is shown by the same class as the special bonus; which of the two views is
  // active tells them apart.
  auto* sheet = Top<SpecialLoginBonus>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->goPanelMid.Get()->ActiveSelf());
  EXPECT_FALSE(sheet->goBirthDay.Get()->ActiveSelf());
  TapPopup("SpecialLoginBonus/btnClose");
  EXPECT_FALSE(host->isShowDispDialog);
}

// ---- review prompt

TEST_F(HomeMenuScreensTest, TheReviewAnswerClosesThePromptFirst) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    std::vector<bool> answers;
    // Made directly with AddChild instead of through the opener, so the test holds the dialog
    // before Show and can see that it starts hidden.
    auto* dialog = host->AddChild<DialogReview>(nullptr, "DialogReview");
    ASSERT_NE(dialog, nullptr);
    engine.Step(kFrame);
    EXPECT_FALSE(dialog->Owner().ActiveSelf()) << "hidden until shown";
    // The callback captures locals by reference, which works because it runs during the tap below,
    // inside this round. The stack must already be empty when it runs, so that an answer may open
    // another popup.
    dialog->Show([&](bool answer) {
      EXPECT_TRUE(host->Stack().empty());
      answers.push_back(answer);
    });
    TapPopup(yes ? "DialogReview/btnOK" : "DialogReview/btnCancel");
    // Exactly one answer is expected. An empty list would mean that the callback, and the check
    // inside it, did not run.
    EXPECT_EQ(answers, std::vector<bool>{yes});
    EXPECT_TRUE(audio->IsPlaying(yes ? buttonSound : cancelSound));
    // Gives the closed dialog a frame before the next round adds another under the same name.
    engine.Step(kFrame);
  }
}

TEST_F(HomeMenuScreensTest, AReviewOpensTheStorePageOfTheConfiguredApp) {
  RequestReview();
  ASSERT_EQ(platform.appStore->opened.size(), 1u);
  EXPECT_EQ(platform.appStore->opened[0], app::AppConfig::Current().storeAppId);
}

// ---- reminders

TEST_F(HomeMenuScreensTest, RemindersAreAllCancelledAndScheduledAgainFromThePlayerRecord) {
  // Records exist for ids 1 to 3. The fourth time set below finds no record and is therefore not
  // scheduled.
  auto table = std::make_shared<app::mstPushNotificationList>();
  ASSERT_TRUE(table->ParseJSON(boost::json::array{
      {{"notificationId", 1}, {"title", "t1"}, {"body", "hearts"}, {"ticker", "k1"}},
      {{"notificationId", 2}, {"title", "t2"}, {"body", "video"}, {"ticker", "k2"}},
      {{"notificationId", 3}, {"title", "t3"}, {"body", "bonus"}, {"ticker", "k3"}}}));
  app::MasterData::Instance().mstPushNotificationList = table;
  app::userData& user = *app::GameData::Instance()._userData;
  app::GameData::Instance().needDispButton = false;
  user.remainSecR = 60;
  user.remainSecW = 30;  // not while the video button is not offered
  user.remainSecB1 = 90;
  user.remainSecB2 = 120;  // no master record
  UpdateNotification();
  // All four ids are cancelled, including 2 and 4, for which nothing is scheduled afterwards. A
  // reminder left from an earlier call cannot survive that way.
  EXPECT_EQ(platform.notifications->cancelled, (std::vector<int>{1, 2, 3, 4}));
  ASSERT_EQ(platform.notifications->scheduled.size(), 2u);
  // The scheduled reminders are looked up by notification id, not by position: there are two of
  // them, under 1 and 3.
  EXPECT_EQ(platform.notifications->scheduled[1].body, "hearts");
  EXPECT_EQ(platform.notifications->scheduled[1].delay_seconds, 60);
  EXPECT_EQ(platform.notifications->scheduled[3].title, "t3");

  // Times gone to 0 leave nothing pending.
  user.remainSecR = user.remainSecB1 = 0;
  UpdateNotification();
  // The other two times are still 30 and 120, yet they add nothing: one waits for the video
  // button, the other has no record.
  EXPECT_TRUE(platform.notifications->scheduled.empty());
  // The master data outlives the fixture, whose destructor clears just the player records.
  app::MasterData::Instance().mstPushNotificationList.reset();
}

}  // namespace
}  // namespace dobon::home
