#include "engine/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/atomic_file.h"
#include "engine/data_folder.h"
#include "testing/temp_data_folder.h"

namespace dobon::engine {
namespace {

TEST(PreferencesTest, TypedValuesSurviveSaveAndReload) {
  testing::TempDataFolder folder;
  KeyValueStore& prefs = Preferences::Instance();
  EXPECT_EQ(prefs.GetInt("missing", 7), 7);
  prefs.SetInt("i", -12);
  prefs.SetFloat("f", 0.8f);
  prefs.SetString("s", "名前");
  ASSERT_TRUE(prefs.Save());

  prefs.Reload();
  EXPECT_EQ(prefs.GetInt("i"), -12);
  EXPECT_FLOAT_EQ(prefs.GetFloat("f"), 0.8f);
  EXPECT_EQ(prefs.GetString("s"), "名前");
  // A value read with the wrong type gives the default.
  EXPECT_EQ(prefs.GetInt("s", 3), 3);
  EXPECT_EQ(prefs.GetString("i", "d"), "d");
  EXPECT_FLOAT_EQ(prefs.GetFloat("i", 1.5f), 1.5f);
}

TEST(PreferencesTest, UnsavedChangesAreNotOnDisk) {
  testing::TempDataFolder folder;
  KeyValueStore& prefs = Preferences::Instance();
  prefs.SetInt("a", 1);
  ASSERT_TRUE(prefs.Save());
  prefs.SetInt("a", 2);
  prefs.Reload();
  EXPECT_EQ(prefs.GetInt("a"), 1);
}

TEST(PreferencesTest, HasDeleteAndDeleteAll) {
  testing::TempDataFolder folder;
  KeyValueStore& prefs = Preferences::Instance();
  prefs.SetInt("a", 1);
  prefs.SetString("b", "x");
  EXPECT_TRUE(prefs.HasKey("a"));
  prefs.DeleteKey("a");
  EXPECT_FALSE(prefs.HasKey("a"));
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("b"));
  ASSERT_TRUE(prefs.Save());
  prefs.Reload();
  EXPECT_FALSE(prefs.HasKey("b"));
}

TEST(PreferencesTest, StoreFollowsTheDataFolder) {
  testing::TempDataFolder a;
  Preferences::Instance().SetInt("k", 1);
  ASSERT_TRUE(Preferences::Instance().Save());
  {
    testing::TempDataFolder b;
    EXPECT_FALSE(Preferences::Instance().HasKey("k"));
  }
  EXPECT_EQ(Preferences::Instance().GetInt("k"), 1);
}

TEST(PreferencesTest, CorruptFileReadsAsEmpty) {
  testing::TempDataFolder folder;
  Preferences::Instance().SetInt("k", 1);
  ASSERT_TRUE(Preferences::Instance().Save());
  std::ofstream(Preferences::Instance().file(), std::ios::trunc) << "{\"int\":{\"k\":";
  Preferences::Instance().Reload();
  EXPECT_FALSE(Preferences::Instance().HasKey("k"));
}

TEST(ProtectedStoreTest, IsSeparateAndOwnerOnly) {
  testing::TempDataFolder folder;
  ProtectedStore::Instance().SetString("deviceKey", "secret");
  ASSERT_TRUE(ProtectedStore::Instance().Save());
  Preferences::Instance().SetInt("x", 1);
  ASSERT_TRUE(Preferences::Instance().Save());

  EXPECT_FALSE(Preferences::Instance().HasKey("deviceKey"));
  struct stat st {};
  ASSERT_EQ(::stat(ProtectedStore::Instance().file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  auto plain = ReadWholeFile(Preferences::Instance().file());
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->find("secret"), std::string::npos);
}

// A process killed at any moment of a save leaves the file parseable and equal to one of the
// versions it saved in full.
TEST(PreferencesTest, KilledDuringSavesNeverTearsTheFile) {
  testing::TempDataFolder folder;
  const std::string big(64 * 1024, 'x');
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KeyValueStore& prefs = Preferences::Instance();
    for (int i = 0;; ++i) {
      prefs.SetInt("version", i);
      prefs.SetString("payload", big + std::to_string(i));
      prefs.Save();
      if (i == 3) (void)!::write(ready[1], "r", 1);
    }
  }
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::usleep(20000);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);

  KeyValueStore& prefs = Preferences::Instance();
  prefs.Reload();
  const int version = prefs.GetInt("version", -1);
  EXPECT_GE(version, 3);
  EXPECT_EQ(prefs.GetString("payload"), big + std::to_string(version));
}

}  // namespace
}  // namespace dobon::engine
