/*
 * Runs the home page frame by frame in the test engine and checks its queue of entry dialogs,
 * badges, card, tap reactions, buttons and present-box request. HomeTest swaps the screens for
 * StubScreen, the card widget for FakeCard and the random source for a scripted one, so the tests
 * see what the page asked for without the real screens. A test sets flags and records in the
 * shared GameData, shows the page and steps frames; the page reads them and opens popups through
 * the host. A screen must be finished before the queue goes on, which RunQueue does while it logs
 * one entry per frame. The derived fixtures add a voice set for taps and a scripted server for the
 * present box.
 */
#include "home/home.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/master_data.h"
#include "app/rijndael_crypt.h"
#include "content/member_voice_set.h"
#include "engine/template_registry.h"
#include "home/home_templates.h"
#include "home/scripted_home_hooks.h"
#include "net/api/client.h"
#include "testing/fake_web_backend.h"
#include "testing/scripted_game_server.h"
#include "ui/dialog_net_error.h"
#include "ui/dialog_ok.h"
#include "ui/popup_test_fixture.h"

namespace dobon::home {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A screen opened through the popup host: it knows which opener made it and keeps the end
// callback it was handed.
class StubScreen : public ui::AbstractPopup {
 public:
  // Closes, then reports, as every popup does.
  void Finish() {
    // The callback is copied out before Close, so that calling it does not depend on the screen
    // still being there.
    std::function<void()> call = finish;
    Close();
    // Stays empty for screens whose opener takes no callback, such as the profile or the ranking.
    if (call) call();
  }
  std::string name;
  std::function<void()> finish;
};

// Builds an opener with the given argument list that makes a StubScreen, names it and keeps the
// end callback found among the arguments. The name is needed because all stubbed screens share one
// class.
template <class... Args>
ui::PopupOpener<Args...> Stub(std::string name) {
  return ui::PopupOpener<Args...>::template Of<StubScreen>([name](StubScreen& s, Args... args) {
    s.name = name;
    [[maybe_unused]] auto keep = [&s](const auto& arg) {
      using A = std::decay_t<decltype(arg)>;
      // Picks the callback by its type, so its place in the argument list does not matter.
      // Arguments of other types, such as records and lists, are ignored.
      if constexpr (std::is_same_v<A, ui::OnOkDelegate>) s.finish = arg;
      // A callback that expects an answer is wrapped to report false. A review prompt finished by
      // a test thus counts as declined.
      if constexpr (std::is_same_v<A, ui::OnOkCancelDelegate>) s.finish = [arg] { arg(false); };
    };
    (keep(args), ...);
  });
}

// The card widget as the page sees it: it records what the page asked of it.
class FakeCard : public HomeCardWidget {
 public:
  // The card object belongs to the page's tree and may be destroyed with it, hence the weak
  // reference behind Object().
  explicit FakeCard(engine::GameObject* object) : object_(object) {}
  engine::GameObject* Object() const override { return object_.Get(); }
  std::shared_ptr<app::mstIdolCard> mst() const override { return shown; }
  // Keeps the record, so that mst() reports it back to the page like a real widget, and logs the
  // card id; a null record is logged as "card 0".
  void SetCardData(std::shared_ptr<app::mstIdolCard> card) override {
    shown = card;
    calls.push_back("card " + std::to_string(card ? card->cardId : 0));
  }
  void LoadDefaultImage() override { calls.push_back("placeholder"); }

  std::shared_ptr<app::mstIdolCard> shown;
  // Calls in the order they came. A card set twice appears twice, which is how the tests notice
  // repeated work.
  std::vector<std::string> calls;

