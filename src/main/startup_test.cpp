// The shared start-up: what it refuses and what it builds.
#include "main/startup.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/app/test_app.h"

namespace dobon::app_main {
namespace {

using testing::TestApp;

TEST(Startup, RefusesAnEnvironmentWithoutItsTransports) {
  struct Case {
    const char* name;
    void (*spoil)(AppEnvironment&);
    const char* reason;
  };
  const Case cases[] = {
      {"web", [](AppEnvironment& e) { e.web = nullptr; }, "no web backend"},
      {"match", [](AppEnvironment& e) { e.matchTransport = nullptr; }, "no match transport"},
      {"platform", [](AppEnvironment& e) { e.platform.browser = nullptr; },
       "a platform service is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp app;
    c.spoil(app.environment);
    std::string error;
    EXPECT_EQ(StartApp(app.environment, &error), nullptr);
    EXPECT_EQ(error, c.reason);
  }
}

}  // namespace
}  // namespace dobon::app_main
