/*
 * Checks how GameData moves account and match state between memory and two key-value stores, one
 * for plain preferences and one for secrets. Most tests set fields, call a save or a clear, then
 * look at the result through a second GameData or through a store opened afresh on the same file.
 * The live stores are process-wide instances, so the fixture prepares the platform and the data
 * folder before a test body builds its first GameData. The last tests cover the team bit mask, a
 * rounding helper and a device id that arrives by callback.
 */
#include "app/game_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/option.h"
#include "engine/preferences.h"
#include "testing/recording_platform.h"
#include "testing/test_config.h"

namespace dobon::app {
namespace {

class GameDataTest : public ::testing::Test {
 protected:
  engine::KeyValueStore& prefs() { return engine::Preferences::Instance(); }
  engine::KeyValueStore& secrets() { return engine::ProtectedStore::Instance(); }
  // What a restarted process would find on disk.
  engine::KeyValueStore DiskPrefs() { return {prefs().file(), 0644}; }
  engine::KeyValueStore DiskSecrets() { return {secrets().file(), 0600}; }

  // Members are built in this order and destroyed in reverse, so the platform exists before the
  // folder and outlives it.
  testing::RecordingPlatform platform_;
  testing::TempDataFolder folder_;
};

TEST_F(GameDataTest, FreshInstall) {
  GameData data;
  EXPECT_EQ(data.userId, 0);
  EXPECT_EQ(data.encryptUserId, "-");
  EXPECT_EQ(data.deviceKey, "");
  EXPECT_EQ(data.contractVerId, 1);
  // 31 is binary 11111, one bit for each of the teams 1 to 5, so a new install shows them all.
  EXPECT_EQ(data.teamShowFlag, 31);
  EXPECT_TRUE(data.instructTutrial);
  EXPECT_TRUE(data.enableDownloadBundle);
  EXPECT_TRUE(data.enableBgmIntro);
  EXPECT_EQ(data.osType, 2);
  EXPECT_FALSE(data.osVer.empty());
  EXPECT_EQ(data.selectScene, 0);
  // These two flags are checked only after their own load call; the checks above need nothing but
  // the constructor.
  data.LoadIngamePref();
  EXPECT_TRUE(data.dispCyalumeHelp1);
  EXPECT_TRUE(data.dispCyalumeHelp2);
  data.LoadMultiGameInfo();
  EXPECT_EQ(data.multiServerIp, "");
  EXPECT_EQ(data.multiToken, "");
  EXPECT_EQ(data.multiServerPort, 0);
  EXPECT_EQ(data.multiAuthKey, 0);
  // The extra parentheses keep the comma inside the template arguments from splitting the macro's
  // argument.
  EXPECT_EQ(data.shutampDeck, (std::array<std::int32_t, 5>{}));
}

TEST_F(GameDataTest, RestartForgetsWhatIsInMemoryAndReadsTheDisk) {
  GameData data;
  data.userId = 12;
  data.encryptUserId = "pub-12";
  data.deviceKey = "device-key-0123456789";
  ASSERT_TRUE(data.Save());
  // This and the next two fields are set after the save, so a Restart that kept them would show up
  // below, while the saved id and key must come back.
  data.token = "token";
  data.needDispKiyaku = true;
  data._userData->playerName = "old";
  GameData* before = &data;
  data.Restart();
  EXPECT_EQ(&data, before);
  EXPECT_EQ(data.token, "");
  EXPECT_FALSE(data.needDispKiyaku);
  EXPECT_EQ(data._userData->playerName, "");
  EXPECT_EQ(data.userId, 12);
  EXPECT_EQ(data.encryptUserId, "pub-12");
  EXPECT_EQ(data.deviceKey, "device-key-0123456789");
}

TEST_F(GameDataTest, ReadQuirks) {
  prefs().SetInt("tutrial", 2);  // only exactly 1 is on
  prefs().SetInt("bundleDownLoad", 2);
  prefs().SetInt("dispCyalumeHelp1", 2);  // anything but 0 is on
  prefs().SetInt("dispCyalumeHelp2", 0);
  // Built after the writes above because the constructor is what reads tutrial and bundleDownLoad.
  GameData data;
  EXPECT_FALSE(data.instructTutrial);
  EXPECT_FALSE(data.enableDownloadBundle);
  data.LoadIngamePref();
  EXPECT_TRUE(data.dispCyalumeHelp1);
  EXPECT_FALSE(data.dispCyalumeHelp2);

  // The stored text must be a whole int32 or it reads as 0: "12ab" does not give 12, the leading
  // space of " 5" is refused, and 99999999999 is beyond 2147483647.
  struct Case {
    const char* stored;
    std::int32_t read;
  } keys[] = {{"12345", 12345}, {"-7", -7},         {"12ab", 0}, {"abc", 0},
              {"", 0},          {"99999999999", 0}, {" 5", 0},   {"0x10", 0}};
  for (const Case& c : keys) {
    secrets().SetString("authKey", c.stored);
    // The same object is loaded again for each case, so a bad text must also overwrite the number
    // from the case before: after -7, "12ab" has to give 0.
    data.LoadMultiGameInfo();
    EXPECT_EQ(data.multiAuthKey, c.read) << c.stored;
  }
}

TEST_F(GameDataTest, SaveWritesTheAccountKeysToDisk) {
  GameData data;
  data.deviceKey = "device-key-0123456789";
  data.userId = 42;
  data.encryptUserId = "ABC123XYZ";
  data.contractVerId = 3;
  data.teamShowFlag = 5;
  data.instructTutrial = false;
  data.enableDownloadBundle = false;
  data._userData->oshiIdolCardHome.reset();  // no home card: its member is written as 0
  ASSERT_TRUE(data.Save());
  // The fallback of -1 tells a stored 0 from a missing key; the other -1 fallbacks in these tests
  // do the same.
  EXPECT_EQ(DiskPrefs().GetInt("homeLockId", -1), 0);
  data._userData->memberId = 7;
  data._userData->oshiIdolCardHome = std::make_shared<userIdolCard>();
  data._userData->oshiIdolCardHome->memberId = 9;
  ASSERT_TRUE(data.Save());

  engine::KeyValueStore disk = DiskPrefs();
  EXPECT_EQ(disk.GetInt("userId0"), 42);
  EXPECT_EQ(disk.GetString("userId1"), "ABC123XYZ");
  EXPECT_EQ(disk.GetInt("contractVerId"), 3);
  EXPECT_EQ(disk.GetInt("collection"), 5);
  EXPECT_EQ(disk.GetInt("tutrial", -1), 0);
  EXPECT_EQ(disk.GetInt("bundleDownLoad", -1), 0);
  EXPECT_EQ(disk.GetInt("oshimenId", -1), 7);
  EXPECT_EQ(disk.GetInt("homeLockId", -1), 9);
  // The credential never sits among the plain preferences.
  EXPECT_FALSE(disk.HasKey("deviceKey"));
  EXPECT_EQ(DiskSecrets().GetString("deviceKey"), "device-key-0123456789");

  GameData again;
  EXPECT_EQ(again.userId, 42);
  EXPECT_EQ(again._userData->memberId, 7);
  // The card object is rebuilt from the stored homeLockId, so it has to exist before its memberId
  // can be checked.
  ASSERT_NE(again._userData->oshiIdolCardHome, nullptr);
  EXPECT_EQ(again._userData->oshiIdolCardHome->memberId, 9);
  EXPECT_EQ(again.deviceKey, "device-key-0123456789");
  EXPECT_TRUE(again.checkDeviceKey());
  // The 21-character key passed; its last 10 characters alone do not.
  again.deviceKey = "0123456789";
  EXPECT_FALSE(again.checkDeviceKey());
}

TEST_F(GameDataTest, SavedOnlineMatch) {
  GameData data;
  data.multiServerIp = "10.0.0.5";
  data.multiServerPort = 7001;
  data.multiToken = "match-token";
  data.multiAuthKey = 987654;
  ASSERT_TRUE(data.SaveMultiGameInfo());
  // Deck slots are stored one key each, numbered from 1.
  EXPECT_EQ(DiskPrefs().GetInt("multiShutamp1", -1), 0);  // no stamp deck: zeros
  EXPECT_FALSE(DiskPrefs().HasKey("multiToken"));
  EXPECT_FALSE(DiskPrefs().HasKey("authKey"));
  EXPECT_EQ(DiskSecrets().GetString("multiToken"), "match-token");
  // The number is kept as text among the secrets, which is why loading it has to parse it.
  EXPECT_EQ(DiskSecrets().GetString("authKey"), "987654");

  data.shutampDeck = std::array<std::int32_t, 5>{11, 12, 13, 14, 15};
  ASSERT_TRUE(data.SaveMultiGameInfo());
  GameData other;
  other.LoadMultiGameInfo();
  EXPECT_EQ(other.multiServerIp, "10.0.0.5");
  EXPECT_EQ(other.multiServerPort, 7001);
  EXPECT_EQ(other.multiToken, "match-token");
  EXPECT_EQ(other.multiAuthKey, 987654);
  EXPECT_EQ(other.shutampDeck, (std::array<std::int32_t, 5>{11, 12, 13, 14, 15}));

  // Clearing keeps the stamps.
  ASSERT_TRUE(other.ClearMultiGameInfo());
  // A new object makes the reads show what the stores hold, not fields left over in `other`.
  GameData cleared;
  cleared.LoadMultiGameInfo();
  EXPECT_EQ(cleared.multiServerIp, "");
  EXPECT_EQ(cleared.multiServerPort, 0);
  EXPECT_EQ(cleared.multiToken, "");
  EXPECT_EQ(cleared.multiAuthKey, 0);
  EXPECT_EQ(cleared.shutampDeck, (std::array<std::int32_t, 5>{11, 12, 13, 14, 15}));
}

TEST_F(GameDataTest, ClearRemovesTheAccountAndKeepsSubFolders) {
  GameData data;
  data.userId = 42;
  data.deviceKey = "device-key-0123456789";
  data.token = "login-token";
  data.encryptUserId = "ABC123XYZ";
  data.contractVerId = 4;
  data.teamShowFlag = 3;
  data.instructTutrial = false;
  data.gameTransactionId = 77;
  data.enableBgmIntro = false;
  data.overEvolvedKiramekiPt = 9;
  data.multiServerIp = "10.0.0.5";
  data.multiServerPort = 7001;
  data.multiToken = "match-token";
  data.multiAuthKey = 5;
  data.selectScene = 3;
  data._userData->memberId = 7;
  // Copies taken before Clear let the checks below tell a replaced object from one that was reset
  // in place.
  auto old_user_data = data._userData;
  auto old_user_info = data._userInfo;
  ASSERT_TRUE(data.Save());
  ASSERT_TRUE(data.SaveMultiGameInfo());
  // Option puts its settings into the same preferences file, which gives Clear a key to remove
  // that is not part of the account.
  Option option;
  option.bgmVolume = 0.1f;
  ASSERT_TRUE(option.Save());

  const auto& dir = folder_.path();
  std::ofstream(dir / "masterVerList") << "x";
  std::ofstream(dir / "mstIdolCardList") << "x";
  // On POSIX systems deleting a file needs write permission on its folder, not on the file, so a
  // read-only file must go as well.
  std::filesystem::permissions(dir / "mstIdolCardList", std::filesystem::perms::owner_read);
  std::filesystem::create_directories(dir / "AssetBundle");
  std::ofstream(dir / "AssetBundle" / "bundle") << "x";
  // Something outside the folder that a link inside points at.
  auto outside = dir.parent_path() / (dir.filename().string() + "-outside");
  std::ofstream(outside) << "keep";
  // Removing the link must not follow it: the link disappears and the file it points at stays.
  std::filesystem::create_symlink(outside, dir / "link");

  data.Clear();

  EXPECT_EQ(data.userId, 0);
  EXPECT_EQ(data.deviceKey, "");
  EXPECT_EQ(data.token, "");
  EXPECT_EQ(data.encryptUserId, "-");
  EXPECT_EQ(data.contractVerId, 1);
  EXPECT_EQ(data.teamShowFlag, 31);
  EXPECT_TRUE(data.instructTutrial);
  // This differs from a fresh install, where the flag is true; the other account fields return to
  // their starting values.
  EXPECT_FALSE(data.enableDownloadBundle);
  EXPECT_EQ(data.gameTransactionId, 0);
  EXPECT_EQ(data.overEvolvedKiramekiPt, 0);
  EXPECT_TRUE(data.enableBgmIntro);
  EXPECT_EQ(data.multiServerIp, "");
  EXPECT_EQ(data.multiServerPort, 0);
  EXPECT_EQ(data.multiToken, "");
  EXPECT_EQ(data.multiAuthKey, 0);
  EXPECT_EQ(data.selectScene, 3);  // navigation is not account state
  EXPECT_NE(data._userData, old_user_data);
  EXPECT_NE(data._userInfo, old_user_info);
  EXPECT_EQ(data._userData->memberId, 0);

  EXPECT_FALSE(std::filesystem::exists(dir / "masterVerList"));
  EXPECT_FALSE(std::filesystem::exists(dir / "mstIdolCardList"));
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "link"));
  EXPECT_TRUE(std::filesystem::exists(outside));
  // Only entries directly in the data folder are removed, so a sub-folder keeps its contents.
  EXPECT_TRUE(std::filesystem::exists(dir / "AssetBundle" / "bundle"));
  // This file lies beside the data folder, not in it, so the test deletes it by hand.
  std::filesystem::remove(outside);

