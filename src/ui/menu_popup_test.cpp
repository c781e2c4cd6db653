/*
 * Exercises the popup host inside the fixture's running engine, with FakeScreen standing in for
 * the screens of the other parts of the app. Recording() builds an opener that writes down the
 * arguments it was handed and keeps the callback, so a test installs it, calls an open operation
 * of the host, reads the log and then finishes the screen to see which callback ran. The openers
 * and the game data are reached through singletons, and fixtures and table loops put them into a
 * known state before each use. Two derived fixtures add a list of login bonuses and a scripted
 * server. Effects that need the host's own frame work are checked after engine.Step().
 */
#include "ui/menu_popup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/master_data.h"
#include "app/rijndael_crypt.h"
#include "engine/engine.h"
#include "engine/template_registry.h"
#include "net/api/client.h"
#include "testing/fake_web_backend.h"
#include "testing/scripted_game_server.h"
#include "ui/dialog_net_error.h"
#include "ui/dialog_ok.h"
#include "ui/popup_test_fixture.h"

namespace dobon::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A screen of another part of the app, as the host sees it: it records what its opener handed
// it and how it was covered, and keeps the callback it was given.
class FakeScreen : public AbstractPopup {
 public:
  // Recorded before the base class acts, so the list holds the cover and uncover calls in order.
  // Opening a screen adds no entry: an empty list means it was neither covered nor uncovered since
  // it was made.
  void OnActivate(bool b) override {
    activations.push_back(b);
    AbstractPopup::OnActivate(b);
  }
  // Closes itself, then reports, as every popup does.
  void Finish() {
    // Copied out before Close(), so that the call afterwards does not depend on a member of a
    // screen that is already closed.
    std::function<void()> call = finish;
    Close();
    // Empty for the kinds whose opener takes no callback; finishing those only closes them.
    if (call) call();
  }

  std::string log;
  // What Finish() runs after closing; set by the Keep() overloads for callbacks.
  std::function<void()> finish;
  // The yes/no callback itself, for tests that must choose the answer; Finish() can only say yes.
  std::function<void(bool)> answer;
  // The record argument with its type erased, to be compared by address. When an opener takes two
  // records the later one stays, so a present box opened with (presents, nullptr) leaves null
  // here.
  std::shared_ptr<void> record;
  std::vector<bool> activations;
};

// The quotes keep an empty text visible in the log: an event without an image reads Show(false,
// 't', 'b', '', 'd').
std::string Arg(const std::string& s) {
  return "'" + s + "'";
}
std::string Arg(bool b) {
  return b ? "true" : "false";
}
std::string Arg(std::int32_t i) {
  return std::to_string(i);
}
template <class T>
std::string Arg(const std::shared_ptr<T>& p) {
  return p ? "record" : "none";
}
// Tells only whether a callback was given. Which one it was shows when the screen finishes and the
// test looks at what changed.
template <class... A>
std::string Arg(const std::function<void(A...)>& f) {
  return f ? "callback" : "no callback";
}

void Keep(FakeScreen& s, const OnOkDelegate& f) {
  s.finish = f;
}
// Finish() answers true through this wrapper, so a caller's OK/cancel callback records "ok". The
// callback is captured by value because the argument it refers to is gone once the opener returns.
void Keep(FakeScreen& s, const std::function<void(bool)>& f) {
  s.answer = f;
  s.finish = [f] { f(true); };
}
template <class T>
void Keep(FakeScreen& s, const std::shared_ptr<T>& p) {
  s.record = p;
}
// Takes the arguments that need no keeping, such as numbers, flags and texts. Callbacks and
// records never land here, as the overloads above are the better match for them.
template <class A>
void Keep(FakeScreen&, const A&) {}

// An opener that makes a FakeScreen and records the call as "name(arg, ...)".
template <class... Args>
PopupOpener<Args...> Recording(std::string name) {
  // The name is captured by copy because the opener outlives this call: it is stored in the
  // openers and run when the host opens the screen.
  return PopupOpener<Args...>::template Of<FakeScreen>([name](FakeScreen& s, Args... args) {
    std::string log = name + "(";
    // Empty before the first argument and ", " from then on. The comma fold runs left to right, so
    // the arguments (2, true, callback) under the name ShowComp give "ShowComp(2, true,
    // callback)".
    std::string sep;
    ((log += sep + Arg(args), sep = ", "), ...);
    s.log = log + ")";
    (Keep(s, args), ...);
  });
}

