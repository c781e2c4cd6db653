#pragma once

#include <cstdint>
#include <memory>

#include "content/audio_bgm_info.h"
#include "content/member_voice_set.h"
#include "content/sound_clip.h"
#include "engine/singleton.h"

namespace dobon::match {
class Game;
}

namespace dobon::content {

// The match's sounds: its music, its effects and the guide member's in-game voices. The music
// and the effects are set in the match scene; an effect plays through the audio player at the
// effect volume times the square of its own volume, and one without a clip plays nothing.
//
// An object of the match scene: the first live copy becomes Instance() when it wakes, a later
// copy destroys itself at once. Destroyed with its scene, it unloads its voice set. Main
// thread only.
class IngameSound : public engine::Singleton<IngameSound> {
 public:
  // The guide member's in-game and in-game extra lines; none without a guide member.
  std::shared_ptr<MemberVoiceSet> voiceSet;

  // Scene data.
  std::shared_ptr<const AudioBgmInfo> bgm1;
  SoundClip se_dealcard;
  SoundClip se_dropcard;
  SoundClip se_pass;
  SoundClip se_clear_field;
  SoundClip seTeban;
  SoundClip se_agari;
  SoundClip se_burst;
  SoundClip se_fx_draw2;
  SoundClip se_fx_draw3;
  SoundClip se_fx_wild;
  SoundClip se_fx_skip;
  SoundClip se_fx_reverse;
  SoundClip se_fx_dobon;
  SoundClip se_countup;
  SoundClip se_levelup;
  SoundClip se_bonus;

  // Unloads the voice set held; then, when the match (Game::Instance()) has a local seat and a
  // guide member, starts loading that member's in-game and in-game extra lines into a new set.
  void Init();
  void Init(const match::Game& game);
  // The voice set exists and has loaded; false without a set.
  bool isReady() const { return voiceSet && voiceSet->isReady(); }
  // A guide line; nothing without a set.
  void PlayVoice(std::int32_t voiceId);

  // The match music with its intro.
  void PlayBgm1();
  void PlayDealCard() { se_dealcard.Play(); }
  void PlayDropCard() { se_dropcard.Play(); }
  void PlayPass() { se_pass.Play(); }
  void PlayClearField() { se_clear_field.Play(); }
  void PlayTeban() { seTeban.Play(); }
  void PlayAgari() { se_agari.Play(); }
  void PlayBurst() { se_burst.Play(); }
  void PlayFxDraw2() { se_fx_draw2.Play(); }
  void PlayFxDraw3() { se_fx_draw3.Play(); }
  void PlayFxWild() { se_fx_wild.Play(); }
  void PlayFxSkip() { se_fx_skip.Play(); }
  void PlayFxReverse() { se_fx_reverse.Play(); }
  void PlayFxDobon() { se_fx_dobon.Play(); }
  // After `delay` seconds; not started again while it plays or waits to start.
  void PlayCountUp(double delay);
  void StopCountUp() { se_countup.Stop(); }
  void PlayLevelup() { se_levelup.Play(); }
  void PlayBonus() { se_bonus.Play(); }

  // Unloads the voice set and drops it.
  void Release();

 protected:
  void OnDestroy() override { Release(); }
};

}  // namespace dobon::content
