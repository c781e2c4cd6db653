#include "shell/shell_scenes.h"

#include <memory>
#include <string>
#include <utility>

#include "content/asset_bundle_manager.h"
#include "content/audio_manager.h"
#include "content/bundle_manager.h"
#include "engine/animator.h"
#include "engine/animator_controller.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "net/api/client.h"
#include "shell/main.h"
#include "shell/menu_page.h"
#include "shell/scene_changer.h"
#include "shell/splash.h"
#include "shell/title_scene.h"
#include "ui/indicator.h"
#include "ui/menu_bars.h"
#include "ui/menu_popup.h"

namespace dobon::shell {
namespace {

using engine::AnimatorCondition;
using engine::GameObject;

constexpr const char* kCurtainTemplate = "SceneChanger";
constexpr double kCurtainMoveSec = 0.3;

GameObject& Stretched(GameObject& object) {
  engine::RectTransform::Of(object)->SetStretched();
  return object;
}

std::shared_ptr<const engine::AnimatorController> CurtainController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState({"StayClose", 1.0, true})
        .AddState({"Opening", kCurtainMoveSec})
        .AddState({"StayOpen", 1.0, true})
        .AddState({"Closing", kCurtainMoveSec})
        .AddBool("open")
        .AddBool("immidiate", true);
    const AnimatorCondition open{AnimatorCondition::Mode::kIf, "open"};
    const AnimatorCondition shut{AnimatorCondition::Mode::kIfNot, "open"};
    const AnimatorCondition now{AnimatorCondition::Mode::kIf, "immidiate"};
    const AnimatorCondition slow{AnimatorCondition::Mode::kIfNot, "immidiate"};
    c->AddTransition({.from = "StayClose", .to = "StayOpen", .conditions = {open, now}})
        .AddTransition({.from = "StayClose", .to = "Opening", .conditions = {open, slow}})
        .AddTransition({.from = "Opening", .to = "StayOpen", .hasExitTime = true})
        .AddTransition({.from = "StayOpen", .to = "StayClose", .conditions = {shut, now}})
        .AddTransition({.from = "StayOpen", .to = "Closing", .conditions = {shut, slow}})
        .AddTransition({.from = "Closing", .to = "StayClose", .hasExitTime = true})
        // A move turned round half way.
        .AddTransition({.from = "Opening", .to = "Closing", .conditions = {shut}})
        .AddTransition({.from = "Closing", .to = "Opening", .conditions = {open}});
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return controller;
}

bool BuildCurtain(GameObject& root) {
  Stretched(root);
  // The controller before the curtain, so the curtain finds it when it wakes.
  root.AddComponent<engine::Animator>()->SetController(CurtainController());
  root.AddComponent<SceneChanger>();
  GameObject* picture = root.GetEngine().CreateObject("Curtain", &root);
  Stretched(*picture).AddComponent<engine::Image>()->SetColor(engine::Color::Black());
  return true;
}

GameObject& Canvas(engine::Engine& engine) {
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  return *canvas;
}

GameObject& Child(GameObject& parent, std::string name) {
  return Stretched(*parent.GetEngine().CreateObject(std::move(name), &parent));
}

template <class T>
T* KeptObject(engine::Engine& engine, const char* name) {
  if (T* live = T::Instance()) return live;
  return engine.CreateObject(name)->AddComponent<T>();
}

// The popup host, the indicator above it and the curtain above everything, as each scene of
// the flow has them.
void SceneFrame(GameObject& canvas) {
  engine::TemplateRegistry::Instantiate("MenuPopup", &canvas);
  engine::TemplateRegistry::Instantiate("Indicator", &canvas);
  engine::TemplateRegistry::Instantiate(kCurtainTemplate, &canvas);
}

// The bar the template builds; a plain bar when the template is missing.
template <class Bar>
Bar* BarOf(const char* name, GameObject& parent) {
  if (Bar* bar = engine::TemplateRegistry::Instantiate<Bar>(name, &parent)) return bar;
  return Child(parent, name).AddComponent<Bar>();
}

HomePageBuilder& HomeBuilder() {
  static HomePageBuilder builder;
  return builder;
}

HomePage* BuildHomePage(GameObject& parent) {
  if (HomePageBuilder& build = HomeBuilder()) {
    if (HomePage* page = build(parent)) return page;
  }
  return Child(parent, "Home").AddComponent<HomePage>();
}

void ReportMissingPresentation(engine::Engine& engine, const char* what) {
  engine.ReportError(std::string("Not available yet: ") + what);
}

}  // namespace

void RegisterShellTemplates() {
  engine::TemplateRegistry::Register(kCurtainTemplate, BuildCurtain);
}

void BuildSplashScene(engine::Engine& engine) {
  KeptObject<Main>(engine, "Main");
  KeptObject<api::Client>(engine, "Client");
  KeptObject<content::AudioManager>(engine, "AudioManager");
  KeptObject<content::AssetBundleManager>(engine, "AssetBundleManager");
  KeptObject<content::BundleManager>(engine, "BundleManager");

  GameObject& canvas = Canvas(engine);
  GameObject& root = Child(canvas, "Splash");
  auto* splash = root.AddComponent<Splash>();
  splash->spSplashs = {"splash/logo_company", "splash/logo_game"};
  splash->imgPaddingTop = Child(root, "PaddingTop").AddComponent<engine::Image>();
  splash->imgPaddingBottom = Child(root, "PaddingBottom").AddComponent<engine::Image>();
  splash->imgSplash = Child(root, "Logo").AddComponent<engine::Image>();
}

void BuildMenuScene(engine::Engine& engine) {
  GameObject& canvas = Canvas(engine);
  GameObject& rootObject = Child(canvas, "TitleScene");
  auto* root = rootObject.AddComponent<TitleScene>();
  root->title = Child(rootObject, "Title").AddComponent<MenuPage>();
  root->home = BuildHomePage(rootObject);
  root->gacha = Child(rootObject, "Gacha").AddComponent<MenuPage>();
  root->collection = Child(rootObject, "Collection").AddComponent<MenuPage>();
  root->exchange = Child(rootObject, "Exchange").AddComponent<ExchangePage>();
  root->header = BarOf<ui::MenuHeaderBar>("Common_header", rootObject);
  root->footer = BarOf<ui::MenuFooterBar>("Common_footer", rootObject);
  SceneFrame(canvas);
}

void BuildGachaScene(engine::Engine& engine) {
  SceneFrame(Canvas(engine));
  ReportMissingPresentation(engine, "the gacha presentation");
}

void BuildGameScene(engine::Engine& engine) {
  SceneFrame(Canvas(engine));
  ReportMissingPresentation(engine, "the match scene");
}

void SetHomePageBuilder(HomePageBuilder builder) {
  HomeBuilder() = std::move(builder);
}

bool HasHomePageBuilder() {
  return static_cast<bool>(HomeBuilder());
}

void RegisterShellScenes(engine::Engine& engine) {
  engine.Scenes().Register("splash", BuildSplashScene);
  engine.Scenes().Register("menu", BuildMenuScene);
  engine.Scenes().Register("gacha", BuildGachaScene);
  engine.Scenes().Register("game", BuildGameScene);
}

}  // namespace dobon::shell