 private:
  engine::WeakRef<engine::GameObject> object_;
};

template <class List>
std::shared_ptr<List> Parse(const char* text) {
  auto list = std::make_shared<List>();
  // A text that does not parse marks the test as failed, but the list is returned all the same.
  EXPECT_TRUE(list->ParseJSON(app::json::parse(text)));
  return list;
}

// The page on a test canvas, with the screens it opens replaced by stubs and with default player
// records.
class HomeTest : public ui::PopupTest {
 protected:
  HomeTest() {
    RegisterHomeTemplates();
    // A default-made Templates supplies the names under which the host looks up its screens, so
    // the stubs are registered under exactly those names.
    const ui::MenuPopup::Templates names;
    for (const std::string* name :
         {&names.MenuMenu, &names.Profile, &names.LoginBonus, &names.ComeBackLoginBonus,
          &names.SpecialLoginBonus, &names.SubscriptionLoginBonus, &names.Notice,
          &names.EventNotice, &names.DialogReview, &names.Ranking, &names.PresentBox,
          &names.Mission, &names.GetSyougou, &names.FriendMenu, &names.DialogFriendInvitation,
          &names.IntimacyIncentive}) {
      // Replaces the template by a stretched object with just a StubScreen on it. Several openers
      // may use one template, so the name is set by the opener and not here.
      engine::TemplateRegistry::Register(*name, [](engine::GameObject& root) {
        engine::RectTransform::Of(root)->SetStretched();
        root.AddComponent<StubScreen>();
        return true;
      });
    }
    // The argument types of each Stub have to match the opener they are assigned to; Stub finds
    // the callback among them.
    ui::PopupOpeners& o = ui::PopupOpeners::Get();
    o.MenuMenu = Stub<>("Menu");
    o.Profile = Stub<>("Profile");
    o.Ranking = Stub<>("Ranking");
    o.Mission = Stub<>("Mission");
    o.FriendMenu = Stub<>("FriendMenu");
    o.IntimacyIncentive = Stub<std::shared_ptr<app::Intimacy>, std::int32_t>("Intimacy");
    o.PresentBox = Stub<std::shared_ptr<app::userPresentBoxList>,
                        std::shared_ptr<app::userFriendPresentBoxList>, bool>("PresentBox");
    o.LoginBonus = Stub<ui::OnOkDelegate>("Daily");
    o.ComeBackLoginBonus = Stub<ui::OnOkDelegate>("ComeBack");
    o.SubscriptionLoginBonus = Stub<ui::OnOkDelegate>("Subscription");
    o.SpecialLoginBonus =
        Stub<std::shared_ptr<app::userSpecialLoginBonus>, ui::OnOkDelegate>("Special");
    o.BirthDayLoginBonus =
        Stub<std::shared_ptr<app::userBirthdayLoginBonus>, ui::OnOkDelegate>("Birthday");
    o.Notice = Stub<ui::OnOkDelegate>("Notice");
    o.EventNotice = Stub<ui::OnOkDelegate>("EventNotice");
    o.GetSyougou = Stub<ui::OnOkDelegate>("Title");
    o.DialogReview = Stub<ui::OnOkCancelDelegate>("Review");
    o.DialogFriendInvitation =
        Stub<std::shared_ptr<app::InviteFriend>, ui::OnOkDelegate>("Invitation");

    app::GameData& data = app::GameData::Instance();
    // GameData is shared by the whole process. A flag left over from another test would put a
    // screen into the queue that the test does not expect.
    data.graduateMsg.clear();
    data.needDispBirthdayLoginBonus = data.needDispComeBackLoginBonus = false;
    data.needDispSpecialLoginBonus = data.needDispSsLoginBonus = data.needDispLoginBonus = false;
    data.isDispReview = false;
    data.enableDownloadBundle = true;
    data.enableBgmIntro = true;
    data._userData = std::make_shared<app::userData>();
    data._userInfo = std::make_shared<app::userInfo>();
    // Plain pointers to the records GameData owns. They do not follow when a test puts new records
    // there.
    user = data._userData.get();
    info = data._userInfo.get();

    app::MasterData::Instance().mstIdolCardList = Parse<app::mstIdolCardList>(
        R"([{"cardId":100101,"memberId":1},{"cardId":100201,"memberId":2}])");
    // Level 2 adds 3 voice lines. Level 9 has the largest 32-bit value, so that adding the basic
    // lines to it would overflow unless the page limits it.
    app::MasterData::Instance().mstIdolIntimacyLvList = Parse<app::mstIdolIntimacyLvList>(
        R"([{"level":2,"voiceIndex":3},{"level":9,"voiceIndex":2147483647}])");

    // Needs the "Home" template registered at the top of this constructor.
    home = app::Utility::Instantiate<Home>("Home", canvas_object);
    // Under the host's popups, as in the menu scene.
    home->Owner().SetAsFirstSibling();
    auto widget = std::make_unique<FakeCard>(home->Owner().Find("Card"));
    // The page takes ownership two lines below, in place of the widget the template built. This
    // pointer is good for as long as the page keeps the fake.
    card = widget.get();
    home->common_card = std::move(widget);
    home->random = [this](int bound) {
      // The bound is recorded but not applied to the answer, so a test must script draws that lie
      // inside it.
      bounds.push_back(bound);
      const int r = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
      return r;
    };
  }
  // Puts back what lives in singletons: downloads on and two empty master lists in place of the
  // test records.
  ~HomeTest() override {
    app::GameData::Instance().enableDownloadBundle = true;
    app::MasterData::Instance().mstIdolCardList = std::make_shared<app::mstIdolCardList>();
    app::MasterData::Instance().mstIdolIntimacyLvList =
        std::make_shared<app::mstIdolIntimacyLvList>();
  }

