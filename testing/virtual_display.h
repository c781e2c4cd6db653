#pragma once

#include <string>

namespace dobon::testing {

// A display for tests that open real windows: an Xvfb server of its own (1280 x 1280, 24-bit
// colour) started on first use and stopped when the test process ends, named in $DISPLAY.
// Whatever display the machine has is not used, so that every run draws alike. False, with
// the reason, when Xvfb cannot start.
bool StartVirtualDisplay(std::string* error = nullptr);

// Where a test writes a screenshot for a person to look at: <build>/screenshots/<name>.png.
std::string ScreenshotPath(const std::string& name);

}  // namespace dobon::testing