// The base of the tests here: a host whose foreign screens can all be faked, but with no opener
// installed. Each test installs just the openers it needs, which lets others check what happens
// without one.
class MenuPopupTest : public PopupTest {
 protected:
  MenuPopupTest() {
    // Every screen of the other parts is a FakeScreen here.
    const MenuPopup::Templates names;
    // The names are the defaults of Templates, the same ones a host starts with. The standard
    // dialogs are absent on purpose of the tests that tap their buttons: those work on the dialogs
    // themselves. The birthday bonus needs no entry, since it shares the template of the special
    // bonus.
    for (const std::string* name : {&names.MenuMenu,
                                    &names.MenuOption,
                                    &names.AccountTransferEntrance,
                                    &names.AccountTransfer,
                                    &names.AccountTransferComp,
                                    &names.AccountRegistration,
                                    &names.AccountRegistrationEntrance,
                                    &names.AccountRegistrationComp,
                                    &names.AccountChangeName,
                                    &names.Profile,
                                    &names.LoginBonus,
                                    &names.ComeBackLoginBonus,
                                    &names.SpecialLoginBonus,
                                    &names.SubscriptionLoginBonus,
                                    &names.Notice,
                                    &names.EventNotice,
                                    &names.DialogReview,
                                    &names.DialogWeeklyMission,
                                    &names.Ranking,
                                    &names.Support,
                                    &names.PresentBox,
                                    &names.Mission,
                                    &names.SyougouSelect,
                                    &names.IconSelect,
                                    &names.ChangeItemSelect,
                                    &names.SupportGoodsSelect,
                                    &names.SyutampSelect,
                                    &names.CyalumeSelect,
                                    &names.Record,
                                    &names.RecordHistory,
                                    &names.MatchingView,
                                    &names.OchimodoriView,
                                    &names.GetSyougou,
                                    &names.Message,
                                    &names.FriendMenu,
                                    &names.DialogFriendInvitation,
                                    &names.IntimacyIncentive,
                                    &names.GachaDiaInfo,
                                    &names.Riyoukiyaku,
                                    &names.FriendRelease}) {
      engine::TemplateRegistry::Register(*name, [](engine::GameObject& root) {
        engine::RectTransform::Of(root)->SetStretched();
        root.AddComponent<FakeScreen>();
        return true;
      });
    }
  }

  // A reference to the shared set, not a copy, so an assignment here is what the host sees at its
  // next open operation.
  PopupOpeners& openers = PopupOpeners::Get();
  std::vector<std::string> caller;  // the callers' callbacks that ran
  OnOkDelegate CallerOk() {
    return [this] { caller.push_back("ok"); };
  }
  OnOkCancelDelegate CallerOkCancel() {
    return [this](bool ok) { caller.push_back(ok ? "ok" : "cancel"); };
  }
  // Null when the stack is empty and also when its top is not a FakeScreen, such as a standard
  // dialog.
  FakeScreen* Top() const {
    auto stack = host->Stack();
    return stack.empty() ? nullptr : dynamic_cast<FakeScreen*>(stack.back());
  }
};

// Follows two dialogs from opening to closing, newest first. The backdrop belongs to the stack as
// a whole, so it must survive the first close and go only after the second.
TEST_F(MenuPopupTest, StackedDialogsCoverEachOtherAndTheBackdropStaysUntilTheLastCloses) {
  std::vector<std::string> log;
  host->ShowDialogOK("title", "first", [&] { log.push_back("first"); });
  host->ShowDialogOK("title", "second", [&] {
    log.push_back("second");
    // The callback runs once its dialog is closed: the first is the top again.
    EXPECT_EQ(host->Stack().size(), 1u);
  });
  engine.Step(kFrame);
  auto stack = host->Stack();
  ASSERT_EQ(stack.size(), 2u);
  // Both copies carry the name of their template, so the upper one is renamed to give each OK
  // button a path of its own.
  stack[1]->Owner().SetName("second");
  EXPECT_FALSE(stack[0]->Owner().ActiveSelf()) << "covered";
  EXPECT_TRUE(stack[1]->Owner().ActiveSelf());
  EXPECT_TRUE(Dimmed());

  Tap("Canvas/MenuPopup/second/OK");
  EXPECT_THAT(log, ElementsAre("second"));
  EXPECT_TRUE(stack[0]->Owner().ActiveSelf()) << "uncovered";
  EXPECT_TRUE(Dimmed());
  Tap("Canvas/MenuPopup/DialogOK/OK");
  EXPECT_THAT(log, ElementsAre("second", "first"));
  // The backdrop is checked a frame after the last close, not in the same frame.
  engine.Step(kFrame);
  EXPECT_FALSE(Dimmed());
  EXPECT_TRUE(errors.empty());
}

