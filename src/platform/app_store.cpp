/*
 * Turns a checked app id into a store address and hands it to the browser.
 */
#include "platform/app_store.h"

namespace dobon::platform {
namespace {

bool IsAsciiLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

DesktopAppStore::DesktopAppStore(std::shared_ptr<Browser> browser) : browser_(std::move(browser)) {}

bool DesktopAppStore::IsAppId(const std::string& appId) {
  // True while the next character must begin a name: in "com.1x" the dot sets it again, and the
  // '1' is then refused for not being a letter.
  bool name_start = true;
  for (unsigned char c : appId) {
    if (c == '.') {
      if (name_start) return false;
      name_start = true;
    } else if (name_start) {
      if (!IsAsciiLetter(c)) return false;
      name_start = false;
    } else if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '_') {
      return false;
    }
  }
  // "com." passes the loop but leaves name_start set, so it is refused here.
  return !appId.empty() && !name_start;
}

bool DesktopAppStore::OpenStorePage(const std::string& appId) {
  // The id is checked whole, so it goes into the address as it stands.
  if (!browser_ || !IsAppId(appId)) return false;
  return browser_->OpenURL(kStorePageUrl + appId);
}

}  // namespace dobon::platform
