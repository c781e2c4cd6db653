#include "scenes.h"

#include "engine/engine.h"
#include "shell/main_scene_flow.h"
#include "shell/shell_scenes.h"
#include "ui/api_error_dialog_presenter.h"
#include "ui/ui_templates.h"

namespace dobon::app_main {

void RegisterScenes(engine::Engine& engine) {
  ui::RegisterUiTemplates();
  shell::RegisterShellTemplates();
  // The dialogs reach the menu and the client reaches the error dialog through these.
  shell::MainSceneFlow::Install();
  ui::ApiErrorDialogPresenter::Install();
  // "splash" first: it makes the objects kept across scene loads and moves on to "menu".
  shell::RegisterShellScenes(engine);
}

}  // namespace dobon::app_main