  // Only the account keys of the final save are left; settings and the match are gone.
  engine::KeyValueStore disk = DiskPrefs();
  // Clear ends with a save of the reset fields, so the key is present with 0 and the fallback -1
  // is not returned.
  EXPECT_EQ(disk.GetInt("userId0", -1), 0);
  EXPECT_EQ(disk.GetString("userId1"), "-");
  EXPECT_EQ(disk.GetInt("bundleDownLoad", -1), 0);
  EXPECT_EQ(disk.GetInt("tutrial", -1), 1);
  EXPECT_FALSE(disk.HasKey("bgmvolume"));
  EXPECT_FALSE(disk.HasKey("multiServerIp"));
  EXPECT_FALSE(disk.HasKey("multiShutamp1"));
  engine::KeyValueStore disk_secrets = DiskSecrets();
  EXPECT_FALSE(disk_secrets.HasKey("multiToken"));
  EXPECT_FALSE(disk_secrets.HasKey("authKey"));
  // The fallback text would come back if the key were missing, so this shows that the key was
  // rewritten and not just dropped.
  EXPECT_EQ(disk_secrets.GetString("deviceKey", "unset"), "");

  // The false flag must survive a new construction, which would give true if the key were absent.
  GameData restarted;
  EXPECT_FALSE(restarted.enableDownloadBundle);
  EXPECT_EQ(restarted.userId, 0);
}