TEST_F(MenuPopupTest, TopmostDialogStaysOutOfTheStack) {
  host->ShowDialogOK("", "below");
  // The empty braces are the missing OK callback; the last argument sends the dialog to the top
  // layer. Tapping OK further down must close it all the same.
  host->ShowDialogOK("", "above", {}, true);
  engine.Step(kFrame);
  ASSERT_EQ(host->Stack().size(), 1u);
  EXPECT_TRUE(host->Stack()[0]->Owner().ActiveSelf()) << "the top is not covered";
  // Looked up by path, because a dialog outside the stack does not appear in Stack().
  engine::GameObject* topmost = engine.Find("Canvas/toplayer/DialogOK");
  ASSERT_NE(topmost, nullptr);

  host->CloseAll();
  engine.Step(kFrame);
  EXPECT_FALSE(Dimmed()) << "the topmost dialog keeps no backdrop";
  EXPECT_TRUE(topmost->IsAlive()) << "CloseAll leaves it open";
  Tap("Canvas/toplayer/DialogOK/OK");
  EXPECT_EQ(engine.Find("Canvas/toplayer/DialogOK"), nullptr);
}

TEST_F(MenuPopupTest, CloseAllDestroysEveryStackedPopup) {
  openers.Ranking = Recording<>("Ranking");
  host->ShowRanking();
  host->ShowRanking();
  host->ShowDialogOK("", "text");
  // Taken before CloseAll(), since Stack() lists only live popups and would no longer give the
  // closed ones.
  auto stack = host->Stack();
  ASSERT_EQ(stack.size(), 3u);
  engine.Step(kFrame);
  EXPECT_TRUE(Dimmed());
  host->CloseAll();
  // No frame passes between CloseAll() and this check: the popups must count as dead at once.
  for (AbstractPopup* popup : stack) EXPECT_FALSE(popup->IsAlive());
  EXPECT_THAT(host->Stack(), IsEmpty());
  engine.Step(kFrame);
  EXPECT_FALSE(Dimmed());
}

// Closing any stacked popup uncovers whatever is on top afterwards, even a top that was never
// covered. With bottom, middle and top open, closing the middle one gives the top a single
// OnActivate(true), and the bottom one stays covered.
TEST_F(MenuPopupTest, ClosingAPopupBelowTheTopUncoversTheUnchangedTop) {
  openers.Ranking = Recording<>("Ranking");
  host->ShowRanking();
  FakeScreen* bottom = Top();
  host->ShowRanking();
  FakeScreen* middle = Top();
  host->ShowRanking();
  FakeScreen* top = Top();
  EXPECT_THAT(bottom->activations, ElementsAre(false));
  EXPECT_THAT(middle->activations, ElementsAre(false));

  middle->Close();
  EXPECT_FALSE(middle->IsAlive());
  EXPECT_EQ(host->Stack(), (std::vector<AbstractPopup*>{bottom, top}));
  EXPECT_THAT(top->activations, ElementsAre(true));
  EXPECT_TRUE(top->Owner().ActiveSelf());

  // A popup that is not stacked is only destroyed.
  engine::GameObject* outside = app::Utility::Instantiate("Ranking", toplayer);
  auto* loose = outside->GetComponent<FakeScreen>();
  // Goes through the host on purpose: Close() must notice that this popup is not in the stack and
  // leave the top alone, so its list still holds one entry.
  host->Close(loose);
  EXPECT_FALSE(loose->IsAlive());
  EXPECT_EQ(host->Stack(), (std::vector<AbstractPopup*>{bottom, top}));
  EXPECT_THAT(top->activations, ElementsAre(true));
}

// Destroying the object directly bypasses Close(), so the host learns of it only when it prunes
// its stack during a frame. That is why a Step() comes before each check.
TEST_F(MenuPopupTest, APopupDestroyedBehindTheHostsBackLeavesTheStack) {
  openers.Ranking = Recording<>("Ranking");
  host->ShowRanking();
  FakeScreen* below = Top();
  host->ShowRanking();
  engine::Destroy(&Top()->Owner());
  engine.Step(kFrame);
  EXPECT_EQ(host->Stack(), (std::vector<AbstractPopup*>{below}));
  EXPECT_TRUE(below->Owner().ActiveSelf()) << "the new top is uncovered";
  engine::Destroy(&below->Owner());
  engine.Step(kFrame);
  // One frame more than after an ordinary close, since the host must first find out that its last
  // popup is gone.
  engine.Step(kFrame);
  EXPECT_FALSE(Dimmed());
}

