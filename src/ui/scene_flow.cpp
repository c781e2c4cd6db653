/*
 * Stores the requested menu page and has the one installed flow reload the menu.
 */
#include "ui/scene_flow.h"

#include <utility>

#include "app/game_data.h"
#include "engine/engine.h"

namespace dobon::ui {
namespace {

// A function-local static is built on first use, so installing works even during static
// initialisation.
std::shared_ptr<SceneFlow>& Installed() {
  static std::shared_ptr<SceneFlow> flow;
  return flow;
}

void GoTo(int page) {
  app::GameData::Instance().selectScene = page;
  // The local shared pointer keeps the flow alive through LoadMenu, even if another is installed
  // meanwhile.
  if (auto flow = Installed()) {
    flow->LoadMenu();
  } else if (engine::Engine* engine = engine::Engine::Current()) {
    engine->ReportError("No scene flow installed: the menu cannot be loaded");
  }
}

}  // namespace

void SceneFlow::Install(std::shared_ptr<SceneFlow> flow) {
  Installed() = std::move(flow);
}

std::shared_ptr<SceneFlow> SceneFlow::Current() {
  return Installed();
}

void SceneFlow::GoToTitle() {
  GoTo(kTitle);
}

void SceneFlow::GoHome() {
  GoTo(kHome);
}

}  // namespace dobon::ui
