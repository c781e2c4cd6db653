#include "content/audio_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/option.h"
#include "content/play_sound_behaviour.h"
#include "engine/game_object.h"
#include "testing/engine_fixture.h"
#include "testing/test_config.h"

namespace dobon::content {
namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;

// Frames of 0.25 s keep the audio clock on exact binary fractions.
constexpr double kStep = 0.25;

std::shared_ptr<AudioClipInfo> Entry(std::string name, AudioClipPtr clip, float volume = 1.0f) {
  auto entry = std::make_shared<AudioClipInfo>();
  entry->audioClipName = std::move(name);
  entry->audioClip = std::move(clip);
  entry->volume = volume;
  return entry;
}

class AudioManagerTest : public testing::EngineFixture {
 protected:
  AudioManagerTest() {
    app::Option& option = app::Option::Instance();
    option.bgmVolume = 0.5f;
    option.seVolume = 0.75f;
    option.voiceVolume = 0.25f;
    bgm->bgmName = "BGM_01";
    bgm->loopClip = AudioClip::Silent("bgm_loop", 8.0);
    bgm->introClip = AudioClip::Silent("bgm_intro", 1.5);
    bgm->volume = 0.5f;
  }

  // The player on a fresh object, woken after `setup` has filled its scene data.
  AudioManager& Wake(const std::function<void(AudioManager&)>& setup = {}) {
    engine::GameObject* object = engine.CreateObject("Audio");
    object->SetActive(false);
    player = object->AddComponent<AudioManager>();
    player->bgmList = {bgm};
    player->clipsSE = {Entry("se_010_05", se5), Entry("SE_010_05", AudioClip::Silent("dup", 1.0)),
                       Entry("se_010_03", se3, 0.5f)};
    player->clipsJINGLE = {Entry("jingle", jingle, 0.5f)};
    if (setup) setup(*player);
    object->SetActive(true);
    return *player;
  }
  void Steps(int frames) { StepFrames(frames, kStep); }

  AudioSource* Loop() const { return player->bgmSource.Get(); }
  AudioSource* Intro() const { return player->bgmSource2.Get(); }
  AudioSource* Pool(std::size_t i) const { return player->seSources().at(i).Get(); }
  // The pool source that holds the clip, or null.
  AudioSource* SourceOf(const AudioClipPtr& clip) const {
    for (const auto& ref : player->seSources()) {
      if (ref.Get() && ref.Get()->Clip() == clip) return ref.Get();
    }
    return nullptr;
  }

