/*
 * Checks that the log facade stays silent by default and that a test sink sees what it was given.
 * The sink is shared by the whole process and here captures locals by reference, so each test
 * installs its own and removes it before those locals go.
 */
#include "app/debug.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace dobon::app {
namespace {

void CallEveryEntry() {
  int context = 0;
  Debug::Log("a");
  Debug::Log("a", &context);
  Debug::LogWarning("w");
  Debug::LogWarning("w", nullptr);
  Debug::LogError("e");
  Debug::LogError("e", &context);
  Debug::LogException(std::runtime_error("x"));
  Debug::Break();
}

// Logging is off: nothing reaches standard output or standard error, whatever is logged.
TEST(DebugTest, EveryCallWritesNothing) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  CallEveryEntry();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  std::vector<Debug::Level> levels;
  Debug::SetSinkForTesting([&](Debug::Level l, std::string_view) { levels.push_back(l); });
  CallEveryEntry();
  Debug::SetSinkForTesting({});
  using L = Debug::Level;
  // Eight calls give seven levels, because Break() emits nothing.
  EXPECT_EQ(levels, (std::vector<L>{L::kLog, L::kLog, L::kWarning, L::kWarning, L::kError,
                                    L::kError, L::kException}))
      << "every entry, with or without a context, is one call at its own level";
}

TEST(DebugTest, TestSinkSeesWhatWouldHaveBeenLogged) {
  // The text is copied into a std::string: the view from LogException points into a temporary
  // exception that dies with the statement.
  std::vector<std::pair<Debug::Level, std::string>> seen;
  Debug::SetSinkForTesting([&](Debug::Level l, std::string_view m) { seen.emplace_back(l, m); });
  Debug::Log("hello");
  Debug::LogException(std::runtime_error("boom"));
  // This replaces the recording sink, so the next call adds nothing to seen.
  Debug::SetSinkForTesting([](Debug::Level, std::string_view) { throw std::runtime_error("x"); });
  Debug::LogError("a sink that throws does not fail the caller");
  Debug::SetSinkForTesting({});
  Debug::Log("after removal");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(Debug::Level::kLog, std::string("hello")));
  EXPECT_EQ(seen[1], std::make_pair(Debug::Level::kException, std::string("boom")));
}

}  // namespace
}  // namespace dobon::app
