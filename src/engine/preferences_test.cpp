/*
 * Checks the key-value stores against real files in temporary data folders: what survives a save
 * and reload, what happens to damaged, missing or foreign content, and what is said on standard
 * error. Tests reach a store either through Instance(), which follows the current TempDataFolder,
 * or by building a KeyValueStore on a path, which reads the file at once. Order matters in both: a
 * file must be prepared, and error capture started, before the store that reads it is built.
 * Reload() or a second store then shows what is on disk and not in memory.
 */
#include "engine/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <boost/json.hpp>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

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

  // Drops the values in memory, so the checks below see what the file holds.
  prefs.Reload();
  EXPECT_EQ(prefs.GetInt("i"), -12);
  EXPECT_FLOAT_EQ(prefs.GetFloat("f"), 0.8f);
  EXPECT_EQ(prefs.GetString("s"), "名前");
  // Text read as a number, or a number as text, gives the default.
  EXPECT_EQ(prefs.GetInt("s", 3), 3);
  EXPECT_EQ(prefs.GetString("i", "d"), "d");
  EXPECT_FLOAT_EQ(prefs.GetFloat("s", 1.5f), 1.5f);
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
  // Has to be saved: the inner folder makes Instance() build a new store in the same slot, and
  // coming back builds a third from this file.
  ASSERT_TRUE(Preferences::Instance().Save());
  {
    testing::TempDataFolder b;
    EXPECT_FALSE(Preferences::Instance().HasKey("k"));
  }
  EXPECT_EQ(Preferences::Instance().GetInt("k"), 1);
}

namespace json = boost::json;

// The temporary stream closes at the end of the statement, so the text is in the file when this
// returns.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::trunc | std::ios::binary) << text;
}

json::object ParseFile(const std::filesystem::path& path) {
  std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return {};
  json::error_code ec;
  json::value v = json::parse(*text, ec);
  // EXPECT and not ASSERT, since a fatal assertion can only be used in a function returning void.
  EXPECT_FALSE(ec) << *text;
  return v.is_object() ? v.get_object() : json::object();
}

TEST(PreferencesTest, KeepsWhatItDoesNotUnderstandAndReadsPlainNumbers) {
  testing::TempDataFolder folder;
  const std::filesystem::path file = folder.path() / "preferences.json";
  // Mixes entries that fit their section with ones that do not: half has a fraction, big exceeds
  // int, huge exceeds float, deviceKey is a number under "string", and "other" is no known
  // section.
  WriteFile(file, R"({"int":{"userId":123.0,"half":1.5,"big":1e12},
      "float":{"vol":0.5,"huge":1e308,"whole":2.0},
      "string":{"deviceKey":12345,"name":"x"},"other":[1,2]})");
  KeyValueStore& prefs = Preferences::Instance();
  EXPECT_EQ(prefs.GetInt("userId"), 123) << "123.0 means 123";
  // Stored under "float", but 2.0 is whole and so can be read as an int.
  EXPECT_EQ(prefs.GetInt("whole"), 2);
  EXPECT_FLOAT_EQ(prefs.GetFloat("userId"), 123.0f);
  EXPECT_EQ(prefs.GetInt("half", 7), 7);
  EXPECT_EQ(prefs.GetInt("big", 7), 7);
  EXPECT_FLOAT_EQ(prefs.GetFloat("huge", 0.8f), 0.8f) << "no float holds it";
  EXPECT_EQ(prefs.GetString("deviceKey", "none"), "none");
  EXPECT_FALSE(prefs.HasKey("deviceKey"));

  prefs.SetInt("new", 1);
  prefs.DeleteKey("big");
  ASSERT_TRUE(prefs.Save());
  json::object saved = ParseFile(file);
  // Save() starts from the kept entries and adds the values in key order, so half comes first,
  // then new and userId. The deleted big is gone, and 123.0 is written back as 123.
  EXPECT_EQ(json::serialize(saved.at("int")), R"({"half":1.5E0,"new":1,"userId":123})");
  EXPECT_EQ(saved.at("float").at("huge").as_double(), 1e308);
  EXPECT_EQ(saved.at("string").at("deviceKey").as_int64(), 12345);
  EXPECT_EQ(json::serialize(saved.at("other")), "[1,2]");

  // Setting a key replaces what was kept for it.
  prefs.SetString("deviceKey", "k");
  prefs.SetFloat("huge", 0.25f);
  ASSERT_TRUE(prefs.Save());
  prefs.Reload();
  EXPECT_EQ(prefs.GetString("deviceKey"), "k");
  EXPECT_FLOAT_EQ(prefs.GetFloat("huge"), 0.25f);
  EXPECT_EQ(prefs.GetInt("new"), 1);
  // half was never set or deleted, so it must outlast both saves and the reload.
  EXPECT_EQ(ParseFile(file).at("int").as_object().count("half"), 1u);
}