  // Also null when the top popup is not a stub, such as a message or an error dialog.
  StubScreen* Top() const {
    auto stack = host->Stack();
    return stack.empty() ? nullptr : dynamic_cast<StubScreen*>(stack.back());
  }
  // What opened in each frame: the screen's name, "OK:" and the text of a message, or "-"
  // for a frame in which nothing opened; each is finished at once. Trailing empty frames
  // are dropped.
  std::vector<std::string> RunQueue(int frames = 30) {
    // Each round steps one frame, logs it and finishes what is on top, so the next screen can open
    // in the next frame at the earliest. A queue that opens two special bonuses and the daily one
    // without a pause gives "Special", "Special", "Daily".
    std::vector<std::string> log;
    for (int i = 0; i < frames; ++i) {
      engine.Step(kFrame);
      auto stack = host->Stack();
      if (stack.empty()) {
        log.push_back("-");
      } else if (auto* dialog = dynamic_cast<ui::DialogOK*>(stack.back())) {
        log.push_back("OK:" + dialog->text_body.Get()->GetText());
        dialog->OnOK();
      } else if (auto* screen = dynamic_cast<StubScreen*>(stack.back())) {
        // The name is read before Finish, which closes the screen.
        log.push_back(screen->name);
        screen->Finish();
      }
    }
    while (!log.empty() && log.back() == "-") log.pop_back();
    return log;
  }
  // The path is relative to the page, while Tap wants the full one from "Canvas". A missing object
  // counts as hidden, and just the object's own flag is read, not that of its parents.
  bool Shown(std::string_view path) const {
    engine::GameObject* o = home->Owner().Find(path);
    return o != nullptr && o->ActiveSelf();
  }

