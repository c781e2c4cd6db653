#include "engine/atomic_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace dobon::engine {
namespace {

namespace fs = std::filesystem;

class ReadWholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "dobon-read-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(ReadWholeFileTest, ReadsEveryByteWhateverTheSize) {
  for (std::size_t size :
       {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{300001}}) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>(i * 7));
    const fs::path file = dir_ / ("f" + std::to_string(size));
    ASSERT_TRUE(WriteFileAtomically(file, bytes));
    EXPECT_EQ(ReadWholeFile(file), bytes) << size;
  }
}

TEST_F(ReadWholeFileTest, NoneForAMissingFile) {
  EXPECT_FALSE(ReadWholeFile(dir_ / "missing").has_value());
}

TEST(ReadWholeFileSizeTest, ReadsPastASizeThatSaysNothing) {
  // The kernel reports such files as empty although they have text.
  const auto text = ReadWholeFile("/proc/self/status");
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("Name:"), std::string::npos);
}

}  // namespace
}  // namespace dobon::engine
