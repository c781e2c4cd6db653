#pragma once

#include <array>
#include <string_view>

namespace dobon::content {

class AudioClipSource;
class AudioManager;
class IngameSound;

// The music the app asks for by name: "BGM_01", whose loop clip has that name and whose intro
// clip is "BGM_01_intro".
inline constexpr std::string_view kMenuBgm = "BGM_01";
// The effects the app asks for by name.
inline constexpr std::array<std::string_view, 13> kNamedEffects = {
    "se_010_03", "se_010_04", "se_010_05", "se_010_07", "se_010_08",    "se_010_09",    "se_010_11",
    "se_010_12", "se_010_13", "se_010_14", "se_010_27", "se_010_35_01", "se_010_35_02",
};
// The button and cancel sounds.
inline constexpr std::string_view kButtonSe = "se_010_01";
inline constexpr std::string_view kCancelSe = "se_010_02";

// Fills the player's scene data (the music and effect lists and the button sounds) with the
// entries above, each clip taken from `clips` by the entry's name; an entry whose clip the
// source lacks stays silent. Call before the player wakes.
void SetUpSoundEntries(AudioManager& player, AudioClipSource& clips);

// The match music: its loop clip has this name and its intro clip this name and "_intro".
inline constexpr std::string_view kMatchBgm = "BGM_02";

// Fills the match sounds' scene data: the match music above, and each effect with the clip of
// the same name as its field ("se_dealcard", "seTeban", ...) taken from `clips`; an effect
// whose clip the source lacks stays silent.
void SetUpMatchSounds(IngameSound& sound, AudioClipSource& clips);

}  // namespace dobon::content
