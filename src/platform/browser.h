#pragma once

#include <string>
#include <utility>

#include "engine/serial_worker.h"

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
// (xdg-open), started directly without a shell; any other scheme is refused. The openers it
// started are waited for on its own thread, which it joins when it goes.
class DesktopBrowser : public Browser {
 public:
  // `opener` is the program given the address (found on PATH).
  explicit DesktopBrowser(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
  bool OpenURL(const std::string& url) override;
  static bool IsAllowedUrl(const std::string& url);
  // An http or https address with something after the "://".
  static bool IsWebUrl(const std::string& url);

 private:
  std::string opener_;
  engine::SerialWorker reaper_;
};

}  // namespace dobon::platform
