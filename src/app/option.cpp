#include "app/option.h"

#include <algorithm>
#include <cmath>

#include "engine/preferences.h"

namespace dobon::app {
namespace {

// A volume is a fraction; anything else in the file (hand-edited, torn by another tool)
// falls back to the default rather than reaching the mixer.
float ReadVolume(engine::KeyValueStore& prefs, const char* key) {
  float v = prefs.GetFloat(key, 0.8f);
  if (!(v >= 0.0f && v <= 1.0f)) return 0.8f;
  return v;
}

// A volume set out of range is kept within it (a slider past its end, a value from a hand-
// edited file); one that is no number at all takes the default.
float ClampVolume(float v) {
  if (std::isnan(v)) return 0.8f;
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

Option& Option::Instance() {
  static Option option;
  return option;
}

Option::Option() {
  Load();
}

void Option::Load() {
  engine::KeyValueStore& prefs = engine::Preferences::Instance();
  bgmVolume = ReadVolume(prefs, PREFKEY_BGM_VOLUME);
  seVolume = ReadVolume(prefs, PREFKEY_SE_VOLUME);
  voiceVolume = ReadVolume(prefs, PREFKEY_VOICE_VOLUME);
  vibe_active = prefs.GetInt(PREFKEY_VIBE_ACTIVE, 1) != 0;
  guide_active = prefs.GetInt(PREFKEY_GUIDE_ACTIVE, 1) != 0;
  autodraw_active = prefs.GetInt(PREFKEY_AUTODRAW_ACTIVE, 0) != 0;
}

bool Option::Save() {
  bgmVolume = ClampVolume(bgmVolume);
  seVolume = ClampVolume(seVolume);
  voiceVolume = ClampVolume(voiceVolume);
  engine::KeyValueStore& prefs = engine::Preferences::Instance();
  prefs.SetFloat(PREFKEY_BGM_VOLUME, bgmVolume);
  prefs.SetFloat(PREFKEY_SE_VOLUME, seVolume);
  prefs.SetFloat(PREFKEY_VOICE_VOLUME, voiceVolume);
  prefs.SetInt(PREFKEY_VIBE_ACTIVE, vibe_active ? 1 : 0);
  prefs.SetInt(PREFKEY_GUIDE_ACTIVE, guide_active ? 1 : 0);
  prefs.SetInt(PREFKEY_AUTODRAW_ACTIVE, autodraw_active ? 1 : 0);
  return prefs.Save();
}

}  // namespace dobon::app
