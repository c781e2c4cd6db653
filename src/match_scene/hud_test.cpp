/*
 * Tests the match HUD piece by piece: turn and dobon timers, suit chooser, action bar, rejoin
 * popup, navigator and the guide table behind it. The widgets are built by hand and driven by
 * stepping the engine clock, with no match scene loaded. Switches such as enableTimer and
 * guideActive are set on the shared Game instance, which the widgets consult, so each test sets
 * the ones it depends on. Results are read from callbacks, label texts and the navigator's
 * lastVoiceId.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/master_data.h"
#include "app/records/member_records.h"
#include "engine/button.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "match/game.h"
#include "match_scene/choice8_view.h"
#include "match_scene/guide_data.h"
#include "match_scene/navigation_view.h"
#include "match_scene/ochimodori_view.h"
#include "match_scene/timer_view.h"
#include "match_scene/ui_group.h"
#include "testing/ui_fixture.h"

namespace dobon::match_scene {
namespace {

// Gives each test a navigator and a timer wired together. The Game instance outlives a test, so it
// is cleared both before and after; the navigator is passed to the timer's Init, and the timer's
// warnings are observed through it.
class HudTest : public testing::UiFixture {
 protected:
  HudTest() {
    match::Game& g = match::Game::Instance();
    g.Clear();
    g.guideActive = true;
    GameObject* naviObject = MakeUi("Navi", nullptr, {100, 100});
    navi = naviObject->AddComponent<NavigationView>();
    navi->text_guide = MakeUi("Text", naviObject, {100, 40})->AddComponent<engine::Text>();
    GameObject* timerObject = MakeUi("Timer", nullptr, {100, 40});
    timer = timerObject->AddComponent<TimerView>();
    timer->text_simple = MakeUi("Text", timerObject, {100, 40})->AddComponent<engine::Text>();
    timer->free_simple = MakeUi("Free", timerObject, {10, 10});
    navi->Init(nullptr, 0);
    timer->Init(nullptr, navi);
    StepFrames(1);
  }
  ~HudTest() override { match::Game::Instance().Clear(); }

  using GameObject = engine::GameObject;

  // Runs the turn timer and notes each hint said, with the time left when it was said.
  std::vector<std::pair<int, float>> RunTurn(float base, float reserve, double seconds,
                                             int* timeUps) {
    match::Game& g = match::Game::Instance();
    g.enableTimer = true;
    g.timeBase = base;
    g.timeLong = reserve;
    // 0 serves as "nothing said", so it is put back before the run and after each hint noted; a
    // hint is then recorded once, on the step that said it.
    navi->lastVoiceId = 0;
    timer->StartTimer([timeUps] { ++*timeUps; });
    std::vector<std::pair<int, float>> said;
    const double dt = 0.05;
    for (double t = 0; t < seconds; t += dt) {
      // Read before the step, so the noted time can lie up to one 0.05 s step above the moment of
      // the warning. That is why the checks allow 0.06.
      const float left = g.timeBase + g.timeLong;
      engine.Step(dt);
      if (navi->lastVoiceId != 0) {
        said.emplace_back(navi->lastVoiceId, left);
        navi->lastVoiceId = 0;
      }
    }
    return said;
  }

  NavigationView* navi = nullptr;
  TimerView* timer = nullptr;
};

TEST_F(HudTest, TurnTimerWarningsFollowTheTimeLeft) {
  int timeUps = 0;
  // A first turn: 5 s base, 25 s reserve. 72 when the base is used up, 74 at 10 s, 75 at 5 s.
  auto said = RunTurn(5, 25, 31, &timeUps);
  // Base and reserve add up to 30 s, so the 31 s run goes past the time-up as well as the three
  // warnings.
  ASSERT_EQ(said.size(), 3u);
  EXPECT_EQ(said[0].first, 72);
  EXPECT_NEAR(said[0].second, 25.0f, 0.06f);
  EXPECT_EQ(said[1].first, 74);
  EXPECT_NEAR(said[1].second, 10.0f, 0.06f);
  EXPECT_EQ(said[2].first, 75);
  EXPECT_NEAR(said[2].second, 5.0f, 0.06f);
  EXPECT_EQ(timeUps, 1);

  // A later turn with 10 s of reserve left: no 72; 74 once 3 s have passed.
  timeUps = 0;
  // Here the total is 15 s and the reserve starts at 10 s, so the base runs out just as 10 s are
  // left; only 74 is expected at that point.
  said = RunTurn(5, 10, 16, &timeUps);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0].first, 74);
  EXPECT_NEAR(said[0].second, 10.0f, 0.06f);
  EXPECT_EQ(said[1].first, 75);
  EXPECT_EQ(timeUps, 1);
}

TEST_F(HudTest, ATurnTimerStartedWithNothingLeftTimesUpOnItsFirstFrame) {
  int timeUps = 0;
  // The loop makes exactly one step here, since its second check compares 0.05 with 0.05. The
  // time-up therefore has to come on that step.
  RunTurn(0, 0, 0.05, &timeUps);
  EXPECT_EQ(timeUps, 1);
  // Twenty times as long, yet only one more call: the timer does not fire again on later frames.
  RunTurn(0, 0, 1, &timeUps);
  EXPECT_EQ(timeUps, 2);
}

TEST_F(HudTest, DobonDecisionTimerCountsFiveSecondsAndCallsOnce) {
  match::Game::Instance().enableTimer = true;
  int calls = 0;
  timer->StartDobonTimer([&] { ++calls; });
  // A tiny step leaves 4.9999 s, and the label reads 4.9: tenths are cut off, not rounded up to
  // 5.0.
  StepFrames(1, 0.0001);
  EXPECT_EQ(timer->text_simple->GetText(), "<size=21>4.</size><size=15>9</size>");
  StepSeconds(5.1, 0.05);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(timer->text_simple->GetText(), "<size=21>0.</size><size=15>0</size>");
  // Keeps running well after the time-up to show that the callback is not repeated.
  StepSeconds(2, 0.05);
  EXPECT_EQ(calls, 1);
}

TEST_F(HudTest, WithoutTimersTheTimerShowsItsMarkAndNeverFires) {
  match::Game::Instance().enableTimer = false;
  int calls = 0;
  timer->StartTimer([&] { ++calls; });
  // 40 s is longer than the 30 s of the longest turn in these tests, so a timer that was secretly
  // counting would have fired.
  StepSeconds(40, 0.1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(timer->free_simple->ActiveSelf());
  EXPECT_FALSE(timer->text_simple->Owner().ActiveSelf());
}

TEST_F(HudTest, TheSuitChooserAnswersOnceAndATimeUpNamesASuit) {
  GameObject* root = MakeUi("Choice8", nullptr, {400, 200});
  auto* chooser = root->AddComponent<Choice8View>();
  std::vector<int> got;
  match::Game::Instance().enableTimer = false;
  int draws = 0;
  // Gives 3 on the first call and 2 on later ones, so the answers show which draw they came from,
  // and draws shows how many were made.
  auto draw = [&] { return ++draws == 1 ? 3 : 2; };
  chooser->Show([&](int suit) { got.push_back(suit); }, draw);
  StepSeconds(10, 0.1);
  EXPECT_TRUE(got.empty());  // without timers it waits for the player
  // 7 is no suit and is answered as 0. It still uses up the single answer, so the 2 that follows
  // is dropped.
  chooser->OnSelect(7);
  chooser->OnSelect(2);
  EXPECT_EQ(got, (std::vector<int>{0}));

  got.clear();
  match::Game::Instance().enableTimer = true;
  chooser->Show([&](int suit) { got.push_back(suit); }, draw);
  StepSeconds(5.2, 0.1);
  EXPECT_EQ(got, (std::vector<int>{3})) << "the time-up's suit is the match's draw";
  got.clear();
  // Showing the chooser again makes it ready for a new answer and restarts its time, with no Hide
  // in between.
  chooser->Show([&](int suit) { got.push_back(suit); }, draw);
  StepSeconds(5.2, 0.1);
  EXPECT_EQ(got, (std::vector<int>{2})) << "and the next time-up the next draw";
  chooser->Hide();
  // A press after the answer and the Hide must not reach the callback.
  chooser->OnSelect(1);
  EXPECT_EQ(got.size(), 1u);
  EXPECT_EQ(draws, 2) << "a choice made draws nothing";
}

TEST_F(HudTest, TheActionBarShowsOnlyTheGuideSwitchWhileTheGuideIsOn) {
  GameObject* root = MakeUi("Bar", nullptr, {640, 400});
  auto* bar = root->AddComponent<UIGroup>();
  bar->toggleNavi = MakeUi("Navi", root, {50, 50})->AddComponent<engine::Toggle>();
  bar->toggleAutoPlay = MakeUi("Auto", root, {50, 50})->AddComponent<engine::Toggle>();
  bar->buttonDobon = MakeUi("Dobon", root, {50, 50})->AddComponent<engine::Button>();
  // Hides the fixture's navigator of the same name inside this test; it records what the guide
  // switch reports.
  std::vector<bool> navi;
  bar->Init([&](bool on) { navi.push_back(on); }, {}, {}, {}, {});
  EXPECT_TRUE(bar->toggleNavi->Owner().ActiveSelf());
  EXPECT_FALSE(bar->toggleAutoPlay->Owner().ActiveSelf());
  // The bar is not told about the change: it has one frame to notice the flag and bring back the
  // auto-play switch.
  match::Game::Instance().guideActive = false;
  StepFrames(1);
  EXPECT_TRUE(bar->toggleAutoPlay->Owner().ActiveSelf());
  // A dobon press counts once.
  int presses = 0;
  bar->ShowButtonDobon(true, [&] { ++presses; });
  EXPECT_TRUE(bar->buttonDobon->Owner().ActiveSelf());
  bar->OnButtonDobon();
  bar->OnButtonDobon();
  EXPECT_EQ(presses, 1);
}

TEST_F(HudTest, TheRejoinPopupOffersOkAfterItsTimeAndCallsBackOnce) {
  GameObject* root = MakeUi("Ochimodori", nullptr, {400, 300});
  auto* popup = root->AddComponent<OchimodoriView>();
  popup->text_desc = MakeUi("Desc", root, {400, 100})->AddComponent<engine::Text>();
  popup->btn_ok = MakeUi("OK", root, {100, 50})->AddComponent<engine::Button>();
  int calls = 0;
  popup->Show(10, [&] { ++calls; });
  EXPECT_EQ(popup->text_desc->GetText(), "対戦中のデータがあります。\nゲームに復帰します。");
  EXPECT_FALSE(popup->btn_ok->Owner().ActiveSelf());
  // Just past the 10 s given to Show. The OK button is hidden until then, so the player cannot
  // leave the popup while the rejoin may still succeed.
  StepSeconds(10.1, 0.1);
  EXPECT_EQ(popup->text_desc->GetText(), "復帰できませんでした");
  EXPECT_TRUE(popup->btn_ok->Owner().ActiveSelf());
  popup->OnOK();
  popup->OnOK();
  EXPECT_EQ(calls, 1);
}

TEST(GuideDataTable, FortySevenHintsAndTheirLines) {
  // Adding or removing a row in the table means changing this number too.
  EXPECT_EQ(GuideData::guideTable().size(), 47u);
  EXPECT_EQ(GuideData::Get(55)->GetText(1), "ここはパスっと！");
  EXPECT_EQ(GuideData::Get(55)->GetText(2), "パス！");
  EXPECT_EQ(GuideData::Get(57)->GetText(2), "あーがりっ！");
  EXPECT_EQ(GuideData::Get(57)->GetText(0), "");
  EXPECT_EQ(GuideData::Get(94)->image, 2);
  EXPECT_EQ(GuideData::Get(1), nullptr);
}

TEST(GuideDataHandHint, TheSituationComesBeforeTheHandSize) {
  // In these ids the last two digits are the card number: 102 is a two, 111 a jack and 112 a
  // queen. Rows that mix a special card with a large or single-card hand pin down which rule wins.
  struct Case {
    const char* name;
    std::vector<int32_t> playable;
    std::size_t hand;
    int hint;
  } cases[] = {
      {"eleven cards with a playable two", {102, 205}, 11, 99},
      {"a last card, a playable three", {103}, 1, 93},
      {"a last card, not playable", {}, 1, 95},
      {"no playable card", {}, 6, 94},
      {"a two and a three", {102, 303, 111}, 6, 82},
      {"a two and a jack", {102, 111}, 6, 81},
      {"a jack and a queen", {112, 111}, 6, 79},
      {"a queen", {112, 105}, 6, 80},
      {"only an eight", {108}, 6, 83},
      {"an eight and a five: the hand size", {108, 105}, 6, 91},
      {"five ordinary cards", {104}, 5, 90},
      {"eight to ten", {104}, 9, 86},
      {"four", {104}, 4, 87},
      {"three", {104}, 3, 92},
      {"two", {104}, 2, 89},
  };
  for (const Case& c : cases) {
    // Fresh for each case: -1 matches no hint, so the repeat check cannot swallow the result.
    int last = -1, lastTeban = 0;
    EXPECT_EQ(GuideData::HandHint(c.playable, c.hand, last, lastTeban), c.hint) << c.name;
  }
}

TEST(GuideDataHandHint, TheSameLineIsNotSaidOnTwoTurnsInARow) {
  int last = -1, lastTeban = 0;
  const std::vector<int32_t> ordinary = {104};
  EXPECT_EQ(GuideData::HandHint(ordinary, 5, last, lastTeban), 90);
  EXPECT_EQ(GuideData::HandHint(ordinary, 5, last, lastTeban), -1);  // same turn, no change
  // Only the situation memory is reset; lastTeban keeps 90, and that turns the repeated size hint
  // into 0.
  last = -1;                                                         // the next turn
  EXPECT_EQ(GuideData::HandHint(ordinary, 5, last, lastTeban), 0);   // the default hint
}

TEST_F(HudTest, TheNavigatorVoicesOnlyAlwaysHintsWhenSwitchedOffAndColoursByAutoPlay) {
  match::Game& g = match::Game::Instance();
  g.guideActive = false;
  // Hint 79 is marked as not always voiced and stays silent with the guide off; 67 and 58 are
  // marked as always voiced.
  navi->SetGuide(79, 0, false);
  EXPECT_EQ(navi->lastVoiceId, 0);
  navi->SetGuide(67, 0, false);
  EXPECT_EQ(navi->lastVoiceId, 67);
  EXPECT_EQ(navi->text_guide->GetText(), "<color=#333333ff>ドボーン！</color>");
  // Takes effect with the next SetGuide, which writes the colour into the text markup.
  g.autoPlayActive = true;
  navi->SetGuide(58, 0, false);
  EXPECT_EQ(navi->text_guide->GetText(), "<color=#2B5FC4ff>スキーップ！</color>");
  navi->SetGuide(1000, 0, false);  // not in the table: nothing changes
  EXPECT_EQ(navi->text_guide->GetText(), "<color=#2B5FC4ff>スキーップ！</color>");
}

TEST_F(HudTest, AGuideMemberOfVoicePatternTwoSaysTheShortPass) {
  auto& master = app::MasterData::Instance();
  // MasterData is shared by the whole test program, so the real list is kept here and put back at
  // the end.
  auto saved = master.mstIdolMemberList;
  auto list = std::make_shared<app::mstIdolMemberList>();
  auto member = std::make_shared<app::mstIdolMember>();
  member->memberId = 9;
  member->voicePattern = 5;  // above 2 counts as 2
  list->Add(member);
  master.mstIdolMemberList = list;
  // A second Init on the fixture's navigator, needed because the voice pattern is looked up from
  // the member list that was only just installed.
  navi->Init(nullptr, 9);
  EXPECT_EQ(navi->voicePattern, 2);
  navi->SetGuide(55, 0, false);
  EXPECT_EQ(navi->text_guide->GetText(), "<color=#333333ff>パス！</color>");
  master.mstIdolMemberList = saved;
}

}  // namespace
}  // namespace dobon::match_scene
