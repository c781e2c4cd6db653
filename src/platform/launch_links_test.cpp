/*
 * Checks the desktop launch link holder: a link given to the constructor can be read repeatedly
 * until it is cleared, and a link that fails the acceptance check is dropped at construction.
 */
#include "platform/launch_links.h"

#include <gtest/gtest.h>

namespace dobon::platform {
namespace {

TEST(DesktopLaunchLinksTest, TheCommandLineLinkIsReadUntilCleared) {
  DesktopLaunchLinks links("dobon://invite?inviteUserId=12&inviteTransactionId=ab");
  EXPECT_EQ(links.GetUrl(), "dobon://invite?inviteUserId=12&inviteTransactionId=ab");
  EXPECT_EQ(links.GetUrl(), "dobon://invite?inviteUserId=12&inviteTransactionId=ab");
  links.ClearUrl();
  EXPECT_EQ(links.GetUrl(), "");
  EXPECT_EQ(DesktopLaunchLinks().GetUrl(), "");
}

TEST(DesktopLaunchLinksTest, OnlyPlainBoundedLinksAreTaken) {
  const std::string refused[] = {
      "",
      "dobon://invite?inviteUserId=1\n&inviteTransactionId=2",
      std::string("dobon://x\0y", 11),
      "dobon://invite?x=" + std::string(DesktopLaunchLinks::kMaxLinkLength, 'a'),
  };
  for (const auto& link : refused) {
    EXPECT_FALSE(DesktopLaunchLinks::IsAcceptableLink(link));
    EXPECT_EQ(DesktopLaunchLinks(link).GetUrl(), "");
  }
  // Exactly kMaxLinkLength characters still pass, so the limit is inclusive. The string has no
  // scheme, which shows that the check does not ask for one.
  const std::string longest(DesktopLaunchLinks::kMaxLinkLength, 'a');
  EXPECT_EQ(DesktopLaunchLinks(longest).GetUrl(), longest);
}

}  // namespace
}  // namespace dobon::platform