TEST_F(GameDataTest, TeamDisplayBits) {
  GameData data;
  data.teamShowFlag = 31;
  data.SetShowMembersFlg(2, false);  // no user yet: ignored
  EXPECT_TRUE(data.IsShowMembers(2));

  data.userId = 1;
  data.SetShowMembersFlg(2, false);
  // Team n is bit n - 1, so teams 2 and 5 clear the values 2 and 16, leaving 31 - 18 = 13.
  data.SetShowMembersFlg(5, false);
  data.SetShowMembersFlg(6, false);  // no such team
  EXPECT_EQ(data.teamShowFlag, 31 - 2 - 16);
  EXPECT_FALSE(data.IsShowMembers(2));
  EXPECT_FALSE(data.IsShowMembers(5));
  EXPECT_TRUE(data.IsShowMembers(1));
  // Ids outside 1 to 5 have no bit and count as shown, whatever the mask holds.
  EXPECT_TRUE(data.IsShowMembers(0));
  EXPECT_TRUE(data.IsShowMembers(6));
  // Turning team 5 back on adds only its own bit: 13 + 16 = 29.
  data.SetShowMembersFlg(5, true);
  EXPECT_EQ(data.teamShowFlag, 31 - 2);
}

// Positive totals go to the nearest 100000 with a half rounded up, so 149999 gives 1 and 150000
// gives 2. Negative totals are cut towards zero instead, so -150000 gives -1 and not -2.
TEST(GameDataRoundTest, TotalSuicidePctgRound) {
  struct Case {
    int total;
    int rounded;
  } cases[] = {
      {0, 0},
      {49999, 0},
      {50000, 1},
      {99999, 1},
      {100000, 1},
      {149999, 1},
      {150000, 2},
      {-1, 0},
      {-50000, 0},
      {-149999, -1},
      {-150000, -1},
      {-250000, -2},
      {2147483647, 21475},
      {-2147483647 - 1, -21474},
  };
  // The last two cases are the limits of int: adding 50000 to 2147483647 in int arithmetic would
  // overflow. The minimum is written as a subtraction because 2147483648 does not fit in an int.
  for (const Case& c : cases) {
    EXPECT_EQ(GameData::TotalSuicidePctgRound(c.total), c.rounded) << c.total;
  }
}

TEST_F(GameDataTest, DeviceIdArrivesThroughTheHandler) {
  platform_.deviceIds->wifi_mac = "02:00:00:00:00:00";
  platform_.deviceIds->unique_id = "unique-id";
  // Held by pointer so that the test can destroy it while a request is still open.
  auto data = std::make_unique<GameData>();
  // Construction does not wait for the id; the field stays empty until the platform answers.
  EXPECT_EQ(data->deviceId, "");
  platform_.deviceIds->AnswerAdvertisingId("ad-id");
  EXPECT_EQ(data->deviceId, "ad-id");

  // An answer after the state is gone reaches nothing.
  DeviceIDManager::GetDeviceID();
  // The request just made is unanswered when the object goes. No check follows the late answer,
  // but a handler that still wrote to the destroyed object would be undefined behaviour.
  data.reset();
  platform_.deviceIds->AnswerAdvertisingId("late");
}

}  // namespace
}  // namespace dobon::app
