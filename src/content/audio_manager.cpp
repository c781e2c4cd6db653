/*
 * Plays music, jingles, effects and voices by resolving a name or entry to a clip and handing that
 * clip to an engine audio source. Waking runs Init, which fills the name dictionaries, so lookups
 * by name find nothing before that. Music runs on its own pair of sources, while jingles, effects
 * and voices all end in Play, which takes a source from the shared pool. Update ties the two
 * halves together: it watches the pool for the end of the current jingle and then unmutes the
 * music.
 */
#include "content/audio_manager.h"

#include <algorithm>
#include <utility>

#include "app/option.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace dobon::content {
namespace {

// Sound names are ASCII; letter case does not count.
std::string Upper(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    // Only the bytes a to z change, whatever the locale, so "Se_010_05" becomes "SE_010_05" and
    // digits or non-ASCII bytes stay as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

float Fraction(float volume) {
  // The test against zero has to come first: it is false for not-a-number, whereas std::min would
  // pass that value through.
  return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // not a number counts as 0
}

// The member pointer picks the field that serves as the key, so one template covers both entry
// types. Null entries in the scene lists are skipped.
template <class Entry>
void Register(const std::vector<std::shared_ptr<const Entry>>& list, std::string Entry::*name,
              std::map<std::string, std::shared_ptr<const Entry>, std::less<>>& dict) {
  for (const auto& entry : list) {
    if (entry) dict.try_emplace(Upper((*entry).*name), entry);  // the first of a name wins
  }
}

// The transparent std::less<> lets a string_view be searched without building a string. The key
// must already be upper case, as the stored keys are.
template <class Entry>
std::shared_ptr<const Entry> Lookup(
    const std::map<std::string, std::shared_ptr<const Entry>, std::less<>>& dict,
    std::string_view key) {
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : it->second;
}

}  // namespace

// ---- set-up and volumes

void AudioManager::Awake() {
  engine::DontDestroyOnLoad(&Owner());
  Init();
}

void AudioManager::Init() {
  // Sources set in the scene data are kept; a new one is added only where the reference is empty.
  if (!bgmSource) bgmSource = Owner().AddComponent<engine::AudioSource>();
  if (!bgmSource2) bgmSource2 = Owner().AddComponent<engine::AudioSource>();
  seSources_.clear();

  const app::Option& option = app::Option::Instance();
  BGMVolume_ = Fraction(option.bgmVolume);
  SEVolume_ = Fraction(option.seVolume);
  VoiceVolume_ = Fraction(option.voiceVolume);

  Register(bgmList, &AudioBgmInfo::bgmName, dictBGM_);
  Register(clipsJINGLE, &AudioClipInfo::audioClipName, dictJINGLE_);
  Register(clipsSE, &AudioClipInfo::audioClipName, dictSE_);
}

void AudioManager::Update() {
  if (playingJingle_) {
    auto it = std::find_if(seSources_.begin(), seSources_.end(), [&](const auto& ref) {
      const engine::AudioSource* s = ref.Get();
      return s && s->Clip() == playingJingle_;
    });
    engine::AudioSource* source = it == seSources_.end() ? nullptr : it->Get();
    // No source at all also counts as the end: the jingle may have found the pool full, or its
    // source was cleared or destroyed. Without this case the music would stay muted.
    if (!source || !source->IsPlaying()) {
      playingJingle_.reset();
      MuteBGM(false);
      if (source) {
        source->Stop();
        source->SetClip(nullptr);
      }
    }
  }
  const float volume = CurrentBGMVolume();
  // Mute is separate from volume, so this write each frame does not bring back music that a jingle
  // has silenced.
  if (engine::AudioSource* s = bgmSource.Get()) s->SetVolume(volume);
  if (engine::AudioSource* s = bgmSource2.Get()) s->SetVolume(volume);
}

void AudioManager::SetBGMVolume(float volume) {
  BGMVolume_ = Fraction(volume);
}

void AudioManager::SetSEVolume(float volume) {
  SEVolume_ = Fraction(volume);
}

void AudioManager::SetVoiceVolume(float volume) {
  VoiceVolume_ = Fraction(volume);
}

void AudioManager::SetVolume(float volume) {
  SetBGMVolume(volume);
  SetSEVolume(volume);
}

void AudioManager::PlayButtonSE() {
  if (seButton) PlaySE(seButton->clip, seButton->loop, seButton->volume, 0.0);
}

void AudioManager::PlayCancelSE() {
  if (seCancel) PlaySE(seCancel->clip, seCancel->loop, seCancel->volume, 0.0);
}

// ---- music

void AudioManager::PlayBGM(std::string_view name, bool enableIntro) {
  // FindBGM matches the name exactly, so the upper-casing is done here; the jingle and effect
  // lookups do it themselves.
  PlayBGM(FindBGM(Upper(name)), enableIntro);
}

void AudioManager::PlayBGM(std::shared_ptr<const AudioBgmInfo> entry, bool enableIntro) {
  if (!entry || entry == currentBGM_) return;
  // Clears both sources first, so an intro left from the previous music cannot play on under the
  // new loop. Mute is not touched: music started during a jingle stays silent until the jingle
  // ends.
  StopBGM();
  currentBGM_ = std::move(entry);
  // Read only after currentBGM_ is set, because the entry's volume is a factor: 0.5 for music
  // times 0.5 for the entry gives 0.25.
  const float volume = CurrentBGMVolume();
  engine::AudioSource* loop = bgmSource.Get();
  if (loop) {
    loop->SetVolume(volume);
    loop->SetLoop(true);
    loop->SetClip(currentBGM_->loopClip);
  }
  engine::AudioSource* intro = bgmSource2.Get();
  // Without an intro to play, or a source to play it on, the loop starts at once.
  if (!enableIntro || !currentBGM_->introClip || !intro) {
    if (loop) loop->Play();
    return;
  }
  intro->SetVolume(volume);
  intro->SetLoop(false);
  intro->SetClip(currentBGM_->introClip);
  intro->Play();
  // On the audio clock, so the loop follows the intro without a gap whatever the frame rate.
  if (loop) {
    // With the clock at 10.0 and an intro of 1.5 s, the loop starts at 11.5.
    loop->PlayScheduled(GetEngine().GetClock().DspTime() + currentBGM_->introClip->Length());
  }
}

std::shared_ptr<const AudioBgmInfo> AudioManager::FindBGM(std::string_view name) const {
  if (name.empty()) return nullptr;
  return Lookup(dictBGM_, name);
}

void AudioManager::StopBGM() {
  for (engine::AudioSource* s : {bgmSource.Get(), bgmSource2.Get()}) {
    if (!s) continue;
    s->Stop();
    s->SetClip(nullptr);
  }
  // PlayBGM ignores the entry that is already current, so this reset is what allows the same music
  // to be started again.
  currentBGM_.reset();
}

void AudioManager::PauseBGM(bool pause) {
  for (engine::AudioSource* s : {bgmSource.Get(), bgmSource2.Get()}) {
    if (!s || !s->Clip()) continue;
    if (pause) {
      s->Pause();
    } else {
      s->UnPause();
    }
  }
}

void AudioManager::SetBGMTime(double seconds) {
  if (engine::AudioSource* s = bgmSource.Get()) s->SetTime(seconds);
}

void AudioManager::MuteBGM(bool mute) {
  if (engine::AudioSource* s = bgmSource.Get()) s->SetMute(mute);
  if (engine::AudioSource* s = bgmSource2.Get()) s->SetMute(mute);
}

float AudioManager::CurrentBGMVolume() const {
  return currentBGM_ ? BGMVolume_ * currentBGM_->volume : BGMVolume_;
}

// ---- jingles

void AudioManager::PlayJingle(engine::AudioClipPtr clip, float volume) {
  // Without a clip nothing would ever end the jingle, and the music would stay muted.
  if (!clip) return;
  // Copied here because the clip is moved into PlaySE below.
  playingJingle_ = clip;
  MuteBGM(true);
  // A jingle is an effect to the pool: it needs a free source and is scaled by SEVolume, so 0.75
  // times a given 0.5 plays at 0.375.
  PlaySE(std::move(clip), false, volume, 0.0);
}

void AudioManager::PlayJingle(const AudioClipInfo* entry) {
  if (entry) PlayJingle(entry->audioClip, entry->volume);
}

void AudioManager::PlayJingle(std::string_view name, float /*volume*/) {
  PlayJingle(FindJingleClip(name).get());
}

std::shared_ptr<const AudioClipInfo> AudioManager::FindJingleClip(std::string_view name) const {
  if (name.empty()) return nullptr;
  return Lookup(dictJINGLE_, Upper(name));
}

void AudioManager::StopJingle() {
  if (!playingJingle_) return;
  // Must come before the reset, since the tracked clip is what identifies the source to stop.
  StopSE(playingJingle_);
  playingJingle_.reset();
  MuteBGM(false);
}

// ---- effects and voices

void AudioManager::PlaySE(engine::AudioClipPtr clip, bool loop, float volume, double delay) {
  Play(std::move(clip), loop, SEVolume_ * volume, delay);
}

void AudioManager::PlaySE(const AudioClipInfo* entry, double delay) {
  if (!entry) return;
  PlaySE(ClipOf(entry), entry->loop, entry->volume, delay);
}

void AudioManager::PlaySE(std::string_view name, double delay) {
  PlaySE(FindSEClip(name).get(), delay);
}

std::shared_ptr<const AudioClipInfo> AudioManager::FindSEClip(std::string_view name) const {
  if (name.empty()) return nullptr;
  return Lookup(dictSE_, Upper(name));
}

void AudioManager::PlayVoice(engine::AudioClipPtr clip, bool loop, float volume, double delay) {
  Play(std::move(clip), loop, VoiceVolume_ * volume, delay);
}

void AudioManager::Play(engine::AudioClipPtr clip, bool loop, float volume, double delay) {
  if (!clip) return;
  // Doing this before TakeSource also frees the clip's old source, so a sound can restart even
  // when the pool is full.
  StopSE(clip);  // playing a sound again restarts it
  engine::AudioSource* source = TakeSource();
  if (!source) return;
  source->SetClip(std::move(clip));
  source->SetLoop(loop);
  source->SetVolume(volume);
  // A source waiting out its delay already counts as playing, so TakeSource will not give it to
  // another sound.
  if (delay > 0.0) {
    source->PlayDelayed(delay);
  } else {
    source->Play();
  }
}

engine::AudioSource* AudioManager::TakeSource() {
  // A source destroyed from outside leaves the pool, so the pool can grow back.
  std::erase_if(seSources_, [](const auto& ref) { return !ref; });
  for (const auto& ref : seSources_) {
    // Dead references were erased above, so Get() is not null here.
    if (!ref.Get()->IsPlaying()) return ref.Get();
  }
  // The limit only stops growth: sources already in the pool are still reused if MaxSEChannel is
  // lowered later. A negative limit counts as 0.
  if (std::cmp_greater_equal(seSources_.size(), std::max(MaxSEChannel, 0))) return nullptr;
  engine::AudioSource* source = Owner().AddComponent<engine::AudioSource>();
  if (source) seSources_.emplace_back(source);
  return source;
}

// Playing, stopping and querying an entry all resolve it here, so the three agree on the clip.
engine::AudioClipPtr AudioManager::ClipOf(const AudioClipInfo* entry) const {
  if (!entry) return nullptr;
  if (entry->audioClip) return entry->audioClip;
  auto registered = FindSEClip(entry->audioClipName);
  return registered ? registered->audioClip : nullptr;
}

// Jingles share the pool and stop too; the next Update then finds the jingle silent and unmutes
// the music.
void AudioManager::StopSE() {
  for (const auto& ref : seSources_) {
    if (engine::AudioSource* s = ref.Get()) s->Stop();
  }
}

void AudioManager::StopSE(const engine::AudioClipPtr& clip) {
  if (!clip) return;
  for (const auto& ref : seSources_) {
    engine::AudioSource* s = ref.Get();
    if (!s || s->Clip() != clip) continue;
    s->Stop();
    s->SetClip(nullptr);
  }
}

void AudioManager::StopSE(std::string_view name) {
  if (name.empty()) return;
  // An unknown name gives a null entry, which ClipOf turns into a null clip, and the clip overload
  // ignores that.
  StopSE(FindSEClip(name).get());
}

void AudioManager::StopSE(const AudioClipInfo* entry) {
  StopSE(ClipOf(entry));
}

void AudioManager::PauseSE(bool pause) {
  for (const auto& ref : seSources_) {
    engine::AudioSource* s = ref.Get();
    if (!s || !s->Clip()) continue;
    if (pause) {
      s->Pause();
    } else {
      s->UnPause();
    }
  }
}

bool AudioManager::IsPlaying(const engine::AudioClipPtr& clip) const {
  if (!clip) return false;
  auto plays = [&](const engine::AudioSource* s) {
    return s && s->Clip() == clip && s->IsPlaying();
  };
  // The music sources are checked as well, so a clip started as music is also reported.
  if (plays(bgmSource.Get()) || plays(bgmSource2.Get())) return true;
  return std::any_of(seSources_.begin(), seSources_.end(),
                     [&](const auto& ref) { return plays(ref.Get()); });
}

bool AudioManager::IsPlaying(const AudioClipInfo* entry) const {
  // The same clip PlaySE would play for the entry.
  return IsPlaying(ClipOf(entry));
}

bool AudioManager::IsPlaying(std::string_view name) const {
  // Only the effect dictionary is searched; a name registered just as music or as a jingle gives
  // false.
  return IsPlaying(FindSEClip(name).get());
}

// ---- member voices

void AudioManager::LoadMemberVoice(std::int32_t memberId) {
  if (memberVoiceSet && memberVoiceSet->memberId == memberId) return;
  // The old set has to be unloaded before the pointer is overwritten below.
  UnLoad();
  memberVoiceSet = std::make_shared<MemberVoiceSet>(memberId);
  memberVoiceSet->LoadClip_Out();
}

void AudioManager::PlayMemberVoice(std::int32_t voiceId) {
  if (memberVoiceSet) memberVoiceSet->Play(voiceId);
}

void AudioManager::StopMemberVoice() {
  if (memberVoiceSet) memberVoiceSet->Stop();
}

void AudioManager::UnLoad() {
  if (!memberVoiceSet) return;
  // The set is shared through a public pointer, so dropping it here need not destroy it; the
  // explicit call unloads it even if someone else still holds it.
  memberVoiceSet->Unload();
  memberVoiceSet.reset();
}

void AudioManager::LoadMemberVoiceOnce(std::int32_t memberId, std::int32_t voiceId,
                                       MemberVoiceSet::VoiceType type,
                                       MemberVoiceSet::OnClipLoaded onClipLoaded) {
  // With no receiver, nobody could keep the clip or give its bundle back, so the load is not
  // begun.
  if (!onClipLoaded) return;
  MemberVoiceSet::LoadMemberVoiceClip(memberId, voiceId, type, std::move(onClipLoaded));
}

void AudioManager::UnloadMemberVoiceOnce(const std::string& bundleName) {
  MemberVoiceSet::Unload(bundleName);
}

}  // namespace dobon::content
