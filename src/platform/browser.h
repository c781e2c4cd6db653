#pragma once

#include <string>

namespace dobon::platform {

// Opens an address outside the app: a web page in the browser, or a mailto: address in the
// mail composer.
class Browser {
 public:
  virtual ~Browser() = default;
  // False when the address was refused or nothing could open it.
  virtual bool OpenURL(const std::string& url) = 0;
};

// The desktop browser: hands http, https and mailto addresses to the system's opener
// (xdg-open), started directly without a shell; any other scheme is refused.
class DesktopBrowser : public Browser {
 public:
  bool OpenURL(const std::string& url) override;
  static bool IsAllowedUrl(const std::string& url);
  // An http or https address with something after the "://".
  static bool IsWebUrl(const std::string& url);
};

}  // namespace dobon::platform