TEST(PreferencesTest, NumbersThatAreNotFiniteAreNeverStored) {
  testing::TempDataFolder folder;
  KeyValueStore& prefs = Preferences::Instance();
  prefs.SetFloat("volume", 0.5f);
  prefs.SetFloat("volume", std::numeric_limits<float>::infinity());
  prefs.SetFloat("other", std::nanf(""));
  prefs.SetFloat("third", static_cast<float>(1e308));
  ASSERT_TRUE(prefs.Save());
  const std::string text = *ReadWholeFile(prefs.file());
  EXPECT_EQ(text.find("Infinity"), std::string::npos) << text;
  EXPECT_EQ(text.find("NaN"), std::string::npos) << text;
  prefs.Reload();
  EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.5f) << "the key keeps what it had";
  EXPECT_FALSE(prefs.HasKey("other"));
  EXPECT_FALSE(prefs.HasKey("third"));
}

// A file that cannot be read is moved aside, with one line on standard error, instead of
// being overwritten by the next save.
TEST(PreferencesTest, UnreadableFileIsSetAsideAndReportedOnce) {
  // One way to spoil the file: make() puts it in place, and why is text the report must contain.
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* why;
  };
  const Case cases[] = {
      {"damaged", [](const auto& f) { WriteFile(f, R"({"int":{"k":)"); }, "is not JSON"},
      {"not an object", [](const auto& f) { WriteFile(f, "[1]"); }, "is not a JSON object"},
      {"a directory",
       [](const auto& f) {
         std::filesystem::create_directories(f / "inside");
         WriteFile(f / "inside" / "x", "x");
       },
       "is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDataFolder folder;
    const std::filesystem::path file = folder.path() / "preferences.json";
    // Comes before Instance(), because building the store is what reads the file and reports on
    // it.
    c.make(file);
    ::testing::internal::CaptureStderr();
    KeyValueStore& prefs = Preferences::Instance();
    EXPECT_FALSE(prefs.HasKey("k"));
    prefs.SetInt("k", 2);
    // The bad file has been moved, so this save meets nothing in its place and the reload reads
    // the new file back.
    EXPECT_TRUE(prefs.Save());
    prefs.Reload();
    EXPECT_EQ(prefs.GetInt("k"), 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
    EXPECT_NE(err.find("preferences.json.unreadable"), std::string::npos) << err;
    // One line in all: the save and the reload must add nothing to the first report.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "preferences.json.unreadable"));
  }
}

// Each save keeps the file it replaces; a damaged file gives way to that copy, and only when
// both are damaged does the store start empty, with both set aside.
TEST(PreferencesTest, DamagedFileFallsBackToItsLastGoodCopy) {
  using Outcome = KeyValueStore::LoadOutcome;
  // file and copy replace what the writer left on disk before the store is opened; outcome and
  // version are what that store must show.
  struct Case {
    const char* what;
    const char* file;  // null: missing
    const char* copy;  // null: missing; "good": the copy the second save kept
    Outcome outcome;
    int version;  // what "v" reads, 0 when lost
    std::vector<const char*> asideAfter;
  };
  const Case cases[] = {
      {"file damaged",
       R"({"int":{"v":)",
       "good",
       Outcome::kRecovered,
       1,
       {"preferences.json.unreadable"}},
      {"file missing", nullptr, "good", Outcome::kRecovered, 1, {}},
      {"both damaged",
       R"({"int":{"v":)",
       "[",
       Outcome::kLost,
       0,
       {"preferences.json.unreadable", "preferences.json.bak.unreadable"}},
      {"no copy kept", "\x01", nullptr, Outcome::kLost, 0, {"preferences.json.unreadable"}},
      {"copy damaged, file missing",
       nullptr,
       "x",
       Outcome::kLost,
       0,
       {"preferences.json.bak.unreadable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDataFolder folder;
    const std::filesystem::path file = folder.path() / "preferences.json";
    const std::filesystem::path copy = LastGoodCopyOf(file);
    {
      KeyValueStore writer(file, 0644);
      // Two saves are needed: the first writes v = 1, the second keeps that file as the copy and
      // writes v = 2. A recovered store therefore reads 1.
      for (int v : {1, 2}) {
        writer.SetInt("v", v);
        ASSERT_TRUE(writer.Save());
      }
    }
    EXPECT_EQ(KeyValueStore(file, 0644).loadOutcome(), Outcome::kRead);
    if (c.file)
      WriteFile(file, c.file);
    else
      std::filesystem::remove(file);
    // "good" matches neither branch and leaves the copy from the second save in place.
    if (!c.copy)
      std::filesystem::remove(copy);
    else if (std::string(c.copy) != "good")
      WriteFile(copy, c.copy);

    ::testing::internal::CaptureStderr();
    KeyValueStore store(file, 0644);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.loadOutcome(), c.outcome);
    EXPECT_EQ(store.GetInt("v"), c.version);
    EXPECT_NE(err, "") << "said on standard error";
    for (const char* aside : c.asideAfter)
      EXPECT_TRUE(std::filesystem::exists(folder.path() / aside)) << aside << "\n" << err;

    // Saving again keeps what was read, and the next read is of the file itself.
    store.SetInt("w", 3);
    ASSERT_TRUE(store.Save());
    // A second store proves the recovered state reached the file; when all was lost, v is still 0,
    // the default.
    KeyValueStore again(file, 0644);
    EXPECT_EQ(again.loadOutcome(), Outcome::kRead);
    EXPECT_EQ(again.GetInt("v"), c.version);
  }
}

// One load and save of whatever the file held leaves a file the next start reads, with the
// same values.
TEST(PreferencesTest, WritesOnlyWhatReadsBack) {
  testing::TempDataFolder folder;
  const std::filesystem::path file = folder.path() / "preferences.json";
  // Under "float", 1e35553 and -1e400 read as infinities and are kept, while -0.0 is a value whose
  // sign must survive. The long number under "int" is beyond int, and t is a number where text
  // belongs, so both are kept.
  WriteFile(file,
            R"({"int":{"a":1,"":5555555555555555.5},"float":{"f":1e35553,"g":-0.0,"h":-1e400},)"
            R"("string":{"s":"x","t":1}})");
  {
    KeyValueStore store(file, 0644);
    ASSERT_EQ(store.loadOutcome(), KeyValueStore::LoadOutcome::kRead);
    ASSERT_TRUE(store.Save());
  }
  KeyValueStore reread(file, 0644);
  ASSERT_EQ(reread.loadOutcome(), KeyValueStore::LoadOutcome::kRead) << *ReadWholeFile(file);
  EXPECT_EQ(reread.GetInt("a"), 1);
  EXPECT_EQ(reread.GetString("s"), "x");
  // The default 1.0 has no sign bit, so a lost key fails this check too.
  EXPECT_TRUE(std::signbit(reread.GetFloat("g", 1.0f)));
  const json::object saved = ParseFile(file);
  EXPECT_EQ(saved.at("float").at("f").as_double(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(saved.at("float").at("h").as_double(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(saved.at("string").at("t").as_int64(), 1);
  EXPECT_TRUE(saved.at("int").as_object().contains(""));
}

TEST(PreferencesTest, RefusedSaveIsReportedOnceAndTheStoreGoesOn) {
  testing::TempDataFolder folder;
  KeyValueStore& prefs = Preferences::Instance();
  prefs.SetInt("k", 1);
  // A folder in the file's place that no rename replaces (this refuses even root).
  std::filesystem::create_directories(prefs.file() / "full");
  ::testing::internal::CaptureStderr();
  // Both saves fail; the second stays silent because the first set the reported flag.
  EXPECT_FALSE(prefs.Save());
  EXPECT_FALSE(prefs.Save());
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("could not be saved"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(prefs.GetInt("k"), 1);

  std::filesystem::remove_all(prefs.file());
  ::testing::internal::CaptureStderr();
  // This success clears the flag, so the failure after it is reported anew.
  EXPECT_TRUE(prefs.Save());
  std::filesystem::remove(prefs.file());
  std::filesystem::create_directories(prefs.file() / "full");
  EXPECT_FALSE(prefs.Save());
  err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "reported again after a success";
}

// Before a data folder is chosen, nothing is read from or written to the working directory.
TEST(ProtectedStoreTest, WithoutADataFolderNothingTouchesTheWorkingDirectory) {
  testing::TempDataFolder cwd;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(cwd.path());
  // A store on a relative name stands for having no data folder; the working directory holds a
  // file of that name to show it is ignored.
  WriteFile(cwd.path() / "credentials.json", R"({"string":{"deviceKey":"other"}})");
  KeyValueStore store("credentials.json", 0600);
  EXPECT_FALSE(store.HasKey("deviceKey"));
  store.SetString("deviceKey", "secret");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(store.Save());
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Restored before the checks so that a failing one cannot leave later tests in the temporary
  // folder.
  std::filesystem::current_path(before);
  EXPECT_NE(err.find("no data folder"), std::string::npos) << err;
  EXPECT_EQ(ReadWholeFile(cwd.path() / "credentials.json"), R"({"string":{"deviceKey":"other"}})");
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
  // A large payload keeps each save busy long enough for the kill to have a chance of landing
  // inside one.
  const std::string big(64 * 1024, 'x');
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KeyValueStore& prefs = Preferences::Instance();
    // Loops until killed, so the child never returns into the test runner.
    for (int i = 0;; ++i) {
      prefs.SetInt("version", i);
      prefs.SetString("payload", big + std::to_string(i));
      prefs.Save();
      // Signals after the fourth save, i = 3, which is why the version read at the end must be at
      // least 3.
      if (i == 3) (void)!::write(ready[1], "r", 1);
    }
  }
  char c;
  // Blocks until that signal, so the kill cannot come before a file exists.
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
  // The payload ends in its version number, so a match shows both entries came from the same save.
  EXPECT_EQ(prefs.GetString("payload"), big + std::to_string(version));
}

}  // namespace
}  // namespace dobon::engine
