#include "app/debug.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace dobon::app {
namespace {

TEST(DebugTest, EveryCallIsSilentAndSafe) {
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

TEST(DebugTest, TestSinkSeesWhatWouldHaveBeenLogged) {
  std::vector<std::pair<Debug::Level, std::string>> seen;
  Debug::SetSinkForTesting([&](Debug::Level l, std::string_view m) { seen.emplace_back(l, m); });
  Debug::Log("hello");
  Debug::LogException(std::runtime_error("boom"));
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
