// What each screen event shows, sounds and waits before it releases the screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/audio_manager.h"
#include "content/ingame_sound.h"
#include "engine/audio_clip.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "match/controller_event.h"
#include "match_scene/fx_view.h"
#include "match_scene/match_scene_test_fixture.h"
#include "match_scene/member_info_view.h"
#include "match_scene/move_sender.h"

namespace dobon::match_scene {
namespace {

using content::IngameSound;
using content::SoundClip;
using match::Game;

// Drops every move the scene sends, so a choice made on the screen leads to no game event of its
// own.
class SilentSender : public MoveSender {
 public:
  void TakeCard(int32_t) override {}
  void DropCard(int32_t, int32_t) override {}
  void Pass(int32_t) override {}
  void Dobon(int32_t, bool) override {}
  void SelectWild(int32_t) override {}
};

class PresentationTest : public MatchSceneTest {
 protected:
  // Brings a match to the local seat's choice and then fixes the conditions for the timing checks.
  // A failed ASSERT here makes gtest skip the test body, so the tests can use scene without a null
  // check.
  void SetUp() override {
    scene = StartSingle(Deal(23));
    ASSERT_NE(scene, nullptr);
    // The limit is in engine time, which advances as frames are stepped; a match that never
    // reaches the choice becomes a failed check instead of an endless loop.
    const double end = engine.GetClock().Time() + 20;
    while (!scene->isDuringSelectHand && engine.GetClock().Time() < end) StepFrames(1, kStep);
    ASSERT_TRUE(scene->isDuringSelectHand) << "the local seat starts";
    scene->SetMoveSender(std::make_unique<SilentSender>());
    // The guide member's picture has arrived: local cut-ins take their time.
    scene->fxView->spriteCutinMember = "fxmember9/cutin_dobon_9";
    if (!content::AudioManager::Instance())
      engine.CreateObject("AudioManager")->AddComponent<content::AudioManager>();
    StepFrames(1, kStep);
    IngameSound* sound = IngameSound::Instance();
    ASSERT_NE(sound, nullptr);
    int n = 0;
    // Each sound gets its own silent clip of 0.5 seconds, so Playing can tell them apart. The
    // shortest wait that has a sound is 0.6 seconds, so a clip started with its event has ended
    // before the next case.
    for (SoundClip* clip : {&sound->se_pass, &sound->se_burst, &sound->se_fx_skip,
                            &sound->se_fx_draw2, &sound->se_fx_dobon, &sound->se_agari})
      clip->clip = engine::AudioClip::Silent("se" + std::to_string(n++), 0.5);
  }

  // Plays the event and steps until the screen is released; the seconds it held.
  double Held(const match::ControllerEvent& event, double limit = 10) {
    // Runs the event directly, without the queue, and measures in engine time. After the limit the
    // loop gives up and the check below reports the screen as still held.
    const double start = engine.GetClock().Time();
    scene->ExecuteEvent(event);
    while (scene->pauseEvent && engine.GetClock().Time() - start < limit) StepFrames(1, kStep);
    EXPECT_FALSE(scene->pauseEvent) << "the screen is released";
    return engine.GetClock().Time() - start;
  }
  static bool Playing(const SoundClip& clip) {
    auto* audio = content::AudioManager::Instance();
    return audio && audio->IsPlaying(clip.clip);
  }

