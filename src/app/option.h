#pragma once

namespace dobon::app {

// The player's settings, kept in the preferences. The settings screen edits the fields and
// saves; the audio player reads the volumes.
class Option {
 public:
  static constexpr const char* PREFKEY_BGM_VOLUME = "bgmvolume";
  static constexpr const char* PREFKEY_SE_VOLUME = "sevolume";
  static constexpr const char* PREFKEY_VOICE_VOLUME = "voicevolume";
  static constexpr const char* PREFKEY_VIBE_ACTIVE = "viveactive";
  static constexpr const char* PREFKEY_GUIDE_ACTIVE = "guideactive";
  static constexpr const char* PREFKEY_AUTODRAW_ACTIVE = "autodrawactive";

  // Created with its values loaded on first use.
  static Option& Instance();

  Option();

  // Reads the six settings; a missing one takes its default.
  void Load();
  // Writes the six settings and flushes them to disk, so a setting survives a crash right
  // after it was changed. Volumes are first kept within 0 to 1. False when the disk refused
  // the write.
  bool Save();

  float bgmVolume = 0.8f;
  float seVolume = 0.8f;
  float voiceVolume = 0.8f;
  bool vibe_active = true;
  bool guide_active = true;
  bool autodraw_active = false;
};

}  // namespace dobon::app
