// The title page's login chain end to end: the app built through its own start-up, driven by
// taps on the title and on the screens the chain opens.
#include <gtest/gtest.h>

#include <string>

#include "app/game_data.h"
#include "engine/input_field.h"
#include "net/api/client.h"
#include "shell/main.h"
#include "shell/title_scene.h"
#include "testing/app/test_app.h"
#include "ui/menu_popup.h"

namespace dobon {
namespace {

using testing::TestApp;

constexpr const char* kTapArea = "Canvas/TitleScene/Title/title_btn_group/TapArea";

// Starts the app and waits on the title page until it accepts a tap.
bool OpenTitle(TestApp& app) {
  if (!app.Start() || !app.RunUntilScene("menu", 15.0)) return false;
  return app.RunUntil([] {
    const shell::Main* main = shell::Main::Instance();
    return main && main->canLogin;
  });
}

// Taps the object once it is shown.
bool TapWhenShown(TestApp& app, const std::string& path, double seconds = 10.0) {
  if (!app.RunUntil(
          [&] {
            engine::GameObject* object = app.Find(path);
            return object && object->ActiveInHierarchy();
          },
          seconds))
    return false;
  return app.Tap(path);
}

TEST(TitleEndToEnd, AFirstStartRunsTheWholeChainUpToTheFirstGacha) {
  TestApp app;
  ASSERT_TRUE(OpenTitle(app));
  ASSERT_TRUE(app.Tap(kTapArea));
  ASSERT_TRUE(TapWhenShown(app, "Canvas/MenuPopup/Riyoukiyaku/btnConsent"));
  ASSERT_TRUE(TapWhenShown(app, "Canvas/MenuPopup/PlayerNameInput/Input"));
  app.finger().Type("Hanako");
  app.finger().Submit();
  app.StepFrames(1);
  ASSERT_TRUE(app.Tap("Canvas/MenuPopup/PlayerNameInput/OK"));
  ASSERT_TRUE(TapWhenShown(
      app, "Canvas/MenuPopup/OshimenSelect/Groups/OshimenItemGroup/Items/OshimenItem", 20.0));
  ASSERT_TRUE(app.Tap("Canvas/MenuPopup/OshimenSelect/OK"));
  ASSERT_TRUE(TapWhenShown(app, "Canvas/MenuPopup/Prologue/Start"));
  ASSERT_TRUE(app.RunUntilScene("gacha", 30.0));
}

}  // namespace
}  // namespace dobon
