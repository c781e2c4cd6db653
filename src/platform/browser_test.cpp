#include "platform/browser.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>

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
      // Mail addresses pass no web check: only the control-character refusal holds them.
      {"mailto:a@example.invalid\r\nBcc: b@example.invalid", false},
      {"mailto:a@example.invalid\x7f", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopBrowser::IsAllowedUrl(c.url), c.allowed) << c.url;
  }
  DesktopBrowser browser;
  EXPECT_FALSE(browser.OpenURL("file:///etc/passwd"));
}

// The openers are waited for on the browser's own thread, which is joined when it goes: none is
// left behind as a zombie, and nothing runs on after the browser.
TEST(DesktopBrowserTest, OpenersAreReapedBeforeTheBrowserGoes) {
  {
    DesktopBrowser browser("true");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(browser.OpenURL("https://example.invalid/"));
  }
  int status = 0;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD) << "no child of this process is left";
  DesktopBrowser missing("no-such-opener-program");
  EXPECT_FALSE(missing.OpenURL("https://example.invalid/"));
}

}  // namespace
}  // namespace dobon::platform
