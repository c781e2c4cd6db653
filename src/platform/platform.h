#pragma once

#include <memory>

#include "platform/browser.h"
#include "platform/device_ids.h"
#include "platform/vibrator.h"

namespace dobon::platform {

// The phone services the app uses, each behind an interface. The desktop implementations are
// installed by default; tests install recording fakes (testing/recording_platform.h).
struct Platform {
  std::shared_ptr<Browser> browser;
  std::shared_ptr<Vibrator> vibrator;
  std::shared_ptr<DeviceIds> deviceIds;

  static Platform& Get();
  // Desktop implementations of every service.
  static Platform Desktop();
};

}  // namespace dobon::platform
