#include "platform/platform.h"

namespace dobon::platform {

Platform Platform::Desktop() {
  Platform p;
  p.browser = std::make_shared<DesktopBrowser>();
  p.vibrator = std::make_shared<DesktopVibrator>();
  p.deviceIds = std::make_shared<DesktopDeviceIds>();
  return p;
}

Platform& Platform::Get() {
  static Platform platform = Desktop();
  return platform;
}

}  // namespace dobon::platform