// Three ways to fail, each adding one error: no opener, no template, and a copy without the
// expected component. None may leave anything in the stack or run the caller's callback, because
// no dialog was there to be answered.
TEST_F(MenuPopupTest, MissingOpenersTemplatesAndComponentsOpenNothing) {
  int called = 0;
  host->ShowAccountTransfer([&](bool) { ++called; });
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("AccountTransfer"), std::string::npos) << errors[0];

  host->templates.DialogOK = "NoSuchTemplate";
  host->ShowDialogOK("", "text", [&] { ++called; });
  // A template whose copy lacks the component the opener expects.
  host->templates.Ranking = host->templates.DialogOKCancel;
  // The opener is installed this time, so the wrong component is the only reason left for the
  // failure.
  openers.Ranking = Recording<>("Ranking");
  host->ShowRanking();
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_THAT(host->Stack(), IsEmpty());
  // The third failure did make a copy; it must be discarded, or it would count as a second child
  // here.
  EXPECT_EQ(engine.Find("Canvas/MenuPopup")->ChildCount(), 1u) << "only the backdrop";
  EXPECT_EQ(host->ShowOchimodori(), nullptr);
  EXPECT_EQ(host->ShowMatching(), nullptr);
  EXPECT_EQ(called, 0);
}

// Each open operation makes its kind from its template and hands its opener the arguments and
// the right callback: the caller's, or the host's own that opens the entry-dialog gate.
TEST_F(MenuPopupTest, OpenOperationsHandTheirOpenersArgumentsAndCallbacks) {
  // What finishing the screen must change: nothing, the caller's list, the entry-dialog gate, or
  // the gate together with the player record's invitation.
  enum class Callback { kNone, kCaller, kGate, kInvitation };
  struct Case {
    std::function<void()> open;
    // Also the expected object name, since a copy is named after its template.
    std::string templateName;
    std::string log;
    Callback callback = Callback::kNone;
  };
  auto intimacy = std::make_shared<app::Intimacy>();
  auto invitation = std::make_shared<app::InviteFriend>();
  auto presents = std::make_shared<app::userPresentBoxList>();
  PopupOpeners& o = openers;
  using Bool = PopupOpeners::OnBoolDelegate;
  using Text = std::string;
  // Each entry installs its opener and then opens the screen, in that order, as the host uses the
  // opener during the call. The name in the log is made up by the entry; the arguments and their
  // order are what is being checked. The lambdas hold locals by reference, which is fine as they
  // run before the test returns.
  const std::vector<Case> cases = {
      {[&] { o.MenuMenu = Recording<>("MenuMenu"), host->ShowMenu(); }, "MenuMenu", "MenuMenu()"},
      {[&] { o.MenuOption = Recording<>("MenuOption"), host->ShowOption(); }, "MenuOption",
       "MenuOption()"},
      {[&] {
         o.AccountTransferEntrance = Recording<Bool>("ShowTransferEntrance");
         host->ShowAccountTransferEntrance([this](bool) { caller.push_back("ok"); });
       },
       "AccountTransferEntrance", "ShowTransferEntrance(callback)", Callback::kCaller},
      {[&] {
         o.AccountTransfer = Recording<Bool>("Show");
         host->ShowAccountTransfer([this](bool) { caller.push_back("ok"); });
       },
       "AccountTransfer", "Show(callback)", Callback::kCaller},
      {[&] {
         o.AccountTransferComp = Recording<std::int32_t>("ShowTransferComp");
         host->ShowAccountTransferComp(1);
       },
       "AccountTransferComp", "ShowTransferComp(1)"},
      {[&] { o.AccountRegistration = Recording<>("R"), host->ShowAccountRegistration(); },
       "AccountRegistration", "R()"},
      {[&] {
         o.AccountRegistrationEntrance = Recording<>("ShowEntrance");
         host->ShowAccountRegistrationEntrance();
       },
       "AccountRegistrationEntrance", "ShowEntrance()"},
      {[&] {
         o.AccountRegistrationComp = Recording<std::int32_t, bool, OnOkCancelDelegate>("ShowComp");
         host->ShowAccountRegistrationComp(2, true, CallerOkCancel());
       },
       "AccountRegistrationComp", "ShowComp(2, true, callback)", Callback::kCaller},
      {[&] { o.AccountChangeName = Recording<>("N"), host->ShowAccountChangeName(); },
       "AccountChangeName", "N()"},
      {[&] { o.Profile = Recording<>("SetData"), host->ShowProfile(); }, "Profile", "SetData()"},
      {[&] { o.LoginBonus = Recording<OnOkDelegate>("Show"), host->ShowLoginBonus(); },
       "LoginBonus", "Show(callback)", Callback::kGate},
      {[&] {
         o.ComeBackLoginBonus = Recording<OnOkDelegate>("Show");
         host->ShowComeBackLoginBonus();
       },
       "ComeBackLoginBonus", "Show(callback)", Callback::kGate},
      {[&] {
         o.SubscriptionLoginBonus = Recording<OnOkDelegate>("Show");
         host->ShowSubscriptionLoginBonus();
       },
       "SubscriptionLoginBonus", "Show(callback)", Callback::kGate},
      {[&] { o.Notice = Recording<OnOkDelegate>("Show"), host->ShowNotice(); }, "Notice",
       "Show(callback)", Callback::kGate},
      {[&] {
         // The one-notice form shares the template of the list but has an opener of its own. The
         // host supplies the leading false itself, and no callback is passed, so the gate stays as
         // it was.
         o.NoticeDetail = Recording<bool, Text, Text, Text, Text>("Show");
         host->ShowNoticeDetail("t", "b", "https://img", "2024");
       },
       "Notice", "Show(false, 't', 'b', 'https://img', '2024')"},
      {[&] { o.EventNotice = Recording<OnOkDelegate>("Show"), host->ShowEvent(); }, "EventNotice",
       "Show(callback)", Callback::kGate},
      {[&] {
         o.EventNoticeDetail = Recording<bool, Text, Text, Text, Text>("Show");
         host->ShowEventDetail("t", "b", "", "d");
       },
       "EventNotice", "Show(false, 't', 'b', '', 'd')"},
      {[&] {
         o.DialogWeeklyMission = Recording<OnOkDelegate>("ShowDailyMission");
         host->ShowDialogWeeklyMission();
       },
       "DialogWeeklyMission", "ShowDailyMission(callback)", Callback::kGate},
      {[&] { o.Ranking = Recording<>("Ranking"), host->ShowRanking(); }, "Ranking", "Ranking()"},
      {[&] { o.Support = Recording<>("Support"), host->ShowSupport(); }, "Support", "Support()"},
      {[&] {
         o.PresentBox =
             Recording<std::shared_ptr<app::userPresentBoxList>,
                       std::shared_ptr<app::userFriendPresentBoxList>, bool>("ShowPresentBox");
         host->ShowPresentBox(presents, nullptr, true);
       },
       "PresentBox", "ShowPresentBox(record, none, true)"},
      {[&] { o.Mission = Recording<>("Mission"), host->ShowMission(); }, "Mission", "Mission()"},
      {[&] {
         // A caller's callback goes in, yet the case expects the gate: the screen must receive the
         // host's callback, and the caller's list must stay empty.
         o.SyougouSelect = Recording<OnOkDelegate>("Show");
         host->ShowSyougouSelect(CallerOk());
       },
       "SyougouSelect", "Show(callback)", Callback::kGate},
      {[&] { o.IconSelect = Recording<>("I"), host->ShowIconSelect(); }, "IconSelect", "I()"},
      {[&] {
         o.ChangeItemSelect = Recording<std::int32_t>("Show");
         host->ShowChangeItem(3);
       },
       "ChangeItemSelect", "Show(3)"},
      {[&] { o.SupportGoodsSelect = Recording<>("G"), host->ShowSupportGoods(); },
       "SupportGoodsSelect", "G()"},
      {[&] { o.SyutampSelect = Recording<>("S"), host->ShowSyutampSelect(); }, "SyutampSelect",
       "S()"},
      {[&] { o.CyalumeSelect = Recording<>("C"), host->ShowCyalumeSelect(); }, "CyalumeSelect",
       "C()"},
      {[&] { o.Record = Recording<>("Record"), host->ShowRecord(); }, "Record", "Record()"},
      {[&] {
         o.RecordHistory = Recording<OnOkDelegate>("Show");
         host->ShowRecordHistory(CallerOk());
       },
       "RecordHistory", "Show(callback)", Callback::kCaller},
      {[&] { o.GetSyougou = Recording<OnOkDelegate>("Show"), host->ShowGetSyougou(); },
       "GetSyougou", "Show(callback)", Callback::kGate},
      {[&] { o.Message = Recording<>("Show"), host->ShowMessage(); }, "Message", "Show()"},
      {[&] { o.FriendMenu = Recording<>("F"), host->ShowFriendMenu(); }, "FriendMenu", "F()"},
      {[&] {
         // The screen gets the record and a callback of the host. Finishing it must clear both the
         // invitation in the player record and the gate.
         o.DialogFriendInvitation =
             Recording<std::shared_ptr<app::InviteFriend>, OnOkDelegate>("Show");
         host->ShowDialogFriendInvitation(invitation);
       },
       "DialogFriendInvitation", "Show(record, callback)", Callback::kInvitation},
      {[&] {
         o.IntimacyIncentive =
             Recording<std::shared_ptr<app::Intimacy>, std::int32_t>("ShowIntimacyIncentive");
         host->ShowIntimacyIncentive(intimacy, 12);
       },
       "IntimacyIncentive", "ShowIntimacyIncentive(record, 12)"},
      {[&] { o.GachaDiaInfo = Recording<>("D"), host->ShowGachaDiaInfo(); }, "GachaDiaInfo", "D()"},
      {[&] {
         o.Riyoukiyaku = Recording<bool, OnOkCancelDelegate>("Show");
         host->ShowRiyoukiyaku(true, CallerOkCancel());
       },
       "Riyoukiyaku", "Show(true, callback)", Callback::kCaller},
      {[&] {
         o.FriendRelease = Recording<std::string, OnOkCancelDelegate>("Show");
         host->ShowFriendRelease("Rin", CallerOkCancel());
       },
       "FriendRelease", "Show('Rin', callback)", Callback::kCaller},
      {[&] { o.OchimodoriView = Recording<>("O"), host->ShowOchimodori(); }, "OchimodoriView",
       "O()"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateName + " " + c.log);
    caller.clear();
    // Shut before each case so that a callback which clears it leaves a visible change; kinds
    // without such a callback must leave it shut.
    host->isShowDispDialog = true;
    // Refilled for each case because the invitation case clears it. Otherwise every case after
    // that one would find it null and fail.
    app::GameData::Instance()._userData->inviteFriend = invitation;
    c.open();
    FakeScreen* screen = Top();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(host->Stack().size(), 1u);
    EXPECT_EQ(screen->Owner().Name(), c.templateName);
    EXPECT_EQ(screen->log, c.log);
    // The copy takes over the layer of the parent it is placed under.
    EXPECT_EQ(screen->Owner().Layer(), host->Owner().Layer());

    // Closes and reports without a frame in between, so the checks below see the direct effect.
    screen->Finish();
    EXPECT_THAT(host->Stack(), IsEmpty());
    EXPECT_EQ(caller.size(), c.callback == Callback::kCaller ? 1u : 0u);
    // True is expected for the kinds with no callback or only the caller's, false for the two
    // whose callback comes from the host.
    EXPECT_EQ(host->isShowDispDialog,
              c.callback != Callback::kGate && c.callback != Callback::kInvitation);
    EXPECT_EQ(app::GameData::Instance()._userData->inviteFriend == nullptr,
              c.callback == Callback::kInvitation);
  }
  EXPECT_TRUE(errors.empty());
}

