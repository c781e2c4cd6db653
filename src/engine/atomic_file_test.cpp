/*
 * Exercises whole-file writing and reading, the kept last good copy, the clearing of leftover
 * temporary files and the probe for a writable folder, all on the real file system. The fixture
 * makes a fresh directory for every test that uses it, so such a test can count the entries to
 * show that nothing extra was left. Two checks rely on /proc for a folder that refuses new files
 * and a file whose reported size is no guide.
 */
#include "engine/atomic_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace dobon::engine {
namespace {

namespace fs = std::filesystem;

class ReadWholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X's in place, so the pattern must be a writable string and names the
    // directory only after the call.
    std::string pattern = (fs::temp_directory_path() / "dobon-read-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // The error_code form keeps a failed clean-up from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(ReadWholeFileTest, ReadsEveryByteWhateverTheSize) {
  for (std::size_t size :
       {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{300001}}) {
    std::string bytes;
    // Since 7 is odd, the low byte of i * 7 takes all 256 values before it repeats, zero bytes and
    // newlines among them.
    for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>(i * 7));
    const fs::path file = dir_ / ("f" + std::to_string(size));
    ASSERT_TRUE(WriteFileAtomically(file, bytes));
    EXPECT_EQ(ReadWholeFile(file), bytes) << size;
  }
}

TEST_F(ReadWholeFileTest, NoneForAMissingFile) {
  EXPECT_FALSE(ReadWholeFile(dir_ / "missing").has_value());
}

TEST_F(ReadWholeFileTest, KeepsTheReplacedFileAsTheLastGoodCopy) {
  const fs::path file = dir_ / "credentials.json";
  ASSERT_TRUE(WriteFileKeepingLastGoodCopy(file, "one", 0600));
  EXPECT_FALSE(fs::exists(LastGoodCopyOf(file))) << "nothing to keep on the first write";
  ASSERT_TRUE(WriteFileKeepingLastGoodCopy(file, "two", 0600));
  ASSERT_TRUE(WriteFileKeepingLastGoodCopy(file, "three", 0600));
  EXPECT_EQ(ReadWholeFile(file), "three");
  // Just one older version is kept: the third write replaces the copy "one" with "two".
  EXPECT_EQ(ReadWholeFile(LastGoodCopyOf(file)), "two");
  EXPECT_EQ((fs::status(LastGoodCopyOf(file)).permissions() & fs::perms::all),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
      << "no temporary file stays";
}

// What a killed write leaves is removed at the next start; what a running process is writing,
// and files that only look alike, stay.
TEST_F(ReadWholeFileTest, RemovesTheTemporaryFilesOfProcessesThatAreGone) {
  // A child that has exited and been waited for gives an id that belonged to a real process; until
  // the wait it would linger as a zombie, still holding that id.
  pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone);
  const std::string alive = std::to_string(::getpid());
  fs::create_directories(dir_ / "assets");
  const std::vector<std::string> stale = {"credentials.json.tmp" + dead + "_3",
                                          "credentials.json.bak.tmp" + dead + "_0",
                                          "assets/mst_card.tmp" + dead + "_12"};
  // In order: a running process's file, no id at all, no number after the underscore, a letter
  // after the number, no suffix.
  const std::vector<std::string> kept = {"preferences.json.tmp" + alive + "_1", "notes.tmp",
                                         "a.tmp" + dead + "_", "a.tmp" + dead + "_1x",
                                         "preferences.json"};
  for (const auto& name : stale) ASSERT_TRUE(WriteFileAtomically(dir_ / name, "x"));
  for (const auto& name : kept) ASSERT_TRUE(WriteFileAtomically(dir_ / name, "x"));
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir_), static_cast<int>(stale.size()));
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
}

TEST_F(ReadWholeFileTest, TellsAFolderThatCannotBeWritten) {
  std::string why;
  EXPECT_TRUE(CanWriteIn(dir_, &why));
  // The probe must not leave its own trace in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
  // Refused to everyone, the superuser included.
  EXPECT_FALSE(CanWriteIn("/proc/self/fdinfo", &why));
  EXPECT_FALSE(why.empty());
}

TEST(ReadWholeFileSizeTest, ReadsPastASizeThatSaysNothing) {
  // The kernel reports such files as empty although they have text.
  const auto text = ReadWholeFile("/proc/self/status");
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("Name:"), std::string::npos);
}

}  // namespace
}  // namespace dobon::engine
