/*
 * Checks the shared helpers by their effects: files in a temporary folder, objects in an engine,
 * and calls noted by a recording platform. The file tests share a fixture that selects the test
 * configuration first, because the pass phrases are read from AppConfig::Current(). The template
 * tests register two templates before each test and remove them afterwards. The remaining tests
 * need no fixture and set up their time zone, engine or platform in their own bodies.
 */
#include "app/utility.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "app/app_config.h"
#include "app/rijndael_crypt.h"
#include "engine/atomic_file.h"
#include "engine/component.h"
#include "testing/engine_fixture.h"
#include "testing/recording_platform.h"
#include "testing/test_config.h"

namespace dobon::app {
namespace {

// GoogleTest builds a new fixture object for each test, so folder_ and the files under it are not
// shared between tests, and short names such as "t" can be used again.
class UtilityFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseTestConfig(); }
  std::string PathOf(const std::string& name) const { return (folder_.path() / name).string(); }
  // Reads the stored bytes without going through LoadCFile, so what SaveCFile wrote is judged on
  // its own. The fallback text contains "<", which is outside the Base64 alphabet, so an
  // unreadable file cannot pass for enciphered content.
  std::string Raw(const std::string& name) const {
    return engine::ReadWholeFile(PathOf(name)).value_or("<missing>");
  }
  testing::TempDataFolder folder_;
};

TEST_F(UtilityFilesTest, EncryptedFileRoundTripsAndIsBase64WithLineFeed) {
  const std::string text = "{\"mstIdolCard\":[1,2,3]} キャッシュ";
  Utility::SaveCFile(PathOf("t"), text, true);
  EXPECT_EQ(Utility::LoadCFile(PathOf("t"), true), text);

  const std::string raw = Raw("t");
  // back() on an empty string is undefined, so this has to stop the test before the next check.
  ASSERT_FALSE(raw.empty());
  EXPECT_EQ(raw.back(), '\n');
  // The first character outside the Base64 alphabet must be the last one of the file, which means
  // the text is one unbroken Base64 run and the closing line feed is the sole exception.
  EXPECT_EQ(
      raw.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
      raw.size() - 1);
  // It is the file pass phrase, not the server's, that protects local files.
  RijndaelCrypt file(AppConfig::Current().passPhraseFile);
  // The raw text still carries its line feed here, so this also requires Decrypt to accept
  // trailing white space.
  EXPECT_EQ(file.Decrypt(raw), text);
}

TEST_F(UtilityFilesTest, PlainFileKeepsItsLineFeedOnRead) {
  Utility::SaveCFile(PathOf("p"), "plain", false);
  // Plain reading hands back the stored text as it is, so "plain" returns with the line feed that
  // saving added. The enciphered round trip above returns without it, since there the line feed
  // lies outside the ciphertext.
  EXPECT_EQ(Utility::LoadCFile(PathOf("p"), false), "plain\n");
  // A byte-order mark is honoured, not returned.
  std::ofstream(PathOf("bom"), std::ios::binary) << "\xEF\xBB\xBFtext\n";
  EXPECT_EQ(Utility::LoadCFile(PathOf("bom"), false), "text\n");
}

TEST_F(UtilityFilesTest, DamagedOrMissingFilesReadAsNone) {
  // 26 bytes are more than one 16-byte block, so the ciphertext is long enough to be cut in
  // different places.
  Utility::SaveCFile(PathOf("t"), "0123456789abcdef0123456789", true);
  std::string raw = Raw("t");
  struct Case {
    const char* name;
    std::string content;
  };
  // Each entry breaks a different stage of reading. 24 Base64 characters are valid but decode to
  // 18 bytes, which is no whole number of cipher blocks; "####" already fails as Base64; the empty
  // file has nothing to decipher.
  const Case cases[] = {
      {"cut in a block", raw.substr(0, 24) + "\n"},
      {"cut mid Base64", raw.substr(0, raw.size() / 2)},
      {"not base64", "####\n"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    std::ofstream(PathOf("bad"), std::ios::binary | std::ios::trunc) << c.content;
    EXPECT_FALSE(Utility::LoadCFile(PathOf("bad"), true).has_value()) << c.name;
  }
  EXPECT_FALSE(Utility::LoadCFile(PathOf("nothing-here"), true).has_value());
  EXPECT_FALSE(Utility::LoadCFile(PathOf("nothing-here"), false).has_value());
}

TEST_F(UtilityFilesTest, FailedSaveLeavesNoFile) {
  // A first save that works shows that the folder is writable, so the failure below comes from the
  // obstacle and not from the surroundings.
  Utility::SaveCFile(PathOf("t"), "old", true);
  ASSERT_TRUE(Utility::ExistsFile(PathOf("t")));
  // A folder where the file should be makes the write fail.
  std::filesystem::create_directories(PathOf("dir-in-the-way"));
  Utility::SaveCFile(PathOf("dir-in-the-way"), "x", true);
  // ExistsFile must answer false for a folder, and the failed save must leave that folder
  // standing, which the next check confirms.
  EXPECT_FALSE(Utility::ExistsFile(PathOf("dir-in-the-way")));
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("dir-in-the-way")));
  // No temporary file is left beside the target either.
  auto files = Utility::GetFiles(folder_.path().string(), "*tmp*");
  ASSERT_TRUE(files.has_value());
  EXPECT_TRUE(files->empty());
}

