// The shared start-up: what it refuses and what it builds.
#include "main/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/asset_bundle_manager.h"
#include "content/audio_manager.h"
#include "content/bundle_manager.h"
#include "content/down_load_json_manager.h"
#include "content/icon_manager.h"
#include "content/image_loder.h"
#include "home/launch_link_reader.h"
#include "items/ads_manager.h"
#include "items/title_badge.h"
#include "net/api/client.h"
#include "online/socket_client_listner.h"
#include "shell/main.h"
#include "shell/shell_hooks.h"
#include "testing/app/test_app.h"
#include "ui/reward_manager.h"

namespace dobon::app_main {
namespace {

using testing::TestApp;

// Each case spoils one field of an otherwise complete environment, in a fresh TestApp so that no
// case affects the next.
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
    // Calls StartApp directly to get at the error text. The environment is passed by value, so the
    // app's own copy is not moved from.
    EXPECT_EQ(StartApp(app.environment, &error), nullptr);
    EXPECT_EQ(error, c.reason);
  }
}

TEST(Startup, AfterTheSplashEveryServiceLivesAndEveryConnectionIsMade) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  // The hooks must be complete as soon as the start returns, while the instances below are looked
  // up only once the menu scene is reached.
  EXPECT_TRUE(MissingConnections().empty());
  ASSERT_TRUE(app.RunUntilScene("menu"));
  app.StepFrames(2);

  EXPECT_NE(shell::Main::Instance(), nullptr);
  EXPECT_NE(api::Client::Instance(), nullptr);
  EXPECT_NE(content::AssetBundleManager::Instance(), nullptr);
  EXPECT_NE(content::BundleManager::Instance(), nullptr);
  EXPECT_NE(content::ImageLoder::Instance(), nullptr);
  EXPECT_NE(content::IconManager::Instance(), nullptr);
  EXPECT_NE(content::DownLoadJsonManager::Instance(), nullptr);
  EXPECT_NE(ui::RewardManager::Instance(), nullptr);
  EXPECT_NE(items::AdsManager::Instance(), nullptr);
  EXPECT_NE(home::SchemeManager::Instance(), nullptr);
  EXPECT_NE(online::SocketClientListner::Instance(), nullptr);
  items::SyougouManager* titles = items::SyougouManager::Instance();
  // Asserted rather than expected, because the next line dereferences the pointer.
  ASSERT_NE(titles, nullptr);
  EXPECT_FALSE(titles->spStars.back().empty()) << "the star sprites are set";
  content::AudioManager* audio = content::AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  // Guards the front() below, which is undefined on an empty list.
  ASSERT_EQ(audio->bgmList.size(), 1u) << "the sound entries are set";
  EXPECT_EQ(audio->bgmList.front()->bgmName, "BGM_01");
  EXPECT_FALSE(audio->clipsSE.empty());
  EXPECT_EQ(app.ErrorsContaining("Not connected"), 0);
}

TEST(Startup, AConnectionTakenAwayIsNamed) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  // Removes one hook from an app that started well. Comparing the whole list shows both that the
  // gap is named and that no other check reacts to it.
  shell::ShellHooks::Install(nullptr);
  EXPECT_EQ(MissingConnections(), std::vector<std::string>{"shell hooks"});
}

// The TestApp lives inside the loop, so the first app is destroyed before the second starts. The
// second run would suffer from process-wide state that the first left behind, such as hooks,
// stores or services.
TEST(Startup, TheAppStartsAgainInTheSameProcess) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    TestApp app;
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(app.RunUntilScene("menu"));
  }
}

}  // namespace
}  // namespace dobon::app_main
