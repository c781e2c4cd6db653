/*
 * Checks that the settings survive the trip from Option's fields through Save to the preferences
 * file and back. Each test creates a temporary data folder before its Option, because the
 * constructor loads the stored values at once. Results are read from the fields, from the file
 * through a separate KeyValueStore, or from a second Option.
 */
#include "app/option.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/preferences.h"
#include "testing/test_config.h"

namespace dobon::app {
namespace {

TEST(OptionTest, DefaultsOnAFreshDataFolder) {
  testing::TempDataFolder folder;
  Option option;
  EXPECT_FLOAT_EQ(option.bgmVolume, 0.8f);
  EXPECT_FLOAT_EQ(option.seVolume, 0.8f);
  EXPECT_FLOAT_EQ(option.voiceVolume, 0.8f);
  EXPECT_TRUE(option.vibe_active);
  EXPECT_TRUE(option.guide_active);
  EXPECT_FALSE(option.autodraw_active);
}

TEST(OptionTest, SaveReachesTheDisk) {
  testing::TempDataFolder folder;
  Option option;
  option.bgmVolume = 0.25f;
  option.seVolume = 0.0f;
  option.voiceVolume = 1.0f;
  option.vibe_active = false;
  option.guide_active = false;
  option.autodraw_active = true;
  ASSERT_TRUE(option.Save());

  // What a restarted process would read: the file alone.
  engine::KeyValueStore disk(engine::Preferences::Instance().file(), 0644);
  // The keys are spelled out instead of taken from the PREFKEY_ constants, so renaming a constant,
  // which would orphan settings already saved, fails here.
  EXPECT_FLOAT_EQ(disk.GetFloat("bgmvolume"), 0.25f);
  EXPECT_FLOAT_EQ(disk.GetFloat("sevolume", 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(disk.GetFloat("voicevolume"), 1.0f);
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(disk.GetInt("viveactive", -1), 0);
  EXPECT_EQ(disk.GetInt("guideactive", -1), 0);
  EXPECT_EQ(disk.GetInt("autodrawactive", -1), 1);

  // The preferences are shared by the whole process, so they are reloaded before the second Option
  // reads them.
  engine::Preferences::Instance().Reload();
  Option reloaded;
  EXPECT_FLOAT_EQ(reloaded.bgmVolume, 0.25f);
  EXPECT_FALSE(reloaded.vibe_active);
  EXPECT_TRUE(reloaded.autodraw_active);
}

TEST(OptionTest, VolumesAreKeptWithinZeroToOneWhenSaved) {
  testing::TempDataFolder folder;
  Option option;
  option.bgmVolume = static_cast<float>(1e308);  // infinity as a float
  option.seVolume = -3.0f;
  // NaN fails every ordered comparison, so it has no nearer bound and is expected to become the
  // default 0.8.
  option.voiceVolume = std::nanf("");
  ASSERT_TRUE(option.Save());
  EXPECT_FLOAT_EQ(option.bgmVolume, 1.0f);
  EXPECT_FLOAT_EQ(option.seVolume, 0.0f);
  EXPECT_FLOAT_EQ(option.voiceVolume, 0.8f);
  engine::KeyValueStore disk(engine::Preferences::Instance().file(), 0644);
  EXPECT_FLOAT_EQ(disk.GetFloat("bgmvolume"), 1.0f);
  EXPECT_FLOAT_EQ(disk.GetFloat("sevolume", 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(disk.GetFloat("voicevolume"), 0.8f);
}

// Loading is stricter than saving: a stored 7.5 gives the default 0.8, while saving an infinite
// volume gives 1.
TEST(OptionTest, StoredValuesReadAsTheSettingsDo) {
  testing::TempDataFolder folder;
  auto& prefs = engine::Preferences::Instance();
  prefs.SetInt("viveactive", 2);  // any value but 0 is on
  prefs.SetInt("autodrawactive", -1);
  prefs.SetFloat("bgmvolume", 7.5f);  // not a fraction: the default
  prefs.SetFloat("sevolume", -0.1f);
  prefs.SetString("voicevolume", "0.3");  // wrong type: the default
  Option option;
  EXPECT_TRUE(option.vibe_active);
  EXPECT_TRUE(option.autodraw_active);
  EXPECT_FLOAT_EQ(option.bgmVolume, 0.8f);
  EXPECT_FLOAT_EQ(option.seVolume, 0.8f);
  EXPECT_FLOAT_EQ(option.voiceVolume, 0.8f);
}

}  // namespace
}  // namespace dobon::app
