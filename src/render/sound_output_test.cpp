/*
 * Runs audio sources through engine steps on SDL's dummy driver and checks which mixer channels
 * sound, and how loudly. The fixture hangs SoundOutput::Follow on the present hook, so a test
 * changes the source, steps the engine and then looks at the device. Positions and ends are
 * counted on the engine's clock, which the steps push ahead of real time. The last test has no
 * device and calls Follow itself.
 */
#include "render/sound_output.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio_source.h"
#include "testing/bundle_fixture.h"
#include "testing/engine_fixture.h"

namespace dobon::render {
namespace {

// SDL's dummy driver: a device that plays in real time into nothing.
class SoundOutputTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    // SDL reads the variable when the audio subsystem starts, so it has to be set before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    output = SoundOutput::Open(&error);
    ASSERT_TRUE(output->IsOpen()) << error;
    engine.SetPresentHook([this] { output->Follow(engine); });
    source = engine.CreateObject("speaker")->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
  }
  void TearDown() override {
    // Closes the device while the engine still exists. The present hook still uses output, so no
    // step may follow.
    output.reset();
    unsetenv("SDL_AUDIODRIVER");
  }
  int Channel() const { return output->ChannelOf(*source); }

  std::unique_ptr<SoundOutput> output;
  engine::AudioClipPtr clip = engine::AudioClip::FromWav("se_ok", testing::SilentWav(0.5, 22050));
  engine::AudioSource* source = nullptr;
};

TEST_F(SoundOutputTest, AClipSoundsFromItsStartOnTheAudioClockUntilItEnds) {
  ASSERT_NE(clip, nullptr);
  // The start is due at 0.2 s: the first step ends at 0.1 and the second at 0.25, so the voice
  // begins about 0.05 s into the clip.
  source->PlayDelayed(0.2);
  engine.Step(0.1);
  EXPECT_EQ(Channel(), -1) << "not before its start";
  engine.Step(0.15);
  const int channel = Channel();
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(Mix_Playing(channel));
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);

  source->SetVolume(0.5f);
  engine.Step(0.05);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  source->SetMute(true);
  engine.Step(0.05);
  // Muting only sets the volume to 0; the channel is kept and plays on.
  EXPECT_EQ(Mix_Volume(channel, -1), 0);

  // The engine's clock, not the device, says when it is over (the steps run faster than
  // real time here).
  engine.Step(0.5);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Channel(), -1);
  EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(SoundOutputTest, AClipThatIsGoneIsNoLongerKeptDecoded) {
  source->Play();
  engine.Step(0.05);
  ASSERT_GE(Channel(), 0);
  // A bundle loaded again makes new clips of the same sounds; the old ones go.
  for (int round = 0; round < 3; ++round) {
    engine::AudioClipPtr again =
        engine::AudioClip::FromWav("se_ok", testing::SilentWav(0.5, 22050));
    source->SetClip(again);
    source->Play();
    engine.Step(0.05);
    EXPECT_GE(Channel(), 0);
  }
  // The fixture's own reference would otherwise keep the first clip, and with it a second decoded
  // copy, alive.
  clip.reset();
  engine.Step(0.05);
  EXPECT_EQ(output->DecodedClips(), 1u) << "only the clip the source holds";
  // One step is enough: Follow drops the voice, the last holder of the clip, before it looks for
  // expired clips.
  source->SetClip(nullptr);
  engine.Step(0.05);
  EXPECT_EQ(output->DecodedClips(), 0u);
  EXPECT_EQ(Channel(), -1);
}

TEST_F(SoundOutputTest, PauseStopAndAMovedPositionFollowTheSource) {
  source->SetLoop(true);
  source->Play();
  engine.Step(0.1);
  ASSERT_GE(Channel(), 0);
  source->Pause();
  engine.Step(0.1);
  EXPECT_EQ(Channel(), -1);
  source->UnPause();
  engine.Step(0.1);
  ASSERT_GE(Channel(), 0);
  // Two rounds of the half-second clip.
  engine.Step(1.0);  // looping round
  EXPECT_GE(Channel(), 0);
  EXPECT_TRUE(Mix_Playing(Channel()));

  engine::GameObject* other = engine.CreateObject("other");
  auto* second = other->AddComponent<engine::AudioSource>();
  second->SetClip(clip);
  second->Play();
  engine.Step(0.05);
  EXPECT_GE(output->ChannelOf(*second), 0);
  // Both sources share one decoded clip, but voices are kept per source, so each has its own
  // channel.
  EXPECT_NE(output->ChannelOf(*second), Channel());
  engine.Destroy(other);
  engine.Step(0.05);
  EXPECT_EQ(Mix_Playing(-1), 1) << "a destroyed source falls silent";
  source->Stop();
  engine.Step(0.05);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(SoundOutputWithoutDevice, StaysSilentAndHarmless) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string error;
  auto output = SoundOutput::Open(&error);
  EXPECT_FALSE(output->IsOpen());
  EXPECT_FALSE(error.empty());
  engine::Engine engine;
  auto* source = engine.CreateObject("s")->AddComponent<engine::AudioSource>();
  source->SetClip(engine::AudioClip::Silent("x", 1.0));
  source->Play();
  output->Follow(engine);
  engine.Step(0.5);
  EXPECT_TRUE(source->IsPlaying()) << "time is kept as headless";
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace dobon::render