TEST_F(UtilityFilesTest, DeleteFileClearsReadOnly) {
  Utility::SaveCFile(PathOf("ro"), "x", false);
  ::chmod(PathOf("ro").c_str(), 0444);
  Utility::DeleteFile(PathOf("ro"));
  EXPECT_FALSE(Utility::ExistsFile(PathOf("ro")));
  Utility::DeleteFile(PathOf("ro"));  // missing: nothing happens
}

TEST_F(UtilityFilesTest, DecryptHelperGivesNoneOnFailure) {
  const std::string pass = AppConfig::Current().passPhraseServer;
  RijndaelCrypt crypt(pass);
  EXPECT_EQ(Utility::Decrypt(*crypt.Encrypt("body"), pass), "body");
  EXPECT_FALSE(Utility::Decrypt("garbage", pass).has_value());
}

TEST_F(UtilityFilesTest, FolderHelpers) {
  const std::string dir = PathOf("cache");
  EXPECT_FALSE(Utility::GetFiles(dir, "*").has_value());
  // Creates the missing parent "cache" along with "sub"; the saves below rely on both.
  Utility::ClrateDirectory(dir + "/sub");
  for (const char* name : {"mstIdolCard", "mstItem", "masterVerList", "other"}) {
    Utility::SaveCFile(dir + "/" + name, "x", false);
  }
  Utility::SaveCFile(dir + "/sub/mstDeep", "x", false);
  // "masterVerList" starts with "mas" and stays out. The order is by name: "mstId" sorts before
  // "mstIt".
  EXPECT_EQ(*Utility::GetFiles(dir, "mst*"),
            (std::vector<std::string>{dir + "/mstIdolCard", dir + "/mstItem"}));
  EXPECT_EQ(Utility::GetFiles(dir, "")->size(), 4u);  // sub-folders are not entered

  Utility::DeleteDirectory(dir);
  EXPECT_FALSE(std::filesystem::exists(dir));
  Utility::DeleteDirectory(dir);  // missing: nothing happens
}

TEST(UtilityTest, GetFileName) {
  EXPECT_EQ(Utility::GetFileName("/a/b/c.txt"), "c.txt");
  EXPECT_EQ(Utility::GetFileName("c.txt"), "c.txt");
  EXPECT_EQ(Utility::GetFileName("/a/b/"), "");
  EXPECT_EQ(Utility::GetFileName(""), "");
}

TEST(UtilityTest, UrlAddTimeStampUsesQuestionMarkOrAmpersand) {
  // The stamp is written in local time, so the expected digits hold only with the zone fixed.
  // tzset makes the C library take up the changed variable.
  setenv("TZ", "UTC", 1);
  tzset();
  // 2026-12-26 09:05:07 UTC
  const auto now = std::chrono::system_clock::from_time_t(1798275907);
  std::string plain = "https://cdn.example/AssetVersion.json";
  Utility::UrlAddTimeStamp(plain, now);
  EXPECT_EQ(plain, "https://cdn.example/AssetVersion.json?t=20261226090507");
  std::string query = "https://cdn.example/b?x=1";
  Utility::UrlAddTimeStamp(query, now);
  EXPECT_EQ(query, "https://cdn.example/b?x=1&t=20261226090507");
}

