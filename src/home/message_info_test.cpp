// The header balloon's rule for a message longer than its box.
#include "home/message_info.h"

#include <gtest/gtest.h>

namespace dobon::home {
namespace {

TEST(MessageInfoFit, AMessageThatDoesNotFitLosesThreeCharactersToTheEllipsis) {
  const struct {
    const char* message;
    std::size_t visible;
    const char* shown;
    bool cut;
  } cases[] = {
      {"おはよう", 4, "おはよう", false},
      {"おはようございます", 6, "おはよ...", true},
      {"abcdef", 2, "...", true},  // fewer than three visible: the ellipsis alone
      {"", 0, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    bool cut = false;
    EXPECT_EQ(MessageInfo::Fitted(c.message, c.visible, &cut), c.shown);
    EXPECT_EQ(cut, c.cut);
  }
}

}  // namespace
}  // namespace dobon::home
