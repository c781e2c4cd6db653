/*
 * Runs the matching popup inside a real popup host and checks its text, cancel button, sounds and
 * voice lines. The fixture registers the templates, swaps in an audio player that has the waiting
 * clip, and collects cancels and voice calls in its own fields. The popup's Start and Update run
 * with engine.Step, so most checks step a frame first.
 */
#include "online/matching_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/option.h"
#include "content/audio_clip_info.h"
#include "engine/audio_clip.h"
#include "online/online_templates.h"
#include "online/scripted_online_hooks.h"
#include "ui/popup_test_fixture.h"

namespace dobon::online {
namespace {

using ::testing::ElementsAre;

class MatchingViewTest : public ui::PopupTest {
 protected:
  MatchingViewTest() {
    RegisterOnlineTemplates();
    // An audio player that knows the waiting sound as well.
    engine::DestroyImmediate(&audio->Owner());
    engine::GameObject* audioObject = engine.CreateObject("MatchingAudio");
    // Kept inactive while its clips are filled in, so that the player wakes with them in place.
    audioObject->SetActive(false);
    audio = audioObject->AddComponent<content::AudioManager>();
    audio->seCancel = content::SoundClip{cancelSound};
    auto waiting = std::make_shared<content::AudioClipInfo>();
    waiting->audioClipName = std::string(MatchingView::seMaching);
    waiting->audioClip = waitingSound;
    audio->clipsSE = {waiting};
    audioObject->SetActive(true);
    hooks->onPlayMemberVoice = [this](int id) { voices.push_back(id); };
    app::GameData::Instance().enableGBT = false;
    // Works only after RegisterOnlineTemplates, which installs the opener the host uses for this
    // view.
    view = dynamic_cast<MatchingView*>(host->ShowMatching());
    view->Show([this] { ++cancels; });
  }

  bool CancelShown() const {
    return engine.Find("Canvas/MenuPopup/MatchingView/btn_cancel")->ActiveSelf();
  }

  engine::AudioClipPtr waitingSound = engine::AudioClip::Silent("waiting", 1.0);
  ScopedOnlineHooks hooks;
  MatchingView* view = nullptr;
  int cancels = 0;
  std::vector<int> voices;
};

TEST_F(MatchingViewTest, ShowsTheCountsInTheirColoursAndNothingWithoutANeededCount) {
  // Runs Start, which turns Show's 0 of 4 into 1 of 4. The ffd700 comes from the template; the
  // view's own default is ffffff.
  engine.Step(kFrame);
  EXPECT_EQ(view->EntryText(), "<color=#ffd700>1</color><color=#ffffff> / 4</color>");
  view->SetEntry(3, 4);
  EXPECT_EQ(view->EntryText(), "<color=#ffd700>3</color><color=#ffffff> / 4</color>");
  view->SetEntry(0, 0);
  EXPECT_EQ(view->EntryText(), "");
}

TEST_F(MatchingViewTest, CancelRunsOnceWithTheCancelSound) {
  engine.Step(kFrame);
  Tap("Canvas/MenuPopup/MatchingView/btn_cancel");
  // Calls the handler directly, past the button, so that the view's own guard has to refuse the
  // second press.
  view->OnBtnCancel();
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(audio->IsPlaying(cancelSound));
}

TEST_F(MatchingViewTest, CompleteHidesCancelAtOnceVibratesAndStopsRestartingTheWait) {
  app::Option::Instance().vibe_active = true;
  engine.Step(kFrame);
  EXPECT_TRUE(audio->IsPlaying(waitingSound));
  EXPECT_THAT(voices, ElementsAre(MatchingView::voiceId));
  view->MachingComplete();
  EXPECT_FALSE(CancelShown());
  EXPECT_EQ(platform.vibrator->vibrations, 1);
  // Silences the wait by hand: with cancel still allowed, the next frame would start it again.
  audio->StopSE();
  engine.Step(kFrame);
  EXPECT_FALSE(audio->IsPlaying(waitingSound));
  EXPECT_FALSE(CancelShown());
}

TEST_F(MatchingViewTest, TheVoiceComesWithEveryThirdLoopOfTheWait) {
  for (int loop = 0; loop < 4; ++loop) {
    engine.Step(kFrame);
    // Makes the next frame count a new loop. Four loops see the counter at 0, 1, 2, 0, which gives
    // two voice lines.
    audio->StopSE(waitingSound);
  }
  EXPECT_THAT(voices, ElementsAre(MatchingView::voiceId, MatchingView::voiceId));
}

TEST_F(MatchingViewTest, WithoutTheWaitingSoundNoLoopIsCountedAndNoVoiceRepeats) {
  audio->clipsSE.clear();
  engine::DestroyImmediate(&audio->Owner());
  engine::GameObject* silent = engine.CreateObject("SilentAudio");
  audio = silent->AddComponent<content::AudioManager>();
  // The view reaches its sounds through Instance(), so the test means something only when the new,
  // empty player is the one found there.
  ASSERT_EQ(content::AudioManager::Instance(), audio);
  // Six frames would bring two voice lines if failed starts were counted as loops.
  StepFrames(6);
  EXPECT_THAT(voices, ::testing::IsEmpty());
}

TEST_F(MatchingViewTest, TheWaitStopsWithThePopup) {
  engine.Step(kFrame);
  engine::Destroy(&view->Owner());
  // Destroy is followed by a step so that the view's OnDestroy, which stops the sound, has run.
  engine.Step(kFrame);
  EXPECT_FALSE(audio->IsPlaying(waitingSound));
}

}  // namespace
}  // namespace dobon::online