  ::dobon::testing::TempDataFolder folder;
  std::shared_ptr<AudioBgmInfo> bgm = std::make_shared<AudioBgmInfo>();
  AudioClipPtr se5 = AudioClip::Silent("se5", 1.0);
  AudioClipPtr se3 = AudioClip::Silent("se3", 1.0);
  AudioClipPtr jingle = AudioClip::Silent("jingle", 1.0);
  AudioManager* player = nullptr;
};

TEST_F(AudioManagerTest, WakesAsTheOneKeptInstanceWithTheSettings) {
  AudioManager& audio = Wake();
  EXPECT_EQ(AudioManager::Instance(), &audio);
  EXPECT_FLOAT_EQ(audio.BGMVolume(), 0.5f);
  EXPECT_FLOAT_EQ(audio.SEVolume(), 0.75f);
  EXPECT_FLOAT_EQ(audio.VoiceVolume(), 0.25f);
  ASSERT_NE(Loop(), nullptr);
  ASSERT_NE(Intro(), nullptr);
  EXPECT_NE(Loop(), Intro());
  EXPECT_TRUE(audio.seSources().empty());

  engine::GameObject* copy = engine.CreateObject("Audio2");
  EXPECT_EQ(copy->AddComponent<AudioManager>(), nullptr);
  EXPECT_EQ(AudioManager::Instance(), &audio);

  engine.Scenes().Register("next", [](engine::Engine&) {});
  ASSERT_TRUE(engine.Scenes().Load("next"));
  EXPECT_EQ(AudioManager::Instance(), &audio);

  audio.SetVolume(2.0f);  // clamped
  EXPECT_FLOAT_EQ(audio.BGMVolume(), 1.0f);
  EXPECT_FLOAT_EQ(audio.SEVolume(), 1.0f);
  EXPECT_FLOAT_EQ(audio.VoiceVolume(), 0.25f);
}

TEST_F(AudioManagerTest, PoolOfTenGrowsOnDemandAndReusesEndedSources) {
  AudioManager& audio = Wake();
  std::vector<AudioClipPtr> clips;
  for (int i = 0; i < 11; ++i) {
    clips.push_back(AudioClip::Silent("se" + std::to_string(i), i == 3 ? 0.5 : 4.0));
    audio.PlaySE(clips.back(), false, 1.0f, 0.0);
  }
  ASSERT_EQ(audio.seSources().size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(audio.IsPlaying(clips[i])) << i;
  EXPECT_FALSE(audio.IsPlaying(clips[10]));  // found no free source

  Steps(2);  // the short fourth effect has ended
  audio.PlaySE(clips[10], false, 1.0f, 0.0);
  EXPECT_EQ(audio.seSources().size(), 10u);
  EXPECT_EQ(Pool(3)->Clip(), clips[10]);
  EXPECT_TRUE(audio.IsPlaying(clips[10]));

  // A source destroyed from outside leaves the pool, which can grow back.
  engine::DestroyImmediate(Pool(0));
  audio.PlaySE(AudioClip::Silent("late", 1.0), false, 1.0f, 0.0);
  EXPECT_EQ(audio.seSources().size(), 10u);
}

TEST_F(AudioManagerTest, TheSameEffectPlayedAgainRestarts) {
  AudioManager& audio = Wake();
  audio.PlaySE(se5, false, 1.0f, 0.0);
  Steps(2);
  audio.PlaySE(se5, false, 1.0f, 0.0);
  int holders = 0;
  for (const auto& ref : audio.seSources()) holders += ref.Get()->Clip() == se5 ? 1 : 0;
  EXPECT_EQ(holders, 1);
  EXPECT_DOUBLE_EQ(SourceOf(se5)->Time(), 0.0);
  EXPECT_TRUE(audio.IsPlaying(se5));
}

TEST_F(AudioManagerTest, MusicWithAnIntroLoopsOnWithoutAGap) {
  AudioManager& audio = Wake();
  Steps(1);
  audio.PlayBGM("bgm_01", true);  // any letter case
  EXPECT_EQ(audio.currentBGM(), bgm);
  EXPECT_EQ(Intro()->Clip(), bgm->introClip);
  EXPECT_FALSE(Intro()->Loop());
  EXPECT_EQ(Loop()->Clip(), bgm->loopClip);
  EXPECT_TRUE(Loop()->Loop());
  EXPECT_TRUE(Loop()->IsPlaying());  // scheduled
  EXPECT_FLOAT_EQ(Loop()->Volume(), 0.25f);

  Steps(5);  // 1.25 s into the 1.5 s intro
  EXPECT_TRUE(Intro()->IsPlaying());
  EXPECT_DOUBLE_EQ(Loop()->Time(), 0.0);
  Steps(2);
  EXPECT_FALSE(Intro()->IsPlaying());
  EXPECT_DOUBLE_EQ(Loop()->Time(), 0.25);  // started exactly at the intro's end
  Steps(32);
  EXPECT_TRUE(Loop()->IsPlaying());
  EXPECT_DOUBLE_EQ(Loop()->Time(), 0.25);  // round and round

  // The current music is not restarted, whatever the intro flag.
  audio.PlayBGM(bgm, false);
  audio.PlayBGM("BGM_01", true);
  EXPECT_DOUBLE_EQ(Loop()->Time(), 0.25);

  audio.StopBGM();
  EXPECT_FALSE(Loop()->IsPlaying());
  EXPECT_EQ(Loop()->Clip(), nullptr);
  EXPECT_EQ(Intro()->Clip(), nullptr);
  EXPECT_EQ(audio.currentBGM(), nullptr);

  audio.PlayBGM(bgm, false);  // without the intro the loop starts at once
  EXPECT_EQ(Intro()->Clip(), nullptr);
  Steps(1);
  EXPECT_DOUBLE_EQ(Loop()->Time(), 0.25);
  audio.SetBGMTime(3.0);
  EXPECT_DOUBLE_EQ(Loop()->Time(), 3.0);
  audio.PauseBGM(true);
  Steps(4);
  audio.PauseBGM(false);
  EXPECT_DOUBLE_EQ(Loop()->Time(), 3.0);

  audio.PlayBGM("bgm_02", false);  // not registered: the music goes on
  audio.PlayBGM(std::shared_ptr<const AudioBgmInfo>(), false);
  EXPECT_EQ(audio.currentBGM(), bgm);
  EXPECT_EQ(audio.FindBGM("bgm_01"), nullptr);  // registered names are upper case
  EXPECT_EQ(audio.FindBGM("BGM_01"), bgm);
  EXPECT_EQ(audio.FindBGM(""), nullptr);
}

TEST_F(AudioManagerTest, AJingleMutesTheMusicUntilItEnds) {
  AudioManager& audio = Wake();
  audio.PlayBGM(bgm, false);
  Steps(1);
  audio.PlayJingle(jingle, 0.5f);
  EXPECT_EQ(audio.playingJingle(), jingle);
  EXPECT_TRUE(Loop()->Mute());
  EXPECT_TRUE(Intro()->Mute());
  EXPECT_FLOAT_EQ(SourceOf(jingle)->Volume(), 0.375f);
  Steps(3);
  EXPECT_TRUE(Loop()->Mute());
  Steps(1);  // the jingle's second is over; this frame's check sees it
  EXPECT_FALSE(Loop()->Mute());
  EXPECT_EQ(audio.playingJingle(), nullptr);
  EXPECT_EQ(SourceOf(jingle), nullptr);    // its source was cleared
  EXPECT_DOUBLE_EQ(Loop()->Time(), 1.25);  // the music went on underneath

  audio.PlayJingle("JINGLE", 1.0f);  // by name, at the entry's own volume
  EXPECT_FLOAT_EQ(SourceOf(jingle)->Volume(), 0.375f);
  audio.StopJingle();
  EXPECT_FALSE(Loop()->Mute());
  EXPECT_FALSE(audio.IsPlaying(jingle));

  // Without a clip there is no jingle to end, so the music is not muted at all.
  audio.PlayJingle(AudioClipPtr(), 1.0f);
  audio.PlayJingle("missing", 1.0f);
  audio.PlayJingle(static_cast<const AudioClipInfo*>(nullptr));
  EXPECT_FALSE(Loop()->Mute());

  // A jingle that finds no free source unmutes the music at the next frame's check.
  audio.MaxSEChannel = 1;
  audio.PlaySE(se5, true, 1.0f, 0.0);
  audio.PlayJingle(AudioClip::Silent("lost", 1.0), 1.0f);
  EXPECT_TRUE(Loop()->Mute());
  Steps(1);
  EXPECT_FALSE(Loop()->Mute());
}

TEST_F(AudioManagerTest, LoudnessOfEachKindOfSound) {
  AudioManager& audio = Wake([](AudioManager& a) {
    a.seButton = SoundClip{AudioClip::Silent("button", 1.0), 0.5f};
    a.seCancel = SoundClip{AudioClip::Silent("cancel", 1.0), 0.5f};
  });
  audio.PlayBGM(bgm, true);
  audio.SetBGMVolume(1.0f);
  EXPECT_FLOAT_EQ(Loop()->Volume(), 0.25f);
  Steps(1);  // the music follows within a frame
  EXPECT_FLOAT_EQ(Loop()->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(Intro()->Volume(), 0.5f);

  audio.PlaySE("se_010_03");  // entry volume 0.5
  EXPECT_FLOAT_EQ(SourceOf(se3)->Volume(), 0.375f);
  audio.SetSEVolume(0.5f);
  Steps(1);
  EXPECT_FLOAT_EQ(SourceOf(se3)->Volume(), 0.375f);  // not while it plays

  SoundClip sound{se5, 0.5f};
  sound.Play();  // the clip's volume counts twice
  EXPECT_FLOAT_EQ(SourceOf(se5)->Volume(), 0.125f);
  EXPECT_TRUE(sound.IsPlaying());
  sound.Play(0.0, 0.5f);  // a given volume counts once
  EXPECT_FLOAT_EQ(SourceOf(se5)->Volume(), 0.25f);
  sound.Stop();
  EXPECT_FALSE(sound.IsPlaying());

  audio.PlayButtonSE();
  EXPECT_FLOAT_EQ(SourceOf(audio.seButton->clip)->Volume(), 0.25f);
  audio.PlayCancelSE();
  EXPECT_FLOAT_EQ(SourceOf(audio.seCancel->clip)->Volume(), 0.25f);

  audio.PlayVoice(se3, false, 1.0f, 0.0);
  EXPECT_FLOAT_EQ(SourceOf(se3)->Volume(), 0.25f);
  audio.StopVoice(se3);
  EXPECT_FALSE(audio.IsPlaying(se3));
}

TEST_F(AudioManagerTest, EffectsAreFoundByNameWithoutRegardToCase) {
  AudioManager& audio = Wake([](AudioManager& a) { a.clipsSE.push_back(nullptr); });
  for (const char* name : {"se_010_05", "SE_010_05", "Se_010_05"}) {
    ASSERT_NE(audio.FindSEClip(name), nullptr) << name;
    EXPECT_EQ(audio.FindSEClip(name)->audioClip, se5) << name;  // the first entry of the name
    audio.PlaySE(name);
    EXPECT_TRUE(audio.IsPlaying(name)) << name;
    EXPECT_TRUE(audio.IsPlayingSE(name)) << name;
    audio.StopSE(name);
    EXPECT_FALSE(audio.IsPlaying(se5)) << name;
  }
  EXPECT_EQ(audio.FindSEClip(""), nullptr);
  audio.PlaySE("se_999");
  audio.PlaySE(static_cast<const AudioClipInfo*>(nullptr));
  audio.StopSE("");
  for (const auto& ref : audio.seSources()) EXPECT_FALSE(ref.Get()->IsPlaying());

  // A screen's entry without a clip stands for the registered effect of its name.
  auto byName = Entry("SE_010_03", nullptr);
  audio.PlaySE(byName.get(), 0.0);
  EXPECT_TRUE(audio.IsPlaying(se3));
  EXPECT_TRUE(audio.IsPlaying(byName.get()));
  audio.StopSE(byName.get());
  EXPECT_FALSE(audio.IsPlaying(se3));
  auto unknown = Entry("nothing", nullptr);
  audio.PlaySE(unknown.get(), 0.0);
  EXPECT_FALSE(audio.IsPlaying(unknown.get()));
}

TEST_F(AudioManagerTest, DelayedEffectsHoldTheirSourceAndStopAndPauseWork) {
  AudioManager& audio = Wake();
  audio.PlaySE(se5, false, 1.0f, 0.5);
  EXPECT_TRUE(audio.IsPlaying(se5));  // waiting, so its source is not free
  audio.PlaySE(se3, false, 1.0f, 0.0);
  EXPECT_EQ(audio.seSources().size(), 2u);
  Steps(3);
  EXPECT_DOUBLE_EQ(SourceOf(se5)->Time(), 0.25);

  audio.PauseSE(true);
  EXPECT_FALSE(audio.IsPlaying(se5));
  Steps(8);
  audio.PauseSE(false);
  EXPECT_TRUE(audio.IsPlaying(se5));
  EXPECT_DOUBLE_EQ(SourceOf(se5)->Time(), 0.25);
  EXPECT_DOUBLE_EQ(SourceOf(se3)->Time(), 0.75);

  audio.StopSE();  // every pool source stops; the clips stay
  EXPECT_FALSE(audio.IsPlaying(se5));
  EXPECT_NE(SourceOf(se5), nullptr);
  audio.StopSE(se5);  // clears the clip too
  EXPECT_EQ(SourceOf(se5), nullptr);

  // An animation state's hook plays its entry after its delay.
  PlaySoundBehaviour hook{Entry("se_010_05", nullptr), 0.5f};
  hook.OnStateEnter();
  EXPECT_DOUBLE_EQ(SourceOf(se5)->Time(), 0.0);
  Steps(3);
  EXPECT_DOUBLE_EQ(SourceOf(se5)->Time(), 0.25);
  PlaySoundBehaviour{}.OnStateEnter();  // no entry: nothing
}

TEST(SoundClipTest, DoesNothingWithoutAClipOrAPlayer) {
  SoundClip sound{AudioClip::Silent("x", 1.0)};
  sound.Play();
  sound.Play(1.0);
  sound.Stop();
  EXPECT_FALSE(sound.IsPlaying());
  EXPECT_FALSE(SoundClip{}.IsPlaying());
}

}  // namespace
}  // namespace dobon::content
