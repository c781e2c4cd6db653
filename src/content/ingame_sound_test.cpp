/*
 * Checks the match sounds with voice bundles published by the fixture and frames stepped by hand.
 * One test follows the guide voices from loading to the end of the scene, watching reference
 * counts and requests; the other plays effects, the delayed count-up and the music, and inspects
 * the audio sources they start.
 */
#include "content/ingame_sound.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/voice_test_fixture.h"
#include "match/game.h"

namespace dobon::content {
namespace {

using engine::AudioClip;

class IngameSoundTest : public VoiceTestFixture {
 protected:
  // Sets a local seat and a guide member, the two things Init needs before it makes a voice set.
  // The first test later takes each of them away.
  IngameSoundTest() {
    object_ = engine.CreateObject("IngameSound");
    sound_ = object_->AddComponent<IngameSound>();
    game_.myPlayerIndex = 2;
    game_.guideMemberId = 7;
  }

  engine::GameObject* object_ = nullptr;
  IngameSound* sound_ = nullptr;
  match::Game game_;
};

TEST_F(IngameSoundTest, GuideVoicesLoadFromBothInGameBundlesAndGoWithTheScene) {
  EXPECT_EQ(IngameSound::Instance(), sound_);
  EXPECT_EQ(engine.CreateObject("Copy")->AddComponent<IngameSound>(), nullptr);
  EXPECT_FALSE(sound_->isReady());
  sound_->PlayVoice(53);  // no set yet

  Publish("voice_np_007_i", VoiceBundle(7, {53}), 1);
  // The two bundles arrive at different times (1 against 8), so the check after five frames finds
  // one held and the set not yet ready.
  Publish("voice_np_007_ex", VoiceBundle(7, {4, 95}), 8);
  sound_->Init(game_);
  ASSERT_NE(sound_->voiceSet, nullptr);
  StepFrames(5);
  EXPECT_EQ(Count("voice_np_007_i"), 1);
  EXPECT_FALSE(sound_->isReady());
  StepFrames(10);
  ASSERT_TRUE(sound_->isReady());
  EXPECT_TRUE(sound_->voiceSet->IsClip(53));
  EXPECT_NE(sound_->voiceSet->GetClip(95), nullptr);
  // 3 is an out-game id. Init loads only the two in-game types, so the id has no entry at all, not
  // even an empty one.
  EXPECT_FALSE(sound_->voiceSet->IsClip(3));
  sound_->PlayVoice(53);
  const engine::AudioSource* line = Playing(sound_->voiceSet->GetClip(53));
  ASSERT_NE(line, nullptr);
  EXPECT_FLOAT_EQ(line->Volume(), kVoiceVolume);

  // Without a local seat or a guide member no set is made; the old one is given back.
  const std::shared_ptr<MemberVoiceSet> old = sound_->voiceSet;
  // This match has a guide member but no local seat, so Init returns right after its Release.
  match::Game watching;
  watching.guideMemberId = 7;
  sound_->Init(watching);
  EXPECT_EQ(sound_->voiceSet, nullptr);
  EXPECT_FALSE(sound_->isReady());
  // The pointer held above keeps the set alive, so this shows Release unloading it and not the
  // destructor.
  EXPECT_TRUE(old->IsUnloaded());
  EXPECT_EQ(Count("voice_np_007_i"), -1);
  EXPECT_EQ(Count("voice_np_007_ex"), -1);
  EXPECT_EQ(PlayingCount(), 0u);
  game_.guideMemberId = 0;
  sound_->Init(game_);
  EXPECT_EQ(sound_->voiceSet, nullptr);

  // The scene goes, and with it the set's bundles, also one still on its way.
  Publish("voice_np_009_i", VoiceBundle(9, {53}), 1);
  Publish("voice_np_009_ex", VoiceBundle(9, {4}), 10);
  game_.guideMemberId = 9;
  sound_->Init(game_);
  StepFrames(5);
  EXPECT_EQ(Count("voice_np_009_i"), 1);
  // At this point the first bundle is held and the second, with its delay of 10, is still in
  // flight. Destroying the object therefore tests both returns: a reference the set holds and an
  // answer that finds no set.
  engine::Destroy(object_);
  StepFrames(15);
  EXPECT_EQ(IngameSound::Instance(), nullptr);
  EXPECT_EQ(Count("voice_np_009_i"), -1);
  EXPECT_EQ(Count("voice_np_009_ex"), -1);
  // Shows that the late bundle really was requested, so the -1 above means given back and not
  // never loaded.
  EXPECT_EQ(SentTo("voice_np_009_ex"), 1u);
}

TEST_F(IngameSoundTest, EffectsPlayAtTheSquareOfTheirVolumeAndMusicWithItsIntro) {
  // Nothing is set: nothing plays.
  sound_->PlayDealCard();
  sound_->PlayFxDobon();
  sound_->PlayCountUp(0.5);
  sound_->PlayBgm1();
  EXPECT_TRUE(audio_->seSources().empty());
  EXPECT_EQ(audio_->currentBGM(), nullptr);

  // Pairs each effect's clip with the method that must play it. A method wired to another clip
  // would leave no source playing the expected one.
  struct Case {
    SoundClip IngameSound::*clip;
    std::function<void(IngameSound&)> play;
  };
  const std::vector<Case> cases = {
      {&IngameSound::se_dealcard, &IngameSound::PlayDealCard},
      {&IngameSound::se_dropcard, &IngameSound::PlayDropCard},
      {&IngameSound::se_pass, &IngameSound::PlayPass},
      {&IngameSound::se_clear_field, &IngameSound::PlayClearField},
      {&IngameSound::seTeban, &IngameSound::PlayTeban},
      {&IngameSound::se_agari, &IngameSound::PlayAgari},
      {&IngameSound::se_burst, &IngameSound::PlayBurst},
      {&IngameSound::se_fx_draw2, &IngameSound::PlayFxDraw2},
      {&IngameSound::se_fx_draw3, &IngameSound::PlayFxDraw3},
      {&IngameSound::se_fx_wild, &IngameSound::PlayFxWild},
      {&IngameSound::se_fx_skip, &IngameSound::PlayFxSkip},
      {&IngameSound::se_fx_reverse, &IngameSound::PlayFxReverse},
      {&IngameSound::se_fx_dobon, &IngameSound::PlayFxDobon},
      {&IngameSound::se_levelup, &IngameSound::PlayLevelup},
      {&IngameSound::se_bonus, &IngameSound::PlayBonus},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SoundClip& clip = sound_->*cases[i].clip;
    clip.clip = AudioClip::Silent("se" + std::to_string(i), 0.5);
    clip.volume = 0.5f;
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const engine::AudioClipPtr& clip = (sound_->*cases[i].clip).clip;
    cases[i].play(*sound_);
    const engine::AudioSource* source = Playing(clip);
    ASSERT_NE(source, nullptr) << clip->Name();
    // 0.5 squared is 0.25, which tells the square apart from plain scaling by 0.5.
    EXPECT_FLOAT_EQ(source->Volume(), kSeVolume * 0.25f) << clip->Name();
    audio_->StopSE(clip);  // the pool holds ten
  }

  // The count-up waits for its delay and is not started again meanwhile or while it plays.
  sound_->se_countup.clip = AudioClip::Silent("countup", 4.0);
  sound_->PlayCountUp(0.5);
  const engine::AudioSource* countUp = Playing(sound_->se_countup.clip);
  ASSERT_NE(countUp, nullptr);
  StepFrames(1, 0.25);
  sound_->PlayCountUp(0.5);
  StepFrames(2, 0.25);
  // Three frames of 0.25 s make 0.75 s; less the delay of 0.5 s, the clip has played 0.25 s. Had
  // the second call restarted the wait, the position would still be 0.
  EXPECT_DOUBLE_EQ(countUp->Time(), 0.25);
  // With no delay this would start from the beginning at once if it were accepted, so an unchanged
  // position shows that a playing count-up is left alone.
  sound_->PlayCountUp(0.0);
  EXPECT_DOUBLE_EQ(countUp->Time(), 0.25);
  sound_->StopCountUp();
  EXPECT_EQ(Playing(sound_->se_countup.clip), nullptr);

  auto bgm = std::make_shared<AudioBgmInfo>();
  bgm->bgmName = "BGM_02";
  bgm->loopClip = AudioClip::Silent("loop", 8.0);
  bgm->introClip = AudioClip::Silent("intro", 1.0);
  sound_->bgm1 = bgm;
  sound_->PlayBgm1();
  EXPECT_EQ(audio_->currentBGM(), bgm);
  ASSERT_NE(audio_->bgmSource2.Get(), nullptr);
  // Both clips are set, and it is the intro that must be heard first.
  EXPECT_EQ(audio_->bgmSource2.Get()->Clip(), bgm->introClip);
  EXPECT_TRUE(audio_->bgmSource2.Get()->IsPlaying());
}

}  // namespace
}  // namespace dobon::content
