/*
 * Drives ServerLog through a table of quoted strings and through a flood of lines under a
 * hand-moved clock. The sink and the clock are lambdas over local variables, so time passes only
 * where the test adds to `now`, and no case has to sleep.
 */
#include "testing/game_server/server_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dobon::game_server {
namespace {

TEST(ServerLog, QuoteKeepsPrintableTextAndEscapesEverythingElse) {
  const struct {
    std::string in;
    std::size_t max;
    std::string out;
  } cases[] = {
      {"dropCard", 64, "dropCard"},
      {"a\nb\r\tc", 64, "a\\x0ab\\x0d\\x09c"},
      {"\x1b[2J\x7f", 64, "\\x1b[2J\\x7f"},
      {"back\\slash", 64, "back\\x5cslash"},  // so that no escape can be forged
      {"名", 64, "\\xe5\\x90\\x8d"},
      {std::string("nul\0byte", 8), 64, "nul\\x00byte"},
      {"abcdefgh", 5, "abcde..."},
      {"", 64, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ServerLog::Quote(c.in, c.max), c.out) << c.in;
}

TEST(ServerLog, LinesPastTheBurstAreLeftOutAndCountedInTheNextWindow) {
  std::vector<std::string> lines;
  auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  ServerLog log([&](std::string_view line) { lines.emplace_back(line); }, 3,
                std::chrono::seconds(10), [&] { return now; });
  for (int i = 0; i < 8; ++i) log.Write("line " + std::to_string(i));
  EXPECT_EQ(lines, (std::vector<std::string>{"line 0", "line 1", "line 2"}));
  // At nine seconds the ten-second window is still open; one second more starts the next, so the
  // boundary itself belongs to the new window.
  now += std::chrono::seconds(9);
  log.Write("still the same window");
  EXPECT_EQ(lines.size(), 3u);
  now += std::chrono::seconds(1);
  log.Write("next");
  log.Write("and on");
  ASSERT_EQ(lines.size(), 5u);
  // Five lines past the burst plus the one at nine seconds.
  EXPECT_EQ(lines[3], "(6 lines left out) next");
  EXPECT_EQ(lines[4], "and on");
}

}  // namespace
}  // namespace dobon::game_server
