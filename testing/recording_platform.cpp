#include "testing/recording_platform.h"

namespace dobon::testing {

RecordingPlatform::RecordingPlatform() : previous_(platform::Platform::Get()) {
  platform::Platform& p = platform::Platform::Get();
  p.browser = browser;
  p.vibrator = vibrator;
  p.deviceIds = deviceIds;
}

RecordingPlatform::~RecordingPlatform() {
  platform::Platform::Get() = previous_;
}

}  // namespace dobon::testing
