#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace dobon::render {

// The system libraries that SDL loads when it starts a window, the window's first picture or a
// sound device (D-Bus, the display's and the sound server's clients) keep allocations for the
// whole process that they never give back. Leak checks of sanitizer builds pass over what is
// allocated within this scope; keep it around those SDL calls only.
class SdlSystemCalls {
 public:
  SdlSystemCalls() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~SdlSystemCalls() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  SdlSystemCalls(const SdlSystemCalls&) = delete;
  SdlSystemCalls& operator=(const SdlSystemCalls&) = delete;
};

}  // namespace dobon::render
