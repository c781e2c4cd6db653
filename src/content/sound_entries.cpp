/*
 * Ties fixed sound names to clips from a clip source and writes the results into the audio player
 * or the match sounds. Music goes through one helper that pairs a loop clip with its intro, while
 * effects are filled by looping over name tables. A clip the source lacks ends up as a null clip
 * inside an entry that still exists, so lookups by name keep working.
 */
#include "content/sound_entries.h"

#include <memory>
#include <string>
#include <utility>

#include "content/audio_clip_source.h"
#include "content/audio_manager.h"
#include "content/ingame_sound.h"

namespace dobon::content {

namespace {

// "BGM_02" gives the loop clip "BGM_02" and the intro clip "BGM_02_intro"; without an intro in the
// source, introClip is simply null.
std::shared_ptr<AudioBgmInfo> MusicEntry(std::string_view name, AudioClipSource& clips) {
  auto bgm = std::make_shared<AudioBgmInfo>();
  bgm->bgmName = std::string(name);
  bgm->loopClipName = bgm->bgmName;
  bgm->loopClip = clips.LoadClip(bgm->loopClipName);
  bgm->introClipName = bgm->bgmName + "_intro";
  bgm->introClip = clips.LoadClip(bgm->introClipName);
  return bgm;
}

}  // namespace

void SetUpSoundEntries(AudioManager& player, AudioClipSource& clips) {
  player.bgmList = {MusicEntry(kMenuBgm, clips)};

  // Emptied first, so a second call replaces the entries instead of doubling them.
  player.clipsSE.clear();
  for (std::string_view name : kNamedEffects) {
    auto entry = std::make_shared<AudioClipInfo>();
    entry->audioClipName = std::string(name);
    entry->audioClip = clips.LoadClip(name);
    player.clipsSE.push_back(std::move(entry));
  }
  // Only the clip is given, so volume stays 1 and loop stays false.
  player.seButton = SoundClip{clips.LoadClip(kButtonSe)};
  player.seCancel = SoundClip{clips.LoadClip(kCancelSe)};
}

void SetUpMatchSounds(IngameSound& sound, AudioClipSource& clips) {
  sound.bgm1 = MusicEntry(kMatchBgm, clips);
  // Each row binds a clip name to the member it fills; an effect without a row here gets no clip.
  const std::pair<std::string_view, SoundClip IngameSound::*> effects[] = {
      {"se_dealcard", &IngameSound::se_dealcard},
      {"se_dropcard", &IngameSound::se_dropcard},
      {"se_pass", &IngameSound::se_pass},
      {"se_clear_field", &IngameSound::se_clear_field},
      {"seTeban", &IngameSound::seTeban},
      {"se_agari", &IngameSound::se_agari},
      {"se_burst", &IngameSound::se_burst},
      {"se_fx_draw2", &IngameSound::se_fx_draw2},
      {"se_fx_draw3", &IngameSound::se_fx_draw3},
      {"se_fx_wild", &IngameSound::se_fx_wild},
      {"se_fx_skip", &IngameSound::se_fx_skip},
      {"se_fx_reverse", &IngameSound::se_fx_reverse},
      {"se_fx_dobon", &IngameSound::se_fx_dobon},
      {"se_countup", &IngameSound::se_countup},
      {"se_levelup", &IngameSound::se_levelup},
      {"se_bonus", &IngameSound::se_bonus},
  };
  // Sets the clip alone and leaves the field's volume and loop flag as they were.
  for (const auto& [name, field] : effects) (sound.*field).clip = clips.LoadClip(name);
}

}  // namespace dobon::content
