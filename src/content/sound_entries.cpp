#include "content/sound_entries.h"

#include <memory>
#include <string>

#include "content/audio_clip_source.h"
#include "content/audio_manager.h"

namespace dobon::content {

void SetUpSoundEntries(AudioManager& player, AudioClipSource& clips) {
  auto bgm = std::make_shared<AudioBgmInfo>();
  bgm->bgmName = std::string(kMenuBgm);
  bgm->loopClipName = bgm->bgmName;
  bgm->loopClip = clips.LoadClip(bgm->loopClipName);
  bgm->introClipName = bgm->bgmName + "_intro";
  bgm->introClip = clips.LoadClip(bgm->introClipName);
  player.bgmList = {std::move(bgm)};

  player.clipsSE.clear();
  for (std::string_view name : kNamedEffects) {
    auto entry = std::make_shared<AudioClipInfo>();
    entry->audioClipName = std::string(name);
    entry->audioClip = clips.LoadClip(name);
    player.clipsSE.push_back(std::move(entry));
  }
  player.seButton = SoundClip{clips.LoadClip(kButtonSe)};
  player.seCancel = SoundClip{clips.LoadClip(kCancelSe)};
}

}  // namespace dobon::content
