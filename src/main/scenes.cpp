#include "scenes.h"

#include "cards/gacha.h"
#include "connections.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "match_scene/match_scene_builder.h"
#include "shell/main_scene_flow.h"
#include "shell/shell_scenes.h"
#include "shell/splash.h"
#include "tools/card_checker/checker_scenes.h"
#include "ui/api_error_dialog_presenter.h"
#include "ui/menu_bar_templates.h"
#include "ui/ui_templates.h"

namespace dobon::app_main {

void RegisterScenes(engine::Engine& engine, std::string sceneAfterSplash) {
  ui::RegisterUiTemplates();
  ui::RegisterMenuBarTemplates();
  shell::RegisterShellTemplates();
  // The dialogs reach the menu and the client reaches the error dialog through these.
  shell::MainSceneFlow::Install();
  ui::ApiErrorDialogPresenter::Install();
  // "splash" first: it makes the objects kept across scene loads and moves on to "menu".
  shell::RegisterShellScenes(engine);
  // The match is played in the match scene's own "game".
  match_scene::RegisterMatchScene(engine);
  // A draw is presented in the cards' own "gacha".
  cards::RegisterGachaScene(engine);
  // The card checker's scenes, reached only by starting the app in one (--scene).
  checker::RegisterCheckerScenes(engine);
  // The splash keeps the match connection's listener beside the run controller's objects.
  engine.Scenes().Register("splash", [after = std::move(sceneAfterSplash)](engine::Engine& e) {
    BuildSplashScene(e);
    engine::GameObject* root = after.empty() ? nullptr : e.Find("Canvas/Splash");
    if (auto* splash = root ? root->GetComponent<shell::Splash>() : nullptr)
      splash->nextScene = after;
  });
}

}  // namespace dobon::app_main
