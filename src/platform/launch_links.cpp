/*
 * Keeps the launch address only if its length and characters pass the check; otherwise it stays
 * empty, as if no link had been given.
 */
#include "platform/launch_links.h"

#include <algorithm>

namespace dobon::platform {

DesktopLaunchLinks::DesktopLaunchLinks(const std::string& url) {
  if (IsAcceptableLink(url)) url_ = url;
}

bool DesktopLaunchLinks::IsAcceptableLink(const std::string& url) {
  if (url.empty() || url.size() > kMaxLinkLength) return false;
  return std::none_of(url.begin(), url.end(),
                      [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

}  // namespace dobon::platform