// A dialog that never opened can never report its end, so the host has to clear the gate itself,
// or the home page would be kept waiting.
TEST_F(MenuPopupTest, EntryDialogsThatCannotOpenLeaveTheGateOpen) {
  // No openers installed: each reports and opens nothing, and the home page may go on.
  for (const auto& open : std::vector<std::function<void()>>{
           [&] { host->ShowLoginBonus(); }, [&] { host->ShowNotice(); },
           [&] { host->ShowGetSyougou(); }, [&] { host->ShowReviwe(); },
           [&] { host->ShowDialogFriendInvitation(nullptr); }}) {
    // Shut again for each operation, so that each has to clear it by itself.
    host->isShowDispDialog = true;
    open();
    EXPECT_FALSE(host->isShowDispDialog);
  }
  EXPECT_EQ(errors.size(), 5u);
  EXPECT_THAT(host->Stack(), IsEmpty());
}

class LoginBonusChainTest : public MenuPopupTest {
 protected:
  // Three separate records, so that an entry can be told from the others by its address alone.
  LoginBonusChainTest() {
    list = std::make_shared<app::userSpecialLoginBonusList>();
    for (int i = 0; i < 3; ++i) list->Add(std::make_shared<app::userSpecialLoginBonus>());
    app::GameData::Instance()._userInfo->userSpecialLoginBonusList = list;
    openers.SpecialLoginBonus =
        Recording<std::shared_ptr<app::userSpecialLoginBonus>, OnOkDelegate>("Special");
  }
  // The entry the open popup shows, or -1 when none is open.
  int Shown() const {
    FakeScreen* screen = Top();
    if (screen == nullptr) return -1;
    for (std::size_t i = 0; i < list->size(); ++i) {
      if (screen->record == (*list)[i]) return static_cast<int>(i);
    }
    // A screen is open but shows no entry of the list; kept apart from -1 so that a wrong record
    // is not taken for a closed popup.
    return -2;
  }
  std::shared_ptr<app::userSpecialLoginBonusList> list;
};

