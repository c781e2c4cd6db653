/*
 * Drives the header and footer bars against fake surroundings and checks what the player would
 * see, hear and send. The first fixture builds both bars under a recording menu root and puts its
 * own user object into the game data singleton, so a test writes a field and then looks at texts,
 * sprites and visibility by object path. The second fixture adds a scripted web backend and an API
 * client, so that a tap on the heart button can be followed through the confirm popup to the
 * request and the dialog that reports the answer. Both fixtures write to singletons, so their
 * destructors undo part of that state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/rijndael_crypt.h"
#include "app/user_data.h"
#include "app/utility.h"
#include "engine/engine.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "engine/web_backend.h"
#include "net/api/client.h"
#include "testing/fake_web_backend.h"
#include "testing/scripted_game_server.h"
#include "ui/common_footer.h"
#include "ui/common_header.h"
#include "ui/dialog_net_error.h"
#include "ui/dialog_ok.h"
#include "ui/menu_bar_templates.h"
#include "ui/menu_root.h"
#include "ui/popup_test_fixture.h"

namespace dobon::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

// The menu root: remembers the switches asked of it.
class FakeRoot : public engine::Component, public MenuRoot {
 public:
  // Tests write the scene field directly to pretend that another page is up; the header reads it
  // here to pick its title.
  int CurrentScene() const override { return scene; }
  void ShowHome() override { Switch(HOME, "home"); }
  void ShowGacha() override { Switch(GACHA, "gacha"); }
  void ShowCollection() override { Switch(COLLECTION, "collection"); }
  // The type goes into the entry, so a footer tap that passes 0 is logged as "exchange 0" and a
  // wrong type would fail the comparison.
  void ShowExchange(int type) override { Switch(EXCHANGE, "exchange " + std::to_string(type)); }

  int scene = TITLE;
  std::vector<std::string> log;

 private:
  // Moves the scene as well as logging, so that CurrentScene agrees with the last switch.
  void Switch(int page, std::string entry) {
    scene = page;
    log.push_back(std::move(entry));
  }
};

// The heart-item confirm popup of the item screens: remembers its page and its callback.
class FakeConfirm : public AbstractPopup {
 public:
  // Written by the opener the fixture installs, together with onFinish, once the popup has been
  // created.
  int page = -1;
  OnOkCancelDelegate onFinish;
};

// Common ground for both bars: the templates, the header's services, the user state and the root
// are in place before either bar is created.
class MenuBarsTest : public PopupTest {
 protected:
  MenuBarsTest() {
    RegisterMenuBarTemplates();
    // Both names build the same bare popup. The first serves the heart button, the second the post
    // button's composer.
    for (const char* name : {"UseHeartItemConfirm", "Message"}) {
      engine::TemplateRegistry::Register(name, [](engine::GameObject& root) {
        root.AddComponent<FakeConfirm>();
        return true;
      });
    }
    // The services are a singleton, so whatever an earlier test left there is dropped before this
    // test's own are set.
    Common_header::Services::Get() = {};
    Common_header::Services::Get().UseHeartItemConfirm =
        PopupOpener<int, OnOkCancelDelegate>::Of<FakeConfirm>(
            [](FakeConfirm& c, int page, OnOkCancelDelegate onFinish) {
              c.page = page;
              c.onFinish = std::move(onFinish);
            });
    // Only counts the calls, which lets a test tell a balloon filled once from one filled again in
    // each frame.
    Common_header::Services::Get().ShowMessageInfo = [this](engine::GameObject&) { ++fills; };
    // The singleton and the test share one object, so a later write such as user->heart = 3 is
    // what GameData holds at once.
    app::GameData::Instance()._userData = user;

    root = engine.CreateObject("Root")->AddComponent<FakeRoot>();
    MenuRoot::Install(root);
    header = app::Utility::Instantiate<Common_header>("Common_header", canvas_object);
    footer = app::Utility::Instantiate<Common_footer>("Common_footer", canvas_object);
  }
  ~MenuBarsTest() override {
    // The message service captures this fixture, so it must not stay installed once the fixture is
    // gone.
    Common_header::Services::Get() = {};
    app::GameData::Instance()._userData = before;
  }

  // Counts the visible pictures imgHeart0 to imgHeart4, so the result lies between 0 and 5 however
  // many hearts the user has.
  int HeartsShown() const {
    int shown = 0;
    for (int i = 0; i < 5; ++i) {
      shown += Shown("Canvas/Common_header/Hearts/imgHeart" + std::to_string(i)) ? 1 : 0;
    }
    return shown;
  }
  // The newest popup is last in the stack. Gives null when the stack is empty and also when
  // another kind of popup lies on top.
  FakeConfirm* Confirm() const {
    auto stack = host->Stack();
    return stack.empty() ? nullptr : dynamic_cast<FakeConfirm*>(stack.back());
  }

  // Initialized before the constructor body replaces the singleton's pointer, so it holds the
  // earlier user state that the destructor puts back.
  std::shared_ptr<app::userData> before = app::GameData::Instance()._userData;
  std::shared_ptr<app::userData> user = std::make_shared<app::userData>();
  FakeRoot* root = nullptr;
  Common_header* header = nullptr;
  Common_footer* footer = nullptr;
  int fills = 0;
};

TEST_F(MenuBarsTest, FooterTabsSwitchTheRootUnlessABusyPageBlocksThem) {
  footer->Show(true, MenuRoot::TAB_HOME, true);
  const std::vector<std::pair<std::string, std::string>> taps = {
      {"btnCollection", "collection"},
      {"btnGacha", "gacha"},
      {"btnExchange", "exchange 0"},
      {"btnHome", "home"},
  };
  for (const auto& [button, call] : taps) {
    SCOPED_TRACE(button);
    // The sound and the log are reset before each tap; otherwise the previous button's result
    // could satisfy this one's checks.
    audio->StopSE();
    root->log.clear();
    Tap("Canvas/Common_footer/" + button);
    EXPECT_THAT(root->log, ElementsAre(call));
    EXPECT_TRUE(audio->IsPlaying(buttonSound));
  }

  root->log.clear();
  audio->StopSE();
  footer->UpdateClick(true);
  Tap("Canvas/Common_footer/btnGacha");
  EXPECT_THAT(root->log, IsEmpty());
  EXPECT_FALSE(audio->IsPlaying(buttonSound)) << "a blocked tap is silent";

  // The block has to be lifted first, or the next tap would be swallowed by it and would not reach
  // the check for a missing root.
  footer->UpdateClick(false);
  engine::Destroy(&root->Owner());
  engine.Step(kFrame);
  Tap("Canvas/Common_footer/btnGacha");
  EXPECT_EQ(MenuRoot::Current(), nullptr);
  EXPECT_THAT(errors, ElementsAre("No menu root: the page is not switched"))
      << "a tap after the root went reaches nothing";
}

TEST_F(MenuBarsTest, FooterMarksTheCurrentTabAndShadesEveryPageButHome) {
  // Looks the button up by path on each call, also while the footer is hidden, which the last
  // check relies on.
  const auto sprite = [&](std::string_view button) {
    return engine.Find("Canvas/Common_footer/" + std::string(button))
        ->GetComponent<engine::Image>()
        ->Sprite();
  };
  // The current tab's picture ends in _active. The other tabs end in _home while the last argument
  // is true and in _other while it is false, as footer_gacha_home here and footer_home_other below
  // show.
  footer->Show(true, MenuRoot::TAB_HOME, true);
  EXPECT_EQ(sprite("btnHome"), "footer_home_active");
  EXPECT_EQ(sprite("btnGacha"), "footer_gacha_home");
  EXPECT_FALSE(Shown("Canvas/Common_footer/Gradation"));

  footer->Show(true, MenuRoot::TAB_EXCHANGE, false);
  EXPECT_EQ(sprite("btnHome"), "footer_home_other");
  EXPECT_EQ(sprite("btnExchange"), "footer_exchange_active");
  EXPECT_TRUE(Shown("Canvas/Common_footer/Gradation"));

  // Passes the home tab on purpose: the exchange button staying active proves that a hiding call
  // ignores the tab.
  footer->Show(false, MenuRoot::TAB_HOME, true);
  EXPECT_FALSE(Shown("Canvas/Common_footer"));
  EXPECT_EQ(sprite("btnExchange"), "footer_exchange_active") << "hiding changes no picture";
}

TEST_F(MenuBarsTest, NumbersShowHeartsBeyondFiveApart) {
  struct Case {
    std::int32_t heart;
    int pictures;
    std::string extra;
  };
  // Up to five hearts are pictures and the rest is a number: 7 gives 5 pictures and "2", while 3
  // gives 3 pictures and "0". A negative count shows as none, with "0" and not "-2".
  for (const Case& c : {Case{7, 5, "2"}, Case{6, 5, "1"}, Case{5, 5, "0"}, Case{3, 3, "0"},
                        Case{0, 0, "0"}, Case{-2, 0, "0"}}) {
    SCOPED_TRACE(c.heart);
    user->heart = c.heart;
    user->playerRank = 12;
    user->heartItemCnt = 4;
    user->coin = 123456;
    header->SetData(*user);
    EXPECT_EQ(HeartsShown(), c.pictures);
    EXPECT_EQ(TextAt("Canvas/Common_header/txtHeart"), c.extra);
  }
  EXPECT_EQ(TextAt("Canvas/Common_header/txtRank"), "12");
  EXPECT_EQ(TextAt("Canvas/Common_header/txtHeartItem"), "4");
  EXPECT_EQ(TextAt("Canvas/Common_header/txtCoin"), "123456");
}

TEST_F(MenuBarsTest, RecoveryCountdownGivesOneHeartPer1800Seconds) {
  // An arbitrary fixed moment from which each case measures its elapsed time, so the results do
  // not depend on the real clock.
  const auto last = std::chrono::system_clock::time_point{} + 1000000h;
  struct Case {
    std::string name;
    std::int32_t remainSec;
    std::chrono::milliseconds elapsed;
    std::int32_t heartBefore;
    bool autoRecover;
    // Expected:
    std::string time;  // empty: the countdown is hidden
    std::string sec;
    std::int32_t hearts;
    bool autoRecoverAfter;
  };
  // The remaining time is remainSec less the whole seconds elapsed, and each started 1800 s stands
  // for one missing heart: 3909 s is three started blocks, so 5 - 3 = 2 hearts. With 3600 s and
  // 1799.999 s elapsed, 1799 s count, which leaves 1801 s, two blocks and 3 hearts. The result
  // stops at 0, and a clock set back counts as no time elapsed. Once the time is up, hearts change
  // only if autoRecover is set: they become 5 and the flag is cleared.
  const std::vector<Case> cases = {
      {"3909 s", 3909, 0ms, 2, false, "1:05:", "09", 2, false},
      {"1800 s", 1800, 0ms, 0, false, "0:30:", "00", 4, false},
      {"1801 s", 1801, 0ms, 0, false, "0:30:", "01", 3, false},
      {"the last second", 1, 0ms, 0, false, "0:00:", "01", 4, false},
      {"9000 s", 9000, 0ms, 3, false, "2:30:", "00", 0, false},
      {"beyond 9000 s", 20000, 0ms, 3, false, "5:33:", "20", 0, false},
      {"whole seconds elapsed", 3600, 1799999ms, 0, false, "0:30:", "01", 3, false},
      {"a clock set back", 3600, -600000ms, 0, false, "1:00:", "00", 3, false},
      {"the server's longest", INT32_MAX, 0ms, 1, false, "596523:14:", "07", 0, false},
      {"ended keeps the hearts", 1800, 1800000ms, 4, false, "", "", 4, false},
      {"ended with the refill", 1800, 4000000ms, 4, true, "", "", 5, false},
      {"no countdown", 0, 0ms, 7, false, "", "", 7, false},
      {"a negative countdown", -50, 0ms, 2, true, "", "", 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that a hidden countdown, which expects both texts empty, is not judged by what
    // the previous case wrote.
    header->subscription.txtTime.Get()->SetText("");
    header->subscription.txtTimeSec.Get()->SetText("");
    user->remainSecRSS2 = c.remainSec;
    user->heart = c.heartBefore;
    user->isAutoHeratRecover = c.autoRecover;
    engine.GetClock().SetNow(last + c.elapsed);
    header->UpdateSubscription(engine.GetClock().Now(), last);
    EXPECT_EQ(Shown("Canvas/Common_header/Subscription"), !c.time.empty());
    EXPECT_EQ(TextAt("Canvas/Common_header/Subscription/txtTime"), c.time);
    EXPECT_EQ(TextAt("Canvas/Common_header/Subscription/txtTimeSec"), c.sec);
    EXPECT_EQ(user->heart, c.hearts);
    // The stored hearts may exceed the pictures: the case with 7 hearts keeps 7 and shows 5.
    EXPECT_EQ(HeartsShown(), std::min(c.hearts, 5));
    EXPECT_EQ(user->isAutoHeratRecover, c.autoRecoverAfter);
  }
}

TEST_F(MenuBarsTest, TheRefillHappensOnceAndTheServersNextValueWins) {
  const auto last = std::chrono::system_clock::time_point{} + 1000000h;
  engine.GetClock().SetNow(last);
  user->heart = 4;
  user->remainSecRSS2 = 2;
  user->isAutoHeratRecover = true;
  // Keeps calling with the same start time, so the 2 s run out inside the loop and the remaining
  // frames run with the refill already done.
  for (int frame = 0; frame < 4 * 60; ++frame) {
    header->UpdateSubscription(engine.GetClock().Now(), last);
    engine.Step(kFrame);
  }
  EXPECT_EQ(user->heart, 5);
  EXPECT_FALSE(user->isAutoHeratRecover);

  // A match spent two hearts: the server's answer refreshes the user state.
  user->heart = 3;
  // With no countdown left, a refill flag that was still set would lift the 3 hearts back to 5
  // here.
  user->remainSecRSS2 = 0;
  header->SetData(*user);
  header->UpdateSubscription(engine.GetClock().Now(), engine.GetClock().Now());
  EXPECT_EQ(user->heart, 3);
  EXPECT_EQ(HeartsShown(), 3);
}

TEST_F(MenuBarsTest, ShowSetsNameTitleAndPostButtonForThePage) {
  user->playerName = "ぷれいやー";
  user->userType = app::userData::idolAccount;
  // The title picture follows the root's scene, while the second argument of Show decides about
  // the post button.
  root->scene = MenuRoot::COLLECTION;
  header->Show(true, false);
  EXPECT_EQ(TextAt("Canvas/Common_header/txtName"), "ぷれいやー");
  EXPECT_EQ(header->imgTitle.Get()->Sprite(), "header_title_collection");
  EXPECT_FALSE(Shown("Canvas/Common_header/btnTweet")) << "posting only from home";

  root->scene = MenuRoot::HOME;
  header->Show(true, true);
  EXPECT_EQ(header->imgTitle.Get()->Sprite(), "header_title_home");
  EXPECT_TRUE(Shown("Canvas/Common_header/btnTweet"));

  // The title scene has no picture of its own here, so the one set for home just before has to
  // remain.
  root->scene = MenuRoot::TITLE;
  header->Show(true, false);
  EXPECT_EQ(header->imgTitle.Get()->Sprite(), "header_title_home") << "other pages keep it";

  header->Show(false, false);
  EXPECT_FALSE(Shown("Canvas/Common_header"));
}

TEST_F(MenuBarsTest, EachFrameFollowsTheNameTheMemberAndTheMessage) {
  auto members = std::make_shared<app::mstIdolMemberList>();
  auto member = std::make_shared<app::mstIdolMember>();
  member->memberId = 3;
  members->Add(member);
  app::MasterData::Instance().mstIdolMemberList = members;
  user->userType = app::userData::idolAccount;
  header->Show(true, true);

  user->playerName = "新しい名前";
  // A member missing from the table gives the header member 0, and 3, which is in the table, is
  // taken over in the next frame.
  user->memberId = 9;  // not in the member table
  engine.Step(kFrame);
  EXPECT_EQ(TextAt("Canvas/Common_header/txtName"), "新しい名前");
  EXPECT_EQ(header->memberId, 0);
  EXPECT_TRUE(Shown("Canvas/Common_header/btnTweet"));
  EXPECT_FALSE(Shown("Canvas/Common_header/messageInfo"));
  user->memberId = 3;
  engine.Step(kFrame);
  EXPECT_EQ(header->memberId, 3);

  auto message = std::make_shared<app::userData::oshiIdolMessage>();
  message->messageId = 5;
  user->idolMessage = message;
  StepFrames(3);
  EXPECT_EQ(fills, 1) << "filled once per new message";
  EXPECT_TRUE(Shown("Canvas/Common_header/messageInfo"));
  EXPECT_FALSE(Shown("Canvas/Common_header/btnTweet"));

  // Taking the message away also makes the header forget it, so the same message set again below
  // counts as new and fills the balloon a second time.
  user->idolMessage.reset();
  engine.Step(kFrame);
  EXPECT_FALSE(Shown("Canvas/Common_header/messageInfo"));
  EXPECT_TRUE(Shown("Canvas/Common_header/btnTweet"));

  user->idolMessage = message;  // the same message again
  engine.Step(kFrame);
  EXPECT_EQ(fills, 2);
  EXPECT_TRUE(Shown("Canvas/Common_header/messageInfo"));

  header->Show(true, false);
  // The id is new as well, so the only thing that can hold the fill count at 2 is that the home
  // page is not showing.
  user->idolMessage = std::make_shared<app::userData::oshiIdolMessage>(*message);
  user->idolMessage->messageId = 6;
  engine.Step(kFrame);
  EXPECT_EQ(fills, 2) << "the balloon belongs to the home page";
  EXPECT_FALSE(Shown("Canvas/Common_header/messageInfo"));
  // The table sits in a singleton and would otherwise still be there for the next test.
  app::MasterData::Instance().mstIdolMemberList.reset();
}

TEST_F(MenuBarsTest, PostButtonOpensTheComposerForIdolAccountsOnly) {
  int composers = 0;
  PopupOpeners::Get().Message = PopupOpener<>::Of<FakeConfirm>([&](FakeConfirm&) { ++composers; });
  user->userType = app::userData::userAccount;
  // Calls the handler directly, so the account check inside it is tested and not just the
  // visibility of the button.
  header->OnClickTweet();
  EXPECT_EQ(composers, 0);
  EXPECT_FALSE(audio->IsPlaying(buttonSound));

  user->userType = app::userData::idolAccount;
  header->Show(true, true);
  Tap("Canvas/Common_header/btnTweet");
  EXPECT_EQ(composers, 1);
  EXPECT_TRUE(audio->IsPlaying(buttonSound));
}

// The heart button against a game server that answers useHeartItem.
class HeartButtonTest : public MenuBarsTest {
 protected:
  // The backend is installed before the client is created, and the header is shown last so that
  // its heart button can be tapped.
  HeartButtonTest() {
    engine::WebBackend::Install(backend);
    client = engine.CreateObject("Client")->AddComponent<api::Client>();
    app::GameData& data = app::GameData::Instance();
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    data.token = "token-abcdef";
    header->Show(true, true);
  }
  ~HeartButtonTest() override {
    engine::WebBackend::Install(nullptr);
    app::GameData::Instance().token.clear();
  }
  void ServerAnswers(std::string_view json) {
    testing::ScriptedGameServer(backend).Answer("useHeartItem", json);
  }
  // The useHeartItem requests sent so far.
  std::size_t Sent() const {
    // Counts by the address of the call, so other requests the client may send do not disturb the
    // number.
    std::size_t sent = 0;
    for (const auto& request : backend->sent()) {
      sent += request.spec.url.find("/useHeartItem.twl") != std::string::npos ? 1 : 0;
    }
    return sent;
  }
  void Answered() {
    // Waits for the indicator to go, but for 60 frames at most: an answer that gets lost then
    // fails the caller's check and does not hang the test.
    for (int i = 0; i < 60 && indicator->show; ++i) engine.Step(kFrame);
  }

  std::shared_ptr<testing::FakeWebBackend> backend = std::make_shared<testing::FakeWebBackend>();
  api::Client* client = nullptr;
};

TEST_F(HeartButtonTest, ThePageFollowsTheHeartsAndTheItems) {
  struct Case {
    std::int32_t heart;
    std::int32_t items;
    int page;
    bool callback;
  };
  // Five or more hearts win whatever the items are, as 7 hearts with 0 items show. Below five the
  // item count decides: 0 or -1 gives NO_HEART, and 1 is enough for HEART_CONFIRM.
  for (const Case& c :
       {Case{5, 3, Common_header::HEART_FULL, false}, Case{7, 0, Common_header::HEART_FULL, false},
        Case{4, 0, Common_header::NO_HEART, true}, Case{0, -1, Common_header::NO_HEART, true},
        Case{4, 1, Common_header::HEART_CONFIRM, true}}) {
    SCOPED_TRACE(::testing::Message() << c.heart << " hearts, " << c.items << " items");
    user->heart = c.heart;
    user->heartItemCnt = c.items;
    audio->StopSE();
    Tap("Canvas/Common_header/btnHeart");
    EXPECT_TRUE(audio->IsPlaying(buttonSound));
    FakeConfirm* confirm = Confirm();
    // The checks below dereference the popup, so the test has to stop here if none opened.
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->page, c.page);
    EXPECT_EQ(static_cast<bool>(confirm->onFinish), c.callback);
    if (c.page == Common_header::NO_HEART) {
      // On this page the callback only closes the popup. The count at the end of the test proves
      // that it sends no request.
      confirm->onFinish(true);
      engine.Step(kFrame);
      EXPECT_EQ(Confirm(), nullptr) << "its button closes it";
    }
    host->CloseAll();
    engine.Step(kFrame);
  }
  EXPECT_EQ(Sent(), 0u);
}

TEST_F(HeartButtonTest, ConfirmingSendsTheItemAndReportsTheOutcome) {
  struct Case {
    std::string name;
    bool use;
    std::string answer;
    bool sent;
    bool okDialog;
    bool errorDialog;
  };
  // The failed answer carries code 20 because code 5 would lead the menu popup to its maintenance
  // dialog and not to the error dialog.
  const std::vector<Case> cases = {
      {"used", true, R"({"resultType":0,"resultCode":0,"userData":{"heart":5,"heartItemCnt":1}})",
       true, true, false},
      {"failed", true, R"({"resultType":2,"resultCode":20,"nextSceneType":1})", true, false, true},
      {"declined", false, "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user->heart = 2;
    user->heartItemCnt = 2;
    // The backend keeps the requests of earlier cases, so each case compares against the count
    // before its own tap.
    const std::size_t sentBefore = Sent();
    if (!c.answer.empty()) ServerAnswers(c.answer);
    Tap("Canvas/Common_header/btnHeart");
    FakeConfirm* confirm = Confirm();
    ASSERT_NE(confirm, nullptr);
    // Copied out first because the popup that holds it is closed before the answer is given.
    OnOkCancelDelegate onFinish = confirm->onFinish;
    confirm->Close();
    onFinish(c.use);
    EXPECT_EQ(indicator->show, c.sent);
    Answered();
    EXPECT_FALSE(indicator->show);
    EXPECT_EQ(Sent() - sentBefore, c.sent ? 1u : 0u);
    auto stack = host->Stack();
    // Exactly one popup may be left, so an outcome that opened both dialogs would fail too.
    auto* ok = stack.size() == 1 ? dynamic_cast<DialogOK*>(stack[0]) : nullptr;
    EXPECT_EQ(ok != nullptr, c.okDialog);
    if (ok != nullptr) {
      EXPECT_EQ(TextAt("Canvas/MenuPopup/DialogOK/Body"), app::ConstLanguage::headerHeartRecover);
      // Read through GameData, so the check holds whether the answer changed the user object or
      // put another in its place.
      EXPECT_EQ(app::GameData::Instance()._userData->heart, 5);
    }
    EXPECT_EQ(stack.size() == 1 && dynamic_cast<DialogNetError*>(stack[0]), c.errorDialog);
    host->CloseAll();
    engine.Step(kFrame);
  }
}

TEST_F(HeartButtonTest, AnAnswerAfterTheBarWentOnlyHidesTheIndicator) {
  user->heart = 1;
  user->heartItemCnt = 1;
  // Scripted before the first tap although that half must send nothing: the answer is there for
  // the second half.
  ServerAnswers(R"({"resultType":0,"resultCode":0})");
  Tap("Canvas/Common_header/btnHeart");
  FakeConfirm* confirm = Confirm();
  ASSERT_NE(confirm, nullptr);
  OnOkCancelDelegate onFinish = confirm->onFinish;
  host->CloseAll();
  engine::Destroy(&header->Owner());
  engine.Step(kFrame);
  onFinish(true);  // the popup outlived the bar: nothing is sent for a bar that is gone
  EXPECT_EQ(Sent(), 0u);

  // The second half needs a new bar, and this time the bar goes after the request is on its way.
  header = app::Utility::Instantiate<Common_header>("Common_header", canvas_object);
  header->Show(true, true);
  Tap("Canvas/Common_header/btnHeart");
  confirm = Confirm();
  ASSERT_NE(confirm, nullptr);
  onFinish = confirm->onFinish;
  host->CloseAll();
  onFinish(true);
  // Proves that the request is under way before the bar is destroyed; otherwise the checks below
  // would pass without testing anything.
  ASSERT_TRUE(indicator->show);
  engine::Destroy(&header->Owner());
  Answered();
  EXPECT_FALSE(indicator->show);
  // Neither the success nor the error dialog may open for a bar that is gone.
  EXPECT_THAT(host->Stack(), IsEmpty());
}

}  // namespace
}  // namespace dobon::ui
