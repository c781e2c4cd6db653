#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/audio_bgm_info.h"
#include "content/audio_clip_info.h"
#include "content/member_voice_set.h"
#include "content/sound_clip.h"
#include "engine/audio_source.h"
#include "engine/singleton.h"
#include "engine/weak_ref.h"

namespace dobon::content {

// The one audio player of the app: music with an optional intro on two sources, jingles that
// mute the music while they play, and a pool of at most MaxSEChannel sources shared by
// effects and voices, grown on demand. A sound that finds no free source, a name that is not
// registered or a missing clip is simply not played; nothing here reports an error.
//
// Loudness: music BGMVolume x the entry's volume (again every frame, so a new music volume is
// heard within a frame); effects SEVolume x the given volume and voices VoiceVolume x the
// given volume, fixed when they start.
//
// A long-lived scene object: the first copy becomes Instance() when it wakes, is kept across
// scene loads and sets itself up (Init); a later copy destroys itself. Set the scene data
// (the lists, the button sounds and optionally the two music sources) before it wakes.
// Entries are registered by their upper-cased name; the first entry of a name wins.
class AudioManager : public engine::Singleton<AudioManager> {
 public:
  // Scene data.
  std::int32_t MaxSEChannel = 10;
  std::optional<SoundClip> seButton;
  std::optional<SoundClip> seCancel;
  std::vector<std::shared_ptr<const AudioBgmInfo>> bgmList;
  std::vector<std::shared_ptr<const AudioClipInfo>> clipsJINGLE;
  std::vector<std::shared_ptr<const AudioClipInfo>> clipsSE;
  // The music's loop part and intro part; made on this object when not set.
  engine::WeakRef<engine::AudioSource> bgmSource;
  engine::WeakRef<engine::AudioSource> bgmSource2;

  // The current member's out-game voices: those of the home card's member, else of the
  // favourite member.
  std::shared_ptr<MemberVoiceSet> memberVoiceSet;

  // ---- volumes (fractions, 0 to 1; others are clamped)

  float BGMVolume() const { return BGMVolume_; }
  float SEVolume() const { return SEVolume_; }
  float VoiceVolume() const { return VoiceVolume_; }
  void SetBGMVolume(float volume);
  void SetSEVolume(float volume);
  void SetVoiceVolume(float volume);
  // Music and effects together.
  void SetVolume(float volume);

  // The button sounds, every button handler's first call; nothing without the entry.
  void PlayButtonSE();
  void PlayCancelSE();

  // ---- music

  // The entry registered under the upper-cased name.
  void PlayBGM(std::string_view name, bool enableIntro);
  // Nothing for no entry or for the current music (not restarted). With enableIntro and an
  // intro clip, the intro plays once and the loop follows it without a gap on the audio clock.
  void PlayBGM(std::shared_ptr<const AudioBgmInfo> entry, bool enableIntro);
  // The entry registered under exactly that name (registered names are upper case).
  std::shared_ptr<const AudioBgmInfo> FindBGM(std::string_view name) const;
  // Stops both music sources and clears their clips and the current music.
  void StopBGM();
  void PauseBGM(bool pause);
  // Moves the loop part's position.
  void SetBGMTime(double seconds);

  // ---- jingles: the music is muted while one plays

  void PlayJingle(engine::AudioClipPtr clip, float volume);
  void PlayJingle(const AudioClipInfo* entry);
  // The registered jingle, at its own volume (the volume given is not used).
  void PlayJingle(std::string_view name, float volume);
  std::shared_ptr<const AudioClipInfo> FindJingleClip(std::string_view name) const;
  void StopJingle();

  // ---- effects and voices

  // Stops the clip wherever it plays (the same sound never plays twice at once), then plays it
  // on the first free pool source, after `delay` seconds of the audio clock when above 0.
  void PlaySE(engine::AudioClipPtr clip, bool loop, float volume, double delay);
  // The entry's clip, or the registered effect of its name when it has none.
  void PlaySE(const AudioClipInfo* entry, double delay = 0.0);
  void PlaySE(std::string_view name, double delay = 0.0);
  std::shared_ptr<const AudioClipInfo> FindSEClip(std::string_view name) const;
  void PlayVoice(engine::AudioClipPtr clip, bool loop, float volume, double delay);
  void StopVoice(const engine::AudioClipPtr& clip) { StopSE(clip); }

  // Stops every pool source; their clips stay.
  void StopSE();
  // Stops and clears every pool source that holds the clip.
  void StopSE(const engine::AudioClipPtr& clip);
  void StopSE(std::string_view name);
  void StopSE(const AudioClipInfo* entry);
  void PauseSE(bool pause);

  // Whether a music or pool source plays the clip.
  bool IsPlaying(const engine::AudioClipPtr& clip) const;
  bool IsPlaying(const AudioClipInfo* entry) const;
  // By the registered effect of that name.
  bool IsPlaying(std::string_view name) const;
  bool IsPlayingSE(std::string_view name) const { return IsPlaying(name); }

  // ---- member voices

  // Makes the member's set current and loads its out-game lines, after unloading the set of
  // another member; nothing when the current set is that member's already.
  void LoadMemberVoice(std::int32_t memberId);
  // A line of the current set (MemberVoiceSet::Play); nothing without a set.
  void PlayMemberVoice(std::int32_t voiceId);
  void StopMemberVoice();
  // Unloads the current set and drops it.
  void UnLoad();
  void UnoadMemberVoice() { UnLoad(); }
  // One line outside the current set (MemberVoiceSet::LoadMemberVoiceClip): the receiver that
  // keeps the clip holds its bundle and gives it back with UnloadMemberVoiceOnce. Nothing
  // without a callback.
  void LoadMemberVoiceOnce(std::int32_t memberId, std::int32_t voiceId,
                           MemberVoiceSet::VoiceType type,
                           MemberVoiceSet::OnClipLoaded onClipLoaded);
  // One release of the bundle; nothing for an empty name.
  void UnloadMemberVoiceOnce(const std::string& bundleName);

  // ---- state, for screens and tests

  std::shared_ptr<const AudioBgmInfo> currentBGM() const { return currentBGM_; }
  const engine::AudioClipPtr& playingJingle() const { return playingJingle_; }
  // The effect and voice pool in creation order.
  const std::vector<engine::WeakRef<engine::AudioSource>>& seSources() const { return seSources_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Init();
  void Play(engine::AudioClipPtr clip, bool loop, float volume, double delay);
  engine::AudioSource* TakeSource();
  // The clip an entry stands for: its own, else the registered effect's of its name.
  engine::AudioClipPtr ClipOf(const AudioClipInfo* entry) const;
  void MuteBGM(bool mute);
  float CurrentBGMVolume() const;

  float BGMVolume_ = 0.8f;
  float SEVolume_ = 0.8f;
  float VoiceVolume_ = 0.8f;
  std::shared_ptr<const AudioBgmInfo> currentBGM_;
  engine::AudioClipPtr playingJingle_;
  std::vector<engine::WeakRef<engine::AudioSource>> seSources_;
  std::map<std::string, std::shared_ptr<const AudioBgmInfo>, std::less<>> dictBGM_;
  std::map<std::string, std::shared_ptr<const AudioClipInfo>, std::less<>> dictJINGLE_;
  std::map<std::string, std::shared_ptr<const AudioClipInfo>, std::less<>> dictSE_;
};

}  // namespace dobon::content