// With three entries the run is 0, wait, 1, wait, 2, wait, end. The gate must hold through the
// waits too, which the check at the start of each round proves. Running off the end of the list
// this way is normal and reports no error.
TEST_F(LoginBonusChainTest, OpensEachEntryAFrameAfterThePreviousClosedThenOpensTheGate) {
  host->isShowDispDialog = true;
  host->ShowSpecialLoginBonus(0);
  for (int entry = 0; entry < 3; ++entry) {
    SCOPED_TRACE(entry);
    ASSERT_EQ(Shown(), entry);
    EXPECT_TRUE(host->isShowDispDialog);
    Top()->Finish();
    EXPECT_EQ(Shown(), -1) << "the next waits a frame";
    engine.Step(kFrame);
  }
  EXPECT_EQ(Shown(), -1);
  EXPECT_FALSE(host->isShowDispDialog);
  EXPECT_TRUE(errors.empty());
}

TEST_F(LoginBonusChainTest, AnEntryOutsideTheListOpensNothingAndOpensTheGate) {
  // The list holds entries 0 to 2, so these are the first index past the end and one before the
  // start. Unlike the end of a chain, starting outside the list counts as an error.
  for (int entry : {3, -1}) {
    host->isShowDispDialog = true;
    host->ShowSpecialLoginBonus(entry);
    EXPECT_EQ(Shown(), -1);
    EXPECT_FALSE(host->isShowDispDialog);
  }
  // The birthday list is empty: nothing to show there either.
  openers.BirthDayLoginBonus =
      Recording<std::shared_ptr<app::userBirthdayLoginBonus>, OnOkDelegate>("Birthday");
  // The birthday opener is installed, so the empty list alone keeps the popup from opening. It
  // adds the third error to the two from the loop.
  host->isShowDispDialog = true;
  host->ShowBirthDayLoginBonus(0);
  EXPECT_EQ(Shown(), -1);
  EXPECT_FALSE(host->isShowDispDialog);
  EXPECT_EQ(errors.size(), 3u);
}