  DobonScene* scene = nullptr;
};

TEST_F(PresentationTest, EachEventShowsItsSoundAndEffectAndHoldsForItsWait) {
  IngameSound& sound = *IngameSound::Instance();
  MemberInfoView& panels = *scene->memberInfoView;
  FxView& cutins = *scene->fxView;
  auto* other = static_cast<MemberInfoViewItem_Other*>(panels.members[1]);
  // Card ids: suit * 100 + number; 211 is the jack of hearts, 402 the two of diamonds. Neither
  // is in a hand, so the card table has nothing to move and the waits are the presentation's.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<match::ControllerEvent>()> event;
    // Null when the event has no sound to check; shown may be empty in the same way, and the loop
    // then skips that check.
    const SoundClip* sound;
    std::function<bool()> shown;  // its cut-in or panel effect
    double wait;                  // seconds, within two frames plus the card table's frame
  };
  // The waits are sums: a played card takes 0.3 seconds before its effect, so a skip of another
  // seat holds for 0.3 + 0.6 = 0.9. The suit index in the effect arrays is one less than the suit
  // in the id: 211 uses [1] and 402 uses [3].
  const Case cases[] = {
      {"pass of another seat", [] { return std::make_unique<match::EvtPass>(1); }, &sound.se_pass,
       [&] { return other->instance_fx_pass->ActiveSelf(); }, 0.6},
      {"pass of the local seat", [] { return std::make_unique<match::EvtPass>(0); }, &sound.se_pass,
       [&] { return panels.members[0]->instance_fx_pass->ActiveSelf(); }, 0.6},
      {"skip of another seat",
       [] { return std::make_unique<match::EvtDropCard>(1, 211, match::SeatList{}); },
       &sound.se_fx_skip,
       [&] { return other->fx_special[MemberInfoViewItem_Other::SKIP][1]->ActiveSelf(); },
       0.3 + 0.6},
      {"draw-two of the local seat",
       [] { return std::make_unique<match::EvtDropCard>(0, 402, match::SeatList{}); },
       &sound.se_fx_draw2, [&] { return cutins.cutinSuit[FxView::DRAW2][3]->Owner().ActiveSelf(); },
       0.3 + FxCutinItem::kDefaultWaitSec},
      {"burst of another seat", [] { return std::make_unique<match::EvtBurst>(1); },
       &sound.se_burst, [&] { return other->instance_fx_burst->ActiveSelf(); }, 0.6},
      {"burst of the local seat", [] { return std::make_unique<match::EvtBurst>(0); },
       &sound.se_burst, [&] { return cutins.cutinBurst->Owner().ActiveSelf(); },
       FxCutinItem::kDefaultWaitSec},
      {"dobon return of another seat", [] { return std::make_unique<match::EvtDobonReturn>(1); },
       &sound.se_fx_dobon, [&] { return other->fx_dobon_return->ActiveSelf(); }, 0.2 + 0.6},
      {"dobon return of the local seat", [] { return std::make_unique<match::EvtDobonReturn>(0); },
       &sound.se_fx_dobon, [&] { return cutins.cutinDobonReturn->Owner().ActiveSelf(); },
       0.2 + FxCutinItem::kDefaultWaitSec},
      {"suit named", [] { return std::make_unique<match::EvtSelectWild>(3); }, nullptr, nullptr,
       0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An effect left on by an earlier case could satisfy the shown check, so panels and cut-ins
    // are cleared first.
    panels.ClearFx();
    cutins.Clear();
    const auto event = c.event();
    const double start = engine.GetClock().Time();
    scene->ExecuteEvent(*event);
    // The sound and the effect or cut-in start with the event, or once the card lies on the
    // field; the sounds last half a second.
    StepSeconds(c.wait > 0.35 ? 0.35 : 0.0, kStep);
    // At 0.35 seconds both kinds of sound can be heard: one started at once plays from 0 to 0.5,
    // and one delayed by the card plays from 0.3 to 0.8.
    if (c.sound) {
      EXPECT_TRUE(Playing(*c.sound));
    }
    if (c.shown) {
      EXPECT_TRUE(c.shown());
    }
    while (scene->pauseEvent && engine.GetClock().Time() - start < 10) StepFrames(1, kStep);
    EXPECT_FALSE(scene->pauseEvent);
    EXPECT_NEAR(engine.GetClock().Time() - start, c.wait, 3 * kStep);
  }
}

TEST_F(PresentationTest, AScriptedRunOfEventsTakesTheSumOfItsWaits) {
  // One event a frame at most: each held presentation adds its wait and the frame it starts in.
  struct Step {
    std::unique_ptr<match::ControllerEvent> event;
    double wait;
  };
  std::vector<Step> script;
  script.push_back({std::make_unique<match::EvtPass>(1), 0.6});
  script.push_back({std::make_unique<match::EvtSelectWild>(2), 0.0});
  script.push_back({std::make_unique<match::EvtBurst>(2), 0.6});
  script.push_back({std::make_unique<match::EvtDobonReturn>(0), 0.2 + 1.0});
  script.push_back({std::make_unique<match::EvtDropCard>(3, 211, match::SeatList{}), 0.3 + 0.6});
  double sum = 0;
  for (Step& step : script) {
    // The total comes to 0.6 + 0 + 0.6 + 1.2 + 0.9 = 3.3 seconds.
    sum += step.wait;
    scene->EnqueueEvent(std::move(step.event));
  }
  const double start = engine.GetClock().Time();
  // Both conditions are needed: the queue is already empty while the last event still holds the
  // screen, and the screen can be free while events are still queued.
  while ((!scene->waitingEventList.empty() || scene->pauseEvent) &&
         engine.GetClock().Time() - start < 20)
    StepFrames(1, kStep);
  // Three frames of slack for each of the five events, 15 in all. The lower bound has no slack, so
  // a wait cut short fails.
  const double frames = 3.0 * static_cast<double>(script.size());
  EXPECT_GE(engine.GetClock().Time() - start, sum);
  EXPECT_LE(engine.GetClock().Time() - start, sum + frames * kStep);
}

TEST_F(PresentationTest, AWaitWhoseCutInOrPanelIsDestroyedEndsAndReleasesTheScreen) {
  // A wait of 30 seconds cannot run out during this test, so a release within half a second has to
  // come from destroying the view.
  scene->fxView->cutinBurst->waitTime = 30.0f;
  const double start = engine.GetClock().Time();
  scene->ExecuteEvent(match::EvtBurst(0));
  StepFrames(3, kStep);
  // The wait must be running before the view is destroyed, or the release below would prove
  // nothing.
  ASSERT_TRUE(scene->pauseEvent);
  engine.Destroy(&scene->fxView->Owner());
  while (scene->pauseEvent && engine.GetClock().Time() - start < 5) StepFrames(1, kStep);
  EXPECT_FALSE(scene->pauseEvent);
  EXPECT_LT(engine.GetClock().Time() - start, 0.5);

  // Without panels another seat's effects are skipped; the presentation keeps its pace.
  engine.Destroy(&scene->memberInfoView->Owner());
  StepFrames(1, kStep);
  EXPECT_NEAR(Held(match::EvtBurst(1)), 0.6, 3 * kStep);
  EXPECT_NEAR(Held(match::EvtPass(2)), 0.6, 3 * kStep);
  const std::vector<int32_t> sticks = {501};
  scene->ShakeCyalume(2, &sticks);
  scene->ShowShutamp(2, 1);
  // The two calls above have no panel to act on and must log nothing. gtest evaluates the streamed
  // text just on failure, so front() is not reached with an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace dobon::match_scene
