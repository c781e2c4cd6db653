#include "engine/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "testing/engine_fixture.h"

namespace dobon::engine {
namespace {

// Frames of 0.25 s keep the audio clock on exact binary fractions.
constexpr double kStep = 0.25;

class AudioSourceTest : public testing::EngineFixture {
 protected:
  AudioSourceTest() {
    object = engine.CreateObject("speaker");
    source = object->AddComponent<AudioSource>();
    source->SetClip(clip);
  }
  void Steps(int frames) { StepFrames(frames, kStep); }

  AudioClipPtr clip = AudioClip::Silent("two_seconds", 2.0);
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysOnTheAudioClockAndStopsAtTheEnd) {
  engine.GetClock().SetTimeScale(0.0);  // the audio clock does not follow the time scale
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  Steps(3);
  EXPECT_DOUBLE_EQ(source->Time(), 0.75);
  EXPECT_EQ(source->TimeSamples(), 33075);
  Steps(5);  // exactly at the end
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->Time(), 0.0);
  EXPECT_EQ(source->Clip(), clip);  // the clip stays

  source->SetLoop(true);
  source->Play();
  Steps(9);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->Time(), 0.25);
  // Switched off, the loop plays to the end of the round it is in.
  source->SetLoop(false);
  Steps(6);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->Time(), 1.75);
  Steps(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DelayedAndScheduledStartsCountAsPlaying) {
  Steps(4);  // the audio clock reads 1.0
  source->PlayDelayed(0.5);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FALSE(source->IsSounding());  // an output device waits for the start
  Steps(2);
  EXPECT_DOUBLE_EQ(source->Time(), 0.0);
  EXPECT_TRUE(source->IsSounding());
  Steps(1);
  EXPECT_DOUBLE_EQ(source->Time(), 0.25);

  source->PlayScheduled(engine.GetClock().DspTime() + 1.0);
  EXPECT_DOUBLE_EQ(source->Time(), 0.0);  // begins again
  Steps(5);
  EXPECT_DOUBLE_EQ(source->Time(), 0.25);

  source->PlayScheduled(0.0);  // already past: now
  Steps(1);
  EXPECT_DOUBLE_EQ(source->Time(), 0.25);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndWhatIsLeftOfADelay) {
  source->Play();
  Steps(2);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  Steps(20);  // far beyond the clip's end
  EXPECT_DOUBLE_EQ(source->Time(), 0.5);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  Steps(1);
  EXPECT_DOUBLE_EQ(source->Time(), 0.75);

  source->PlayDelayed(1.0);
  Steps(2);
  source->Pause();
  Steps(8);
  source->UnPause();
  Steps(1);
  EXPECT_DOUBLE_EQ(source->Time(), 0.0);  // half a second of the delay is still to run
  Steps(3);
  EXPECT_DOUBLE_EQ(source->Time(), 0.5);
}

TEST_F(AudioSourceTest, PositionCanBeSetAndIsClampedToTheClip) {
  source->SetTime(1.5);
  EXPECT_DOUBLE_EQ(source->Time(), 1.5);
  source->Play();  // a stopped source starts where it was put
  Steps(1);
  EXPECT_DOUBLE_EQ(source->Time(), 1.75);
  source->SetTime(0.5);  // while playing
  Steps(1);
  EXPECT_DOUBLE_EQ(source->Time(), 0.75);
  source->Play();  // a playing source begins again
  EXPECT_DOUBLE_EQ(source->Time(), 0.0);

  source->SetTimeSamples(44100);
  EXPECT_DOUBLE_EQ(source->Time(), 1.0);
  source->SetTime(-4.0);
  EXPECT_DOUBLE_EQ(source->Time(), 0.0);
  source->SetTime(99.0);  // at the end of a clip that does not loop: over
  EXPECT_FALSE(source->IsPlaying());
  source->Stop();
  source->SetTimeSamples(1LL << 40);
  EXPECT_DOUBLE_EQ(source->Time(), 2.0);
  EXPECT_EQ(source->TimeSamples(), clip->Samples());
}

TEST_F(AudioSourceTest, PlaysOnlyWhileEnabledOnAnActiveObject) {
  source->Play();
  object->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  object->SetActive(true);
  EXPECT_FALSE(source->IsPlaying());  // nothing resumes by itself

  source->SetEnabled(false);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  source->SetEnabled(true);

  source->Play();
  source->SetClip(AudioClip::Silent("other", 1.0));  // a new clip stops the old one
  EXPECT_FALSE(source->IsPlaying());
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  source->SetClip(AudioClip::Silent("empty", 0.0));
  source->SetLoop(true);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());  // nothing to play, looping or not
}

TEST_F(AudioSourceTest, VolumeIsAFraction) {
  source->SetVolume(0.25f);
  EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
  source->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
  source->SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
  source->SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
  source->SetMute(true);
  source->Play();
  EXPECT_TRUE(source->Mute());
  EXPECT_TRUE(source->IsPlaying());  // a muted source plays on, unheard
}

}  // namespace
}  // namespace dobon::engine
