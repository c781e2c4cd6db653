/*
 * Gives the match scene its sounds: Init swaps in the guide member's voice set, PlayVoice speaks
 * through it, and Release unloads it.
 */
#include "content/ingame_sound.h"

#include "content/audio_manager.h"
#include "match/game.h"

namespace dobon::content {

void IngameSound::Init() {
  Init(match::Game::Instance());
}

void IngameSound::Init(const match::Game& game) {
  // Released before the check, so a match without a guide member also drops the voices of the one
  // before.
  Release();
  if (!game.MyPlayer() || game.guideMemberId == 0) return;
  voiceSet = std::make_shared<MemberVoiceSet>(game.guideMemberId);
  voiceSet->LoadClip_In();
  voiceSet->LoadClip_InEx();
}

void IngameSound::PlayVoice(std::int32_t voiceId) {
  if (voiceSet) voiceSet->Play(voiceId);
}

void IngameSound::PlayBgm1() {
  if (AudioManager* player = AudioManager::Instance()) player->PlayBGM(bgm1, true);
}

void IngameSound::PlayCountUp(double delay) {
  if (!se_countup.IsPlaying()) se_countup.Play(delay);
}

void IngameSound::Release() {
  if (!voiceSet) return;
  voiceSet->Unload();
  voiceSet.reset();
}

}  // namespace dobon::content