TEST_F(LoginBonusChainTest, TheChainEndsWithItsHost) {
  host->ShowSpecialLoginBonus(0);
  FakeScreen* screen = Top();
  // A popup outside the host reports after the host is gone: nothing is reached.
  std::function<void()> late = screen->finish;
  // Leaves the next entry waiting for the coming frame. The host is destroyed before that frame,
  // so the frames that follow must not open anything or report an error.
  screen->Finish();
  engine::Destroy(&host->Owner());
  engine.Step(kFrame);
  engine.Step(kFrame);
  // Runs the host's callback a second time, now that the host is dead. It holds the host weakly
  // and so must do nothing.
  late();
  EXPECT_EQ(MenuPopup::Instance(), nullptr);
  EXPECT_TRUE(errors.empty());
}

// The review prompt's answer goes to the game server; the gate opens when the server answered.
class ReviewPromptTest : public MenuPopupTest {
 protected:
  ReviewPromptTest() {
    engine::WebBackend::Install(backend);
    client = engine.CreateObject("Client")->AddComponent<api::Client>();
    openers.DialogReview = Recording<OnOkCancelDelegate>("Show");
    openers.RequestReview = [this] { ++storePages; };
  }
  // The backend and the token are shared beyond this fixture, so both are taken back for the tests
  // that follow.
  ~ReviewPromptTest() override {
    engine::WebBackend::Install(nullptr);
    app::GameData::Instance().token.clear();
  }
  // Has to match the address the client calls, as the scripted answer is filed under it.
  static std::string Url() {
    return "https://" + app::AppConfig::Current().gameServerHost + api::Client::kDefaultBasePath +
           "/registerReview.twl";
  }
  void ServerAnswers(std::string_view json) {
    backend->Script(Url(), testing::ScriptedGameServer::Enciphered(json));
  }

  std::shared_ptr<testing::FakeWebBackend> backend = std::make_shared<testing::FakeWebBackend>();
  api::Client* client = nullptr;
  int storePages = 0;
};

