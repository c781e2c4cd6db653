// The app end to end, built through its own start-up and driven by taps.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "testing/app/test_app.h"

namespace dobon {
namespace {

using testing::TestApp;

TEST(AppEndToEnd, SplashThenTitlePage) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  EXPECT_EQ(app.ActiveScene(), "splash");
  EXPECT_NE(app.Find("Canvas/Splash"), nullptr);
  // Two logos of a few seconds each, then the menu scene on its title page.
  ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
  app.StepFrames(2);
  engine::GameObject* title = app.Find("Canvas/TitleScene/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->ActiveInHierarchy());
  EXPECT_FALSE(app.Find("Canvas/TitleScene/Home")->ActiveInHierarchy());
}

}  // namespace
}  // namespace dobon
