#include "platform/browser.h"

#include <gtest/gtest.h>

namespace dobon::platform {
namespace {

TEST(DesktopBrowserTest, OnlyWebAndMailAddressesAreOpened) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.invalid/a?b=c", true},
      {"HTTP://example.invalid", true},
      {"mailto:support@example.invalid?subject=x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;end", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"https:relative", false},
      {"https://", false},
      {"https://example.invalid/\n--x", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopBrowser::IsAllowedUrl(c.url), c.allowed) << c.url;
  }
  DesktopBrowser browser;
  EXPECT_FALSE(browser.OpenURL("file:///etc/passwd"));
}

}  // namespace
}  // namespace dobon::platform