TEST(UtilityTest, UrlAddTimeStampReadsTheEngineClock) {
  setenv("TZ", "UTC", 1);
  tzset();
  // The overload without a time asks the engine for its clock, so an engine has to exist before
  // the call; setting its clock makes the stamp predictable.
  engine::Engine engine;
  engine.GetClock().SetNow(std::chrono::system_clock::from_time_t(1798275907));
  std::string url = "https://cdn.example/x";
  Utility::UrlAddTimeStamp(url);
  EXPECT_EQ(url, "https://cdn.example/x?t=20261226090507");
}

// Gives the typed Instantiate a component to look for on the root of the copy.
class Marker : public engine::Component {};

// The registry is reached through static calls and is not part of the fixture object, so TearDown
// takes both names out again. "card" sets position, rotation and scale to values that differ from
// the defaults, so a lost one shows up; "broken" returns false, which makes its copy fail.
class UtilityInstantiateTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::TemplateRegistry::Register("card", [](engine::GameObject& root) {
      root.GetTransform().SetLocalPosition({1, 2, 3});
      root.GetTransform().SetLocalEulerAngles({0, 0, 90});
      root.GetTransform().SetLocalScale({2, 2, 2});
      root.AddComponent<Marker>();
      return true;
    });
    engine::TemplateRegistry::Register("broken", [](engine::GameObject&) { return false; });
  }
  void TearDown() override {
    engine::TemplateRegistry::Unregister("card");
    engine::TemplateRegistry::Unregister("broken");
  }
};

TEST_F(UtilityInstantiateTest, KeepsTemplateLocalValuesUnderAMovedParent) {
  engine::GameObject* parent = engine.CreateObject("parent");
  // A moved and scaled parent tells local values from world values. Had the copy kept (1, 2, 3) as
  // its world position, its local x would be (1 - 100) / 3 = -33 instead of 1.
  parent->GetTransform().SetLocalPosition({100, 0, 0});
  parent->GetTransform().SetLocalScale({3, 3, 3});

  engine::GameObject* copy = Utility::Instantiate("card", parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_EQ(copy->GetTransform().LocalPosition(), (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(copy->GetTransform().LocalScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_NEAR(copy->GetTransform().LocalEulerAngles().z, 90, 1e-3);

  // The given position replaces the template's, while the scale must still be the template's 2.
  Marker* marker = Utility::Instantiate<Marker>("card", parent, {5, 6, 7});
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetTransform().LocalPosition(), (engine::Vec3{5, 6, 7}));
  EXPECT_EQ(marker->GetTransform().LocalScale(), (engine::Vec3{2, 2, 2}));
}

TEST_F(UtilityInstantiateTest, FailedCopyGivesNone) {
  EXPECT_EQ(Utility::Instantiate("broken", nullptr), nullptr);
  // With a position given, the helper must notice the failed copy before it tries to place it.
  EXPECT_EQ(Utility::Instantiate("no such template", nullptr, {1, 1, 1}), nullptr);
  EXPECT_EQ(Utility::Instantiate<Marker>("broken", nullptr), nullptr);
}

TEST(UtilityTest, MailerEscapesSubjectAndBody) {
  testing::RecordingPlatform platform;
  // The "&" and "=" in the body would otherwise start a further mail field, so they must arrive as
  // %26 and %3D. A space becomes %20, not "+", and Japanese text is escaped byte by byte from its
  // UTF-8 form.
  Utility::OpenMailer("support@example.invalid", "お問い合わせ", "line1\nline 2&x=y");
  ASSERT_EQ(platform.browser->opened.size(), 1u);
  EXPECT_EQ(platform.browser->opened[0],
            "mailto:support@example.invalid?subject=%E3%81%8A%E5%95%8F%E3%81%84%E5%90%88%E3%82"
            "%8F%E3%81%9B&body=line1%0Aline%202%26x%3Dy");
}

TEST(UtilityTest, WebAndVibrationGoThroughThePlatform) {
  testing::RecordingPlatform platform;
  Utility::OpenWeb("https://example.invalid/page");
  EXPECT_EQ(platform.browser->opened, std::vector<std::string>{"https://example.invalid/page"});
  Utility::Vibrate();
  EXPECT_EQ(platform.vibrator->vibrations, 1);
  // Without a motor the second call must not reach the vibrator, so the count stays at 1.
  platform.vibrator->has_vibrator = false;
  Utility::Vibrate();
  EXPECT_EQ(platform.vibrator->vibrations, 1);
}

}  // namespace
}  // namespace dobon::app