// The gate follows the server, not the prompt: it stays shut while the call is under way and opens
// whether the call succeeds or fails. When no call is made it opens at once. The store page opens
// only if the player agreed and the server accepted.
TEST_F(ReviewPromptTest, TheAnswerIsSentAndTheGateOpensWithTheServersAnswer) {
  struct Case {
    std::string name;
    bool loggedIn;
    bool agreed;
    std::string answer;
    bool sent;
    int storePages;
    bool errorDialog;
  };
  const std::vector<Case> cases = {
      {"agreed", true, true, R"({"resultType":0,"resultCode":0})", true, 1, false},
      {"declined", true, false, R"({"resultType":0,"resultCode":0})", true, 0, false},
      {"failed", true, true, R"({"resultType":2,"resultCode":20,"nextSceneType":1})", true, 0,
       true},
      {"not sent", false, true, "", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::GameData& data = app::GameData::Instance();
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    data.token = c.loggedIn ? "token-abcdef" : "";
    storePages = 0;
    // The backend keeps its list across the cases, so each case counts only what it added.
    const std::size_t sentBefore = backend->sent().size();
    if (!c.answer.empty()) ServerAnswers(c.answer);

    host->isShowDispDialog = true;
    host->ShowReviwe();
    FakeScreen* prompt = Top();
    ASSERT_NE(prompt, nullptr);
    // The steps of FakeScreen::Finish() written out, because that one always answers true and this
    // test also needs a refusal. The callback is copied before the prompt closes.
    std::function<void(bool)> answer = prompt->answer;
    prompt->Close();
    answer(c.agreed);
    EXPECT_EQ(indicator->show, c.sent);
    EXPECT_EQ(host->isShowDispDialog, c.sent) << "shut until the server answers";
    // Ends as soon as the gate opens; the limit of 60 frames turns an answer that never arrives
    // into a failed check instead of an endless loop.
    for (int i = 0; i < 60 && host->isShowDispDialog; ++i) engine.Step(kFrame);
    EXPECT_FALSE(host->isShowDispDialog);
    EXPECT_FALSE(indicator->show);
    EXPECT_EQ(backend->sent().size() - sentBefore, c.sent ? 1u : 0u);
    EXPECT_EQ(storePages, c.storePages);
    auto stack = host->Stack();
    // True only if the error dialog is the single popup left, so any other leftover popup does not
    // pass for it.
    EXPECT_EQ(stack.size() == 1 && dynamic_cast<DialogNetError*>(stack[0]), c.errorDialog);
    // Removes the error dialog of the failed case. If it stayed, the following case would find it
    // in the stack and take it for its own.
    host->CloseAll();
  }
}

// The newest host replaces the earlier one. Destroying it does not bring the earlier host back,
// though that one is still alive: Instance() is null until another host is made.
TEST_F(MenuPopupTest, EachNewHostBecomesTheInstance) {
  EXPECT_EQ(MenuPopup::Instance(), host);
  auto* second = app::Utility::Instantiate<MenuPopup>("MenuPopup", canvas_object);
  EXPECT_EQ(MenuPopup::Instance(), second);
  engine::Destroy(&second->Owner());
  EXPECT_EQ(MenuPopup::Instance(), nullptr);
}

TEST_F(MenuPopupTest, MatchingViewIsCopiedUnderTheHostWithoutStacking) {
  openers.Ranking = Recording<>("Ranking");
  openers.MatchingView = ViewOpener::Of<FakeScreen>();
  host->ShowRanking();
  FakeScreen* top = Top();
  engine::Component* view = host->ShowMatching();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Owner().Parent(), &host->Owner());
  EXPECT_EQ(host->Stack(), (std::vector<AbstractPopup*>{top}));
  EXPECT_TRUE(top->activations.empty()) << "the top is not covered";
  // Empties the stack but must leave the view, which is a child of the host without being stacked.
  // With only the view left the backdrop goes off.
  host->CloseAll();
  engine.Step(kFrame);
  EXPECT_FALSE(Dimmed());
  EXPECT_TRUE(view->IsAlive());
}

TEST_F(MenuPopupTest, HelpOpensTheHelpAddressOfTheMasterData) {
  // The master data is shared, so the list is swapped for a fresh one and the saved pointer put
  // back afterwards; the original list itself is never changed.
  auto& urls = app::MasterData::Instance().mstUrlList;
  auto saved = urls;
  urls = std::make_shared<app::mstUrlList>();
  // The list is still empty, so this call must open nothing. The single address expected at the
  // end covers both calls.
  host->ShowHelp();
  ASSERT_TRUE(urls->ParseJSON(boost::json::parse(
      R"([{"urlType":2,"url":"https://example.invalid/rule"},
          {"urlType":1,"url":"https://example.invalid/help"}])")));
  // The wanted entry stands second in the list, which shows that it is chosen by its urlType and
  // not by its position.
  host->ShowHelp();
  urls = saved;
  EXPECT_THAT(platform.browser->opened, ElementsAre("https://example.invalid/help"));
}

TEST_F(MenuPopupTest, TheDevelopmentSelectorIsNeverOpened) {
  // Makes sure the template exists, so the null below comes from the host's refusal and not from a
  // copy that failed.
  ASSERT_TRUE(engine::TemplateRegistry::Has(host->templates.DebugSelectorPopup));
  EXPECT_EQ(host->ShowDebugSelectorPopup(), nullptr);
  EXPECT_THAT(host->Stack(), IsEmpty());
  EXPECT_EQ(engine.Find("Canvas/MenuPopup")->ChildCount(), 1u) << "only the backdrop";
}

}  // namespace
}  // namespace dobon::ui