  // Records the calls the page makes to its hooks, among them the reminders, the invitation and
  // the banners.
  ScopedHomeHooks hooks;
  Home* home = nullptr;
  FakeCard* card = nullptr;
  app::userData* user = nullptr;
  app::userInfo* info = nullptr;
  std::vector<int> draws;   // what the random source answers, in order (0 when none left)
  std::vector<int> bounds;  // what it was asked for
};

TEST_F(HomeTest, EntryDialogsOpenOneAtATimeInTheirOrder) {
  struct Case {
    std::string name;
    std::function<void(app::GameData&, app::userData&, app::userInfo&)> setup;
    // The expected log of RunQueue, where "-" is a frame in which nothing opened.
    std::vector<std::string> opened;
  };
  // Makes an invitation from the given player; an empty id means that there is no inviting player.
  auto invitation = [](const char* id) {
    auto friendRecord = std::make_shared<app::InviteFriend>();
    friendRecord->userId = id;
    return friendRecord;
  };
  const std::vector<Case> cases = {
      {"every kind, in order",
       [&](app::GameData& d, app::userData& u, app::userInfo& i) {
         d.graduateMsg = "graduated";
         d.needDispBirthdayLoginBonus = d.needDispComeBackLoginBonus = true;
         d.needDispSpecialLoginBonus = d.needDispSsLoginBonus = d.needDispLoginBonus = true;
         d.isDispReview = true;
         // Of these three only the notice opens a screen. The event news and the weekly missions
         // are the two "-" frames after it.
         u.needDispNotice = u.needDispEventNotice = u.needDispWeeklyMission = true;
         u.isDispSyogoDialog = true;
         u.inviteFriendMsg = "invited";
         u.inviteFriend = invitation("u1");
         // One entry without fields is enough for one sheet; the number of entries decides how
         // many open.
         i.userBirthdayLoginBonusList = Parse<app::userBirthdayLoginBonusList>(R"([{}])");
         i.userSpecialLoginBonusList = Parse<app::userSpecialLoginBonusList>(R"([{}])");
       },
       {"OK:graduated", "Birthday", "ComeBack", "Special", "Subscription", "Daily", "Notice", "-",
        "-", "Title", "Review", "OK:invited", "Invitation"}},
      {"come-back, then each special entry a frame apart, then the daily bonus",
       [&](app::GameData& d, app::userData&, app::userInfo& i) {
         d.needDispComeBackLoginBonus = d.needDispSpecialLoginBonus = d.needDispLoginBonus = true;
         // Two entries, so "Special" is expected twice in a row before the daily bonus gets its
         // turn.
         i.userSpecialLoginBonusList = Parse<app::userSpecialLoginBonusList>(R"([{},{}])");
       },
       {"ComeBack", "Special", "Special", "Daily"}},
      {"event news and weekly missions cost a frame each",
       [&](app::GameData& d, app::userData& u, app::userInfo&) {
         u.needDispEventNotice = u.needDispWeeklyMission = true;
         d.isDispReview = true;
       },
       {"-", "-", "Review"}},
      {"an invitation without a player and no message open nothing",
       [&](app::GameData&, app::userData& u, app::userInfo&) { u.inviteFriend = invitation(""); },
       {}},
      {"a special chain without entries opens nothing and lets the queue on",
       [&](app::GameData& d, app::userData&, app::userInfo&) {
         // The special bonus is flagged but no list is set. The queue spends one empty frame on it
         // and then goes on to the daily bonus.
         d.needDispSpecialLoginBonus = d.needDispLoginBonus = true;
       },
       {"-", "Daily"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New records for each case. The fixture's user and info still point at the old ones, so this
    // test works with u and with what setup is handed. The flags in GameData are not reset here:
    // one that the queue failed to clear would show up in the log of the next case.
    app::GameData::Instance()._userData = std::make_shared<app::userData>();
    app::GameData::Instance()._userInfo = std::make_shared<app::userInfo>();
    auto& u = *app::GameData::Instance()._userData;
    c.setup(app::GameData::Instance(), u, *app::GameData::Instance()._userInfo);
    home->Show(true);
    EXPECT_THAT(RunQueue(), ElementsAreArray(c.opened));
    // A gate left up would hold back the queue for good, so it has to be down after every case,
    // also when nothing opened.
    EXPECT_FALSE(host->isShowDispDialog);
    // The texts must be used up, or the same message would open again the next time the page is
    // shown.
    EXPECT_TRUE(app::GameData::Instance().graduateMsg.empty());
    EXPECT_TRUE(u.inviteFriendMsg.empty());
    // Written so that it also holds without any invitation and for one whose player id is empty.
    EXPECT_FALSE(u.inviteFriend && !u.inviteFriend->userId.empty()) << "the invitation is taken";
  }
}

TEST_F(HomeTest, AnOpenPopupHoldsBackTheEarnedTitleAndWhatFollowsButNotTheBonuses) {
  home->Show(true);
  // Opened by hand and not by the queue, like a screen the player has tapped open.
  host->ShowMission();
  StubScreen* mission = Top();
  ASSERT_NE(mission, nullptr);
  user->isDispSyogoDialog = true;
  app::GameData::Instance().isDispReview = true;
  user->inviteFriendMsg = "invited";
  app::GameData::Instance().needDispLoginBonus = true;

  // The bonus was flagged last but opens first, because it is the only one of the four that does
  // not wait for the missions to close.
  engine.Step(kFrame);
  ASSERT_EQ(Top()->name, "Daily") << "a bonus opens over the missions";
  Top()->Finish();
  // Several frames with the missions on top again: the title must keep waiting, not just be late
  // by a frame.
  StepFrames(5);
  EXPECT_EQ(Top(), mission);
  // The flags are still set, so a dialog that was held back is postponed and not lost.
  EXPECT_TRUE(user->isDispSyogoDialog);
  EXPECT_TRUE(app::GameData::Instance().isDispReview);

  mission->Finish();
  // The rest comes in the usual order as soon as the stack is empty.
  EXPECT_THAT(RunQueue(), ElementsAre("Title", "Review", "OK:invited"));
}

TEST_F(HomeTest, TheQueueAndTheBadgesRestWhileThePageIsHidden) {
  home->Show(true);
  home->Show(false);
  // Set after hiding, so neither the bonus nor the counter can have been handled while the page
  // was shown.
  app::GameData::Instance().needDispLoginBonus = true;
  info->userIconBudgeList = Parse<app::userIconBudgeList>(R"([{"budgeType":1,"dispCnt":1}])");
  StepFrames(3);
  // Three frames without a popup, although the host itself is still running.
  EXPECT_EQ(Top(), nullptr);
  EXPECT_FALSE(Shown("btnPresentBox/imgNew"));
  home->Show(true);
  // The flag was kept while the page was hidden, so the bonus opens once the page is back.
  EXPECT_THAT(RunQueue(), ElementsAre("Daily"));
  EXPECT_TRUE(Shown("btnPresentBox/imgNew"));
}

TEST_F(HomeTest, BadgesFollowTheCountersTheServerSent) {
  struct Case {
    std::string name;
    // The budgeType values used are 1 for presents, 4 for missions and 5, 6 and 7 together for
    // friends. Type 2 moves none of these marks.
    const char* counters;  // none: no list at all
    // The marks expected after one frame. With friend counts of -3 and 2 the mark must show: the
    // negative count is taken as 0 and leaves 2, where a plain sum of -1 would hide it. Three
    // counts of 2147483647 add up to 6442450941, more than 32 bits hold.
    bool present, mission, friends;
  };
  // Each case starts with every mark shown.
  const std::vector<Case> cases = {
      {"no list leaves the marks", nullptr, true, true, true},
      {"missing entries leave the marks", R"([{"budgeType":2,"dispCnt":0}])", true, true, true},
      {"zero counts hide", R"([{"budgeType":1,"dispCnt":0},{"budgeType":4,"dispCnt":0},
                             {"budgeType":6,"dispCnt":0}])",
       false, false, false},
      {"friends add up", R"([{"budgeType":5,"dispCnt":0},{"budgeType":7,"dispCnt":2}])", true, true,
       true},
      {"a negative count is none",
       R"([{"budgeType":1,"dispCnt":-4},{"budgeType":5,"dispCnt":-3},{"budgeType":6,"dispCnt":2}])",
       false, true, true},
      {"counts near the limit do not overflow",
       R"([{"budgeType":5,"dispCnt":2147483647},{"budgeType":6,"dispCnt":2147483647},
          {"budgeType":7,"dispCnt":2147483647}])",
       true, true, true},
  };
  home->Show(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* mark : {"btnPresentBox/imgNew", "btnMission/imgNew", "btnFriend/imgNew"}) {
      // With all marks on at the start, a mark that is left alone differs from one that is
      // switched off.
      home->Owner().Find(mark)->SetActive(true);
    }
    info->userIconBudgeList = c.counters ? Parse<app::userIconBudgeList>(c.counters) : nullptr;
    engine.Step(kFrame);
    EXPECT_EQ(Shown("btnPresentBox/imgNew"), c.present);
    EXPECT_EQ(Shown("btnMission/imgNew"), c.mission);
    EXPECT_EQ(Shown("btnFriend/imgNew"), c.friends);
  }
}

