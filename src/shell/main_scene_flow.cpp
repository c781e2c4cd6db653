/*
 * Passes the dialogs' wish for the menu to the run controller; with neither a controller nor a
 * current engine, the call does nothing.
 */
#include "shell/main_scene_flow.h"

#include <memory>

#include "engine/engine.h"
#include "shell/main.h"

namespace dobon::shell {

void MainSceneFlow::LoadMenu() {
  if (Main* main = Main::Instance()) {
    main->LoadMenu();
  } else if (engine::Engine* engine = engine::Engine::Current()) {
    engine->ReportError("No run controller: the menu cannot be loaded");
  }
}

void MainSceneFlow::Install() {
  ui::SceneFlow::Install(std::make_shared<MainSceneFlow>());
}

}  // namespace dobon::shell
