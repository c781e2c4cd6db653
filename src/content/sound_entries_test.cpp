/*
 * Checks that the set-up functions register every named sound and leave those without a clip
 * silent rather than missing. Both tests fill an in-memory source with silent clips, leave some
 * out on purpose, run the set-up and then inspect the player or the match sounds.
 */
#include "content/sound_entries.h"

#include <gtest/gtest.h>

#include "content/audio_clip_source.h"
#include "content/audio_manager.h"
#include "content/ingame_sound.h"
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
    // One effect is left without a clip, to show below that its entry is still found by name but
    // does not play.
    if (name != "se_010_27") clips.Add(AudioClip::Silent(std::string(name), 1.0));
  }
  // Adding a null clip must do no harm to the lookups that follow.
  clips.Add(nullptr);
  EXPECT_EQ(clips.LoadClip("se_010_03")->Name(), "se_010_03");
  EXPECT_EQ(clips.LoadClip("SE_010_03"), nullptr);  // the source goes by the exact name

  engine::GameObject* object = engine.CreateObject("Audio");
  // Inactive while the component is added, so that the player wakes only at SetActive(true), when
  // its lists are already filled.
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
  // The source was given no "se_010_02", so the cancel sound is set but holds no clip.
  EXPECT_EQ(audio->seCancel->clip, nullptr);
  audio->PlayCancelSE();  // no clip: nothing, no failure
}

TEST_F(SoundEntriesTest, TheMatchSoundsTakeTheClipsNamedAfterThem) {
  InMemoryAudioClipSource clips;
  clips.Add(AudioClip::Silent("BGM_02", 30.0));
  clips.Add(AudioClip::Silent("se_dealcard", 0.2));
  clips.Add(AudioClip::Silent("seTeban", 0.2));
  clips.Add(AudioClip::Silent("se_fx_dobon", 0.2));
  IngameSound* sound = engine.CreateObject("IngameSound")->AddComponent<IngameSound>();
  SetUpMatchSounds(*sound, clips);

  ASSERT_NE(sound->bgm1, nullptr);
  EXPECT_EQ(sound->bgm1->loopClip->Name(), "BGM_02");
  // No "BGM_02_intro" was added, so the music has a loop and no intro.
  EXPECT_EQ(sound->bgm1->introClip, nullptr);
  // A null name marks an effect whose clip the source was not given.
  const std::pair<const SoundClip*, const char*> shipped[] = {
      {&sound->se_dealcard, "se_dealcard"}, {&sound->seTeban, "seTeban"},
      {&sound->se_fx_dobon, "se_fx_dobon"}, {&sound->se_dropcard, nullptr},
      {&sound->se_burst, nullptr},          {&sound->se_bonus, nullptr},
  };
  for (const auto& [clip, name] : shipped) {
    if (name) {
      ASSERT_NE(clip->clip, nullptr) << name;
      EXPECT_EQ(clip->clip->Name(), name);
    } else {
      EXPECT_EQ(clip->clip, nullptr);
    }
    // Set-up leaves the volume at its default, with or without a clip.
    EXPECT_FLOAT_EQ(clip->volume, 1.0f);
  }
}

}  // namespace
}  // namespace dobon::content