TEST_F(HomeTest, TheHomeCardFollowsTheChosenCardElseTheFavourite) {
  struct Case {
    std::string name;
    // A home card of 0 means that none was chosen, and the favourite card (oshiCard) is shown in
    // its place.
    std::int32_t homeCard, homeMember, oshiCard, oshiMember;
    bool downloads;
    std::vector<std::string> calls;
    // The button shows if no home card is chosen or if its member is the favourite's. A card of
    // another member hides it, and so do switched-off downloads.
    bool intimacyButton;
  };
  const std::vector<Case> cases = {
      {"the favourite card", 0, 0, 100101, 1, true, {"card 100101"}, true},
      {"a home card of the favourite member", 100201, 1, 100101, 1, true, {"card 100201"}, true},
      {"a home card of another member", 100201, 2, 100101, 1, true, {"card 100201"}, false},
      {"downloads off", 0, 0, 100101, 1, false, {"placeholder"}, false},
      {"a card the master data lacks", 0, 0, 999999, 1, true, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::GameData::Instance().enableDownloadBundle = c.downloads;
    user->oshiIdolCardHome = std::make_shared<app::userIdolCard>();
    user->oshiIdolCardHome->cardId = c.homeCard;
    // The member comes from the player's record. In the second case card 100201 is given member 1
    // here while the master data says 2, and the button still shows because 1 matches the
    // favourite.
    user->oshiIdolCardHome->memberId = c.homeMember;
    user->oshiCard = std::make_shared<app::userIdolCard>();
    user->oshiCard->cardId = c.oshiCard;
    user->oshiCard->memberId = c.oshiMember;
    // Makes the page forget the card of the previous case. Three cases use card 100101 or 100201
    // again and must set it up anew.
    home->homeCardId = 0;
    card->shown.reset();
    card->calls.clear();
    home->Show(true);
    StepFrames(3);
    // The list holds the calls of all three frames, so setting the card up in each of them would
    // give three entries. For an id without a master record no call is expected at all.
    EXPECT_THAT(card->calls, ElementsAreArray(c.calls)) << "set up once, not every frame";
    EXPECT_EQ(Shown("btnIntimacy"), c.intimacyButton);
  }
}

TEST_F(HomeTest, ShowingThePagePlaysTheMusicAndShowsLevelHintsAndBanners) {
  // An audio manager with the home music; the list is read when it wakes.
  auto bgm = std::make_shared<content::AudioBgmInfo>();
  bgm->bgmName = Home::kBgm;
  bgm->loopClip = engine::AudioClip::Silent("loop", 10.0);
  // The fixture's manager has no home music. It is destroyed at once, so that it is gone before
  // the new one is created.
  engine::DestroyImmediate(&audio->Owner());
  engine::GameObject* audioObject = engine.CreateObject("Audio2");
  // Kept inactive while the component is added and its list filled; activating it afterwards wakes
  // it with the music already in place.
  audioObject->SetActive(false);
  audio = audioObject->AddComponent<content::AudioManager>();
  audio->bgmList = {bgm};
  audioObject->SetActive(true);
  std::vector<std::string>& hooked = hooks->calls;
  // Drops what the hooks recorded while the fixture was built, so the sequence checked below
  // starts with the first Show.
  hooked.clear();

  home->Show(true);
  EXPECT_TRUE(home->Owner().ActiveSelf());
  EXPECT_EQ(audio->currentBGM() ? audio->currentBGM()->bgmName : "", Home::kBgm);
  // With no record the level falls back to 1. The second Show below uses level 4 to prove that the
  // number is really updated.
  EXPECT_EQ(home->imgIntimacy.Get()->value(), 1) << "no intimacy record";
  EXPECT_FALSE(Shown("btnGameStart/firstNavi")) << "no play record";

  home->Show(false);
  EXPECT_FALSE(home->Owner().ActiveSelf());
  home->ResetBanner();
  user->intimacy = std::make_shared<app::Intimacy>();
  user->intimacy->level = 4;
  // A play record with a count of 0 marks a player who has not played yet, which brings up the
  // first-game hint. Without any record the hint stays hidden, as checked above.
  info->userGameRecordList = Parse<app::userGameRecordList>(R"([{"recordType":1,"playCnt":0}])");
  home->Show(true);
  EXPECT_EQ(home->imgIntimacy.Get()->value(), 4);
  EXPECT_EQ(home->imgIntimacy_shadow.Get()->value(), 4);
  EXPECT_TRUE(Shown("btnGameStart/firstNavi"));
  // The first Show gives three calls, hiding gives "banners off", ResetBanner gives "reset", and
  // the second Show repeats the three.
  EXPECT_THAT(hooked, ElementsAre("reminders", "invitation", "banners on", "banners off", "reset",
                                  "reminders", "invitation", "banners on"));

  // Bonus time is picked up by the next frame, without showing the page again.
  user->isBonusTime = true;
  engine.Step(kFrame);
  EXPECT_TRUE(Shown("btnGameStart/bonusTime"));
}

// A shown page whose member has voice lines, so that a tap can be heard and traced to a clip.
class HomeTapTest : public HomeTest {
 protected:
  HomeTapTest() {
    auto set = std::make_shared<content::MemberVoiceSet>(1);
    // Ids 20 to 51 make 32 lines. Each clip is named after its id, which lets a test read from the
    // name which line was played.
    for (int id = 20; id <= 51; ++id) {
      set->SetClip(id, engine::AudioClip::Silent("voice" + std::to_string(id), 0.5));
    }
    audio->memberVoiceSet = set;
    // The tests write to this record's level, so it must exist. It is in place before the page is
    // shown.
    user->intimacy = std::make_shared<app::Intimacy>();
    home->Show(true);
    engine.Step(kFrame);
  }
  std::string LastVoice() const {
    // Empty when nothing was played since lastClip was last reset.
    const auto& clip = audio->memberVoiceSet->lastClip;
    return clip ? clip->Name() : "";
  }
};

TEST_F(HomeTapTest, ATapPlaysALineOfTheIntimacyLevelAndPunchesOrShakesTheCard) {
  struct Case {
    std::string name;
    // A homeLevel of 0 stands for no home intimacy, and level counts instead. Where both are set,
    // homeLevel wins: 1 and 2 give the nine lines of level 2.
    std::int32_t level, homeLevel;
    // The scripted draws: r picks the line and q, out of 100, the reaction. The voice is 20 plus
    // r, so a draw of 5 plays "voice25".
    int r, q;
    // The number of lines to choose from: 6 at first, plus the voiceIndex of the level. Level 2
    // gives 6 + 3 = 9, and level 9 is held at the 32 lines that exist.
    int voices;
    std::string voice;
    bool shake;
  };
  const std::vector<Case> cases = {
      {"no ladder entry: six lines", 1, 0, 5, 7, 6, "voice25", false},
      {"level 2 adds three lines", 2, 0, 8, 0, 9, "voice28", true},
      {"the home card's intimacy first", 1, 2, 0, 30, 9, "voice20", true},
      {"a ladder index past the lines stops at the last", 9, 0, 31, 99, 32, "voice51", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user->intimacy->level = c.level;
    user->intimacyHome = std::make_shared<app::Intimacy>();
    user->intimacyHome->level = c.homeLevel;
    // The order matters, because the page draws the line first and the reaction second.
    draws = {c.r, c.q};
    bounds.clear();
    ASSERT_TRUE(finger.Tap("Canvas/Home/Card"));
    engine.Step(kFrame);
    EXPECT_EQ(LastVoice(), c.voice);
    // Checks the bounds as well as the outcome. With the scripted draws the right voice could be
    // played even if the page asked for the wrong number of lines.
    EXPECT_THAT(bounds, ElementsAre(c.voices, 100));
    EXPECT_TRUE(home->tapAction->isAction);
    EXPECT_EQ(home->tapAction->type, c.shake ? Home::TapActionType::Tap_ShakePosition
                                             : Home::TapActionType::Tap_PunchScale);

    // A tap during the reaction does nothing at all.
    audio->memberVoiceSet->lastClip.reset();
    ASSERT_TRUE(finger.Tap("Canvas/Home/Card"));
    engine.Step(kFrame);
    EXPECT_EQ(LastVoice(), "");
    // Still the two draws of the first tap, so the second tap was turned away before anything was
    // drawn.
    EXPECT_EQ(bounds.size(), 2u);

    // Long enough for either reaction to end, which also frees the card for the tap of the next
    // case.
    StepSeconds(2.0);
    EXPECT_FALSE(home->tapAction->isAction);
    const engine::Transform& t = card->Object()->GetTransform();
    // A shake moves the card and a punch scales it, so each is checked on the value it changed.
    // Both must end exactly at rest, or repeated taps would let the card drift.
    if (c.shake) {
      EXPECT_FLOAT_EQ(t.LocalPosition().y, Home::kCardY);
    } else {
      EXPECT_FLOAT_EQ(t.LocalScale().x, Home::kCardScale);
    }
  }
}

// Covers the buttons that open a screen directly. The present box has tests of its own below,
// since it asks the server first.
TEST_F(HomeTest, ButtonsPlayTheButtonSoundAndOpenTheirScreens) {
  struct Case {
    std::string button;
    std::string opened;
  };
  const std::vector<Case> cases = {
      {"btnMenu", "Menu"},         {"btnNotice", "Notice"},     {"btnEvent", "EventNotice"},
      {"btnProfile", "Profile"},   {"btnRanking", "Ranking"},   {"btnMission", "Mission"},
      {"btnFriend", "FriendMenu"}, {"btnIntimacy", "Intimacy"},
  };
  home->Show(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Tap("Canvas/Home/" + c.button);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->name, c.opened);
    EXPECT_TRUE(audio->IsPlaying(buttonSound));
    // Clears the stack, so that the next button's screen is the one Top() finds.
    host->CloseAll();
    engine.Step(kFrame);
  }
}

// The present box asks the game server first.
class HomePresentBoxTest : public HomeTest {
 protected:
  HomePresentBoxTest() {
    // The backend is installed before the client is created, so the client has it from the start.
    // It is a member and thus already made when this body runs.
    engine::WebBackend::Install(backend);
    engine.CreateObject("Client")->AddComponent<api::Client>();
    app::GameData& data = app::GameData::Instance();
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    // A non-empty token is what makes the player count as logged in; the last test clears it.
    data.token = "token-abcdef";
    home->Show(true);
  }
  // Takes the backend out again and logs the player out, since both are kept outside the fixture.
  ~HomePresentBoxTest() override {
    engine::WebBackend::Install(nullptr);
    app::GameData::Instance().token.clear();
  }
  // Sets the reply to the present-box request. It has to be called before the tap that sends the
  // request.
  void ServerAnswers(std::string_view json) {
    testing::ScriptedGameServer(backend).Answer("getPresentBoxInfo", json);
  }
  // Kept by the fixture as well as installed, so that a test can look at what was sent.
  std::shared_ptr<testing::FakeWebBackend> backend = std::make_shared<testing::FakeWebBackend>();
};

TEST_F(HomePresentBoxTest, TheAnswerOpensThePresentBoxOrTheErrorDialog) {
  struct Case {
    std::string name;
    std::string answer;
    bool present;
  };
  const std::vector<Case> cases = {
      {"answered", R"({"resultType":0,"resultCode":0,"userPresentBoxList":[]})", true},
      {"failed", R"({"resultType":2,"resultCode":20,"nextSceneType":1})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerAnswers(c.answer);
    Tap("Canvas/Home/btnPresentBox");
    // The indicator must be up right after the tap, before a frame has passed and so before any
    // answer.
    EXPECT_TRUE(indicator->show);
    // Waits for the answer for at most 60 frames and stops at the first popup. If none comes, the
    // stack check below fails instead of the test hanging.
    for (int i = 0; i < 60 && host->Stack().empty(); ++i) engine.Step(kFrame);
    EXPECT_FALSE(indicator->show);
    auto stack = host->Stack();
    // Exactly one popup: a failed request must not open the present box under its error dialog.
    ASSERT_EQ(stack.size(), 1u);
    if (c.present) {
      ASSERT_NE(Top(), nullptr);
      EXPECT_EQ(Top()->name, "PresentBox");
    } else {
      EXPECT_NE(dynamic_cast<ui::DialogNetError*>(stack[0]), nullptr);
    }
    host->CloseAll();
    engine.Step(kFrame);
  }
}

TEST_F(HomePresentBoxTest, AnAnswerAfterThePageIsGoneOnlyLiftsTheBusyIndicator) {
  ServerAnswers(R"({"resultType":0,"resultCode":0})");
  Tap("Canvas/Home/btnPresentBox");
  // The page is destroyed straight after the tap, with the request still open, so the answer
  // arrives for a page that no longer exists.
  engine::Destroy(&home->Owner());
  StepFrames(30);
  // The indicator does not belong to the page. If the late answer were simply dropped, it would
  // stay up and the player could not go on.
  EXPECT_FALSE(indicator->show);
  EXPECT_TRUE(host->Stack().empty());
}

TEST_F(HomePresentBoxTest, NothingIsAskedWhileLoggedOut) {
  // Cleared after the page was shown, so the login has to be checked at the tap itself.
  app::GameData::Instance().token.clear();
  Tap("Canvas/Home/btnPresentBox");
  EXPECT_FALSE(indicator->show);
  // No request may leave at all. The indicator must stay down too, because no answer would come to
  // lift it.
  EXPECT_TRUE(backend->sent().empty());
}

}  // namespace
}  // namespace dobon::home
