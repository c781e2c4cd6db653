#include "content/sound_entries.h"

#include <gtest/gtest.h>

#include "content/audio_clip_source.h"
#include "content/audio_manager.h"
#include "engine/game_object.h"
#include "testing/engine_fixture.h"
#include "testing/test_config.h"

namespace dobon::content {
namespace {

using engine::AudioClip;

class SoundEntriesTest : public testing::EngineFixture {
 protected:
  ::dobon::testing::TempDataFolder folder;
};

TEST_F(SoundEntriesTest, EveryNameTheAppAsksForIsRegistered) {
  InMemoryAudioClipSource clips;
  clips.Add(AudioClip::Silent("BGM_01", 30.0));
  clips.Add(AudioClip::Silent("BGM_01_intro", 2.0));
  clips.Add(AudioClip::Silent("se_010_01", 0.2));
  for (std::string_view name : kNamedEffects) {
    if (name != "se_010_27") clips.Add(AudioClip::Silent(std::string(name), 1.0));
  }
  clips.Add(nullptr);
  EXPECT_EQ(clips.LoadClip("se_010_03")->Name(), "se_010_03");
  EXPECT_EQ(clips.LoadClip("SE_010_03"), nullptr);  // the source goes by the exact name

  engine::GameObject* object = engine.CreateObject("Audio");
  object->SetActive(false);
  AudioManager* audio = object->AddComponent<AudioManager>();
  SetUpSoundEntries(*audio, clips);
  object->SetActive(true);

  auto bgm = audio->FindBGM("BGM_01");
  ASSERT_NE(bgm, nullptr);
  EXPECT_EQ(bgm->loopClip->Name(), "BGM_01");
  EXPECT_EQ(bgm->introClip->Name(), "BGM_01_intro");
  for (std::string_view name : kNamedEffects) {
    ASSERT_NE(audio->FindSEClip(name), nullptr) << name;
    audio->PlaySE(name);
    EXPECT_EQ(audio->IsPlaying(name), name != "se_010_27") << name;  // no clip: silent
    audio->StopSE(name);
  }
  ASSERT_TRUE(audio->seButton.has_value());
  EXPECT_EQ(audio->seButton->clip->Name(), "se_010_01");
  ASSERT_TRUE(audio->seCancel.has_value());
  EXPECT_EQ(audio->seCancel->clip, nullptr);
  audio->PlayCancelSE();  // no clip: nothing, no failure
}

}  // namespace
}  // namespace dobon::content
