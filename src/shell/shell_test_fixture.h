#pragma once

// Test support for the run controller and the menu scene: a logged-in player and a client on
// the fake web backend (the real envelope and cipher), the app's templates and scenes, the
// run controller, and hooks that record what the parts above would have been asked.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "match/game.h"
#include "net/api/commands/command_test_fixture.h"
#include "shell/main.h"
#include "shell/main_scene_flow.h"
#include "shell/recording_shell_hooks.h"
#include "shell/shell_hooks.h"
#include "shell/shell_scenes.h"
#include "shell/title_scene.h"
#include "ui/dialog_net_error.h"
#include "ui/menu_bar_templates.h"
#include "ui/menu_popup.h"
#include "ui/ui_templates.h"

namespace dobon::shell {

class ShellTest : public testing::CommandTest {
 protected:
  ShellTest() {
    ui::RegisterUiTemplates();
    ui::RegisterMenuBarTemplates();
    RegisterShellTemplates();
    RegisterShellScenes(engine);
    MainSceneFlow::Install();
    app::GameData& data = app::GameData::Instance();
    data.selectScene = -1;
    data.selectExchangeType = 0;
    data.multiServerIp.clear();
    data.multiServerPort = 0;
    data.multiMatchingType = 0;
    data.gameTransactionId = 0;
    data._userData = std::make_shared<app::userData>();
    data._userData->cardDeckId = 2;
    data.useHeartCnt = 1;
    client_->TimeoutSec = 0.25f;

    main = engine.CreateObject("Main")->AddComponent<Main>();
  }
  ~ShellTest() override { ui::SceneFlow::Install(nullptr); }

  // Loads the menu scene and runs its first frame.
  TitleScene* LoadMenu() {
    engine.Scenes().Load("menu");
    StepFrames(1);
    calls.clear();
    return TitleScene::Instance();
  }
  std::string ActiveScene() { return engine.Scenes().ActiveSceneName(); }
  // Steps until the scene is the named one, for at most `seconds`.
  bool RunUntilScene(const std::string& name, double seconds = 5.0) {
    const double end = engine.GetClock().UnscaledTime() + seconds;
    while (ActiveScene() != name && engine.GetClock().UnscaledTime() < end) StepFrames(1);
    return ActiveScene() == name;
  }
  // The top popup of the scene's host as a T, or null.
  template <class T>
  static T* TopPopup() {
    ui::MenuPopup* host = ui::MenuPopup::Instance();
    if (!host || host->Stack().empty()) return nullptr;
    return dynamic_cast<T*>(host->Stack().back());
  }
  std::size_t SentTo(const std::string& page) const {
    std::size_t n = 0;
    for (const auto& s : backend_->sent()) n += s.spec.url == Url(page) ? 1 : 0;
    return n;
  }

  Main* main = nullptr;
  // What the parts above were asked for.
  ScopedShellHooks shellHooks_;
  std::vector<std::string>& calls = shellHooks_->calls;
};

}  // namespace dobon::shell
