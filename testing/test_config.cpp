/*
 * Loads the configuration from the source tree and installs it; a failed load fails the test and
 * leaves the installed configuration alone.
 */
#include "testing/test_config.h"

#include <gtest/gtest.h>

#include <string>

#include "app/app_config.h"

namespace dobon::testing {

void UseTestConfig() {
  std::string error;
  auto config =
      app::AppConfig::LoadFile(std::string(DOBON_SOURCE_DIR) + "/config/dev.json", &error);
  if (!config) {
    ADD_FAILURE() << "test configuration: " << error;
    return;
  }
  app::AppConfig::Install(*config);
}

}  // namespace dobon::testing
