/*
 * Builds the app's scenes in code and registers them by name with the engine. Small helpers make
 * stretched or sized objects; larger ones assemble the title page, the curtain and the area
 * outside the frame. The home and collection pages come from builders set at start-up, with plain
 * pages as the fallback. The curtain template must be registered before a scene with a curtain is
 * built, and the page builders set before the menu is built. Child order matters, since later
 * siblings are drawn over earlier ones.
 */
#include "shell/shell_scenes.h"

#include <memory>
#include <string>
#include <utility>

#include "content/asset_bundle_manager.h"
#include "content/audio_manager.h"
#include "content/bundle_manager.h"
#include "content/down_load_bundle_manager.h"
#include "content/sound_entries.h"
#include "engine/animator.h"
#include "engine/animator_controller.h"
#include "engine/button.h"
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
#include "shell/title.h"
#include "shell/title_scene.h"
#include "ui/common_frame.h"
#include "ui/common_outside.h"
#include "ui/editor_only.h"
#include "ui/indicator.h"
#include "ui/menu_bars.h"
#include "ui/menu_popup.h"
#include "ui/template_parts.h"
#include "ui/ui_templates.h"

namespace dobon::shell {
namespace {

using engine::AnimatorCondition;
using engine::GameObject;

constexpr const char* kCurtainTemplate = "SceneChanger";
constexpr double kCurtainMoveSec = 0.3;
// The size the screens are laid out for.
constexpr engine::Vec2 kLayoutSize{640.0f, 1136.0f};

GameObject& Stretched(GameObject& object) {
  engine::RectTransform::Of(object)->SetStretched();
  return object;
}

// One controller is built on first use and shared by the curtains; it is const, so a curtain's
// current state stays in its own Animator. The resting states carry the default names SceneChanger
// looks for: renaming one here without the other would leave an animated move that never ends.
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
    // A worked path: Open(false) sets open and clears immidiate, so StayClose goes to Opening, and
    // after about 0.3 s the exit time leads to StayOpen, where SceneChanger::Update ends the move.
    // Open(true) matches the first transition and skips Opening.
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
  // The picture is a child because SceneChanger shows and hides its children, while the root stays
  // active so that Update keeps running.
  GameObject* picture = root.GetEngine().CreateObject("Curtain", &root);
  Stretched(*picture).AddComponent<engine::Image>()->SetColor(engine::Color::Black());
  return true;
}

GameObject& Canvas(engine::Engine& engine) {
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  return *canvas;
}

// Gives a child that fills its parent. The function of the same name in ui::template_parts takes a
// size and a position instead.
GameObject& Child(GameObject& parent, std::string name) {
  return Stretched(*parent.GetEngine().CreateObject(std::move(name), &parent));
}

// Returns the live instance when there is one, so building the splash again makes no second
// manager; otherwise it creates an object for it.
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

// A page from its template when a part registered one, else a plain page of that name.
template <class Page>
Page* PageOf(const char* name, GameObject& parent) {
  // A template that is registered but gives no Page falls through to the plain page, so the menu
  // root gets a page either way.
  if (engine::TemplateRegistry::Has(name)) {
    if (Page* page = engine::TemplateRegistry::Instantiate<Page>(name, &parent)) return page;
  }
  return Child(parent, name).AddComponent<Page>();
}

// A function-local static, so a builder can be stored whatever the order in which other statics
// are set up; the reference lets the setter replace it.
HomePageBuilder& HomeBuilder() {
  static HomePageBuilder builder;
  return builder;
}

CollectionPageBuilder& CollectionBuilder() {
  static CollectionPageBuilder builder;
  return builder;
}

MenuPage* BuildCollectionPage(GameObject& parent) {
  // An empty std::function throws when called, so it is tested first. A builder that returns null
  // also leads to the plain page.
  if (CollectionPageBuilder& build = CollectionBuilder()) {
    if (MenuPage* page = build(parent)) return page;
  }
  return Child(parent, "Collection").AddComponent<MenuPage>();
}

// Tries the stored builder first, then makes a plain HomePage, whose ad calls do nothing.
HomePage* BuildHomePage(GameObject& parent) {
  if (HomePageBuilder& build = HomeBuilder()) {
    if (HomePage* page = build(parent)) return page;
  }
  return Child(parent, "Home").AddComponent<HomePage>();
}

engine::Button* TitleButton(GameObject& parent, std::string name, engine::Vec2 size,
                            engine::Vec2 position) {
  GameObject& object = ui::template_parts::Child(parent, std::move(name), size, position);
  object.AddComponent<engine::Image>();
  return object.AddComponent<engine::Button>();
}

// The title page: the tap area over the whole page with the two small buttons above it, the
// version and public id texts, and the loading panel of the asset update.
Title* BuildTitlePage(GameObject& parent) {
  using ui::template_parts::AddText;
  using Sized = GameObject& (*)(GameObject&, std::string, engine::Vec2, engine::Vec2);
  // The pointer type picks the maker that takes a size and a position. Default arguments do not
  // apply through a pointer, so an empty position is written out as {}.
  const Sized sized = ui::template_parts::Child;
  GameObject& page = Child(parent, "Title");
  auto* title = page.AddComponent<Title>();
  title->bgm = std::string(content::kMenuBgm);
  title->defaultTitleCall = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  title->downLoadBundle = page.AddComponent<content::DownLoadBundleManager>();

  // One group holds the tap area, the hint and both buttons, so they can be switched off together.
  GameObject& group = Child(page, "title_btn_group");
  title->title_btn_group = &group;
  GameObject& tapArea = Child(group, "TapArea");
  // Invisible, but still an image, so taps on it reach the button. It is the group's first child,
  // so the two buttons made later lie above it and get their own taps.
  tapArea.AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
  auto* tap = tapArea.AddComponent<engine::Button>();
  tap->onClick.AddListener(title, [title] { title->OnTouchTitle(); });
  // What to do here, on a dark band of its own that lets the tap through.
  GameObject& hint = sized(group, "TapHint", {560.0f, 72.0f}, {0.0f, -330.0f});
  auto* band = hint.AddComponent<engine::Image>();
  band->SetColor({0.0f, 0.0f, 0.0f, 0.75f});
  band->SetRaycastTarget(false);
  engine::Text* hintText = AddText(hint, "Text", {560.0f, 72.0f}, {});
  hintText->SetText("画面をタップしてスタート");
  hintText->SetFontSize(32);
  hintText->SetAlignment(engine::TextAnchor::kMiddleCenter);
  TitleButton(group, "AccountTransfer", {200.0f, 70.0f}, {-200.0f, -500.0f})
      ->onClick.AddListener(title, [title] { title->OnAccountTrans(); });
  TitleButton(group, "ClearCache", {200.0f, 70.0f}, {200.0f, -500.0f})
      ->onClick.AddListener(title, [title] { title->OnClearCache(); });

  title->text_app_ver = AddText(page, "Version", {300.0f, 40.0f}, {-150.0f, 540.0f});
  GameObject& userId = sized(page, "UserId", {320.0f, 40.0f}, {150.0f, 540.0f});
  title->goUserId = &userId;
  title->text_userid = AddText(userId, "Text", {320.0f, 40.0f}, {});

  GameObject& panel = sized(page, "LoadTime", {640.0f, 160.0f}, {0.0f, -400.0f});
  panel.AddComponent<engine::Image>()->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
  title->panel_loadtime = &panel;
  // The loader was added to the page before this panel existed, so its text and gauge are wired
  // here.
  title->downLoadBundle.Get()->textDownloadProgress =
      AddText(panel, "Progress", {600.0f, 60.0f}, {0.0f, 30.0f});
  auto* gauge =
      sized(panel, "Gauge", {600.0f, 20.0f}, {0.0f, -40.0f}).AddComponent<engine::Image>();
  gauge->SetRaycastTarget(false);
  title->downLoadBundle.Get()->guageDownloadProgress = gauge;
  panel.SetActive(false);
  return title;
}

// The area around the central frame: four rectangles from the frame's edges to the screen's.
void OutsideFrame(GameObject& canvas) {
  GameObject& object = Child(canvas, "common_outSide");
  auto* outside = object.AddComponent<ui::common_outside>();
  // Each side spans half the canvas less half the layout. On a canvas 1280 high, top and bottom
  // are 640 - 568 = 72 high; on one 640 wide, left and right are 320 - 320 = 0 wide.
  const float halfHeight = kLayoutSize.y / 2.0f;
  const float halfWidth = kLayoutSize.x / 2.0f;
  struct Side {
    const char* name;
    engine::Vec2 min, max, pivot, sizeDelta;
    engine::WeakRef<engine::RectTransform> ui::common_outside::*field;
  };
  // The pivot lies on the outer edge, so with a zero anchored position each rectangle stays
  // against the screen's edge and only its inner edge moves. Left and right run the full height
  // and so overlap top and bottom in the corners.
  const Side sides[] = {
      {"top",
       {0.0f, 0.5f},
       {1.0f, 1.0f},
       {0.5f, 1.0f},
       {0.0f, -halfHeight},
       &ui::common_outside::top},
      {"bottom",
       {0.0f, 0.0f},
       {1.0f, 0.5f},
       {0.5f, 0.0f},
       {0.0f, -halfHeight},
       &ui::common_outside::bottom},
      {"left",
       {0.0f, 0.0f},
       {0.5f, 1.0f},
       {0.0f, 0.5f},
       {-halfWidth, 0.0f},
       &ui::common_outside::left},
      {"right",
       {0.5f, 0.0f},
       {1.0f, 1.0f},
       {1.0f, 0.5f},
       {-halfWidth, 0.0f},
       &ui::common_outside::right},
  };
  for (const Side& side : sides) {
    auto* rect = engine::RectTransform::Of(*canvas.GetEngine().CreateObject(side.name, &object));
    rect->SetAnchors(side.min, side.max);
    rect->SetPivot(side.pivot);
    rect->SetSizeDelta(side.sizeDelta);
    rect->SetAnchoredPosition({});
    outside->*side.field = rect;
  }
  // The frame's outline that shows its place while the scene is edited.
  GameObject& outline = ui::template_parts::Child(object, "template", kLayoutSize, {});
  // The outline covers the whole layout, so it must let touches through to the pages beneath.
  auto* image = outline.AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  outside->templateImage = image;
}

void ReportMissingPresentation(engine::Engine& engine, const char* what) {
  engine.ReportError(std::string("Not available yet: ") + what);
}

}  // namespace

// Call this before a scene with a curtain is built: SceneFrame makes its copy by this name.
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
  // Splash shows these in list order and loads its next scene after the last.
  splash->spSplashs = {"splash/logo_company", "splash/logo_game"};
  splash->imgPaddingTop = Child(root, "PaddingTop").AddComponent<engine::Image>();
  splash->imgPaddingBottom = Child(root, "PaddingBottom").AddComponent<engine::Image>();
  splash->imgSplash = Child(root, "Logo").AddComponent<engine::Image>();
}

void BuildMenuScene(engine::Engine& engine) {
  GameObject& canvas = Canvas(engine);
  GameObject& rootObject = Child(canvas, "TitleScene");
  auto* root = rootObject.AddComponent<TitleScene>();
  // The pages are made before the bars, so the bars are drawn over them.
  root->title = BuildTitlePage(rootObject);
  root->home = BuildHomePage(rootObject);
  root->gacha = PageOf<MenuPage>("Gacha", rootObject);
  root->collection = BuildCollectionPage(rootObject);
  root->exchange = PageOf<ExchangePage>("Exchange", rootObject);
  root->header = BarOf<ui::MenuHeaderBar>("Common_header", rootObject);
  root->footer = BarOf<ui::MenuFooterBar>("Common_footer", rootObject);
  // The pages keep to a frame of the layout's height, stretched up to a taller phone's.
  rootObject.AddComponent<ui::common_frame>();
  Child(canvas, "debug").AddComponent<ui::debug>();
  SceneFrame(canvas);
  // Over the popup host and under the indicator: the editing-only objects and the outside.
  GameObject& editing = Child(canvas, "_FOR_EDIT_");
  editing.AddComponent<ui::EditorOnly>();
  OutsideFrame(canvas);
  if (GameObject* indicator = canvas.FindChild("Indicator")) {
    // The last two objects were added behind the curtain. With TitleScene at 0, debug 1, MenuPopup
    // 2, Indicator 3 and SceneChanger 4, at is 3: editing moves to 3 and common_outSide to 4,
    // which pushes the indicator to 5 and the curtain to 6.
    const std::size_t at = indicator->SiblingIndex();
    editing.SetSiblingIndex(at);
    canvas.FindChild("common_outSide")->SetSiblingIndex(at + 1);
  }
  engine::TemplateRegistry::Instantiate(ui::kTapEffectTemplate);
}

void BuildGachaScene(engine::Engine& engine) {
  SceneFrame(Canvas(engine));
  ReportMissingPresentation(engine, "the gacha presentation");
}

void BuildGameScene(engine::Engine& engine) {
  SceneFrame(Canvas(engine));
  ReportMissingPresentation(engine, "the match scene");
}

// Takes effect the next time the menu scene is built; a page already built stays. An empty builder
// brings back the plain page.
void SetHomePageBuilder(HomePageBuilder builder) {
  HomeBuilder() = std::move(builder);
}

bool HasHomePageBuilder() {
  return static_cast<bool>(HomeBuilder());
}

void SetCollectionPageBuilder(CollectionPageBuilder builder) {
  CollectionBuilder() = std::move(builder);
}

// These names are what Scenes().Load and CloseAndLoad take; registering only stores the builders
// and makes no scene objects.
void RegisterShellScenes(engine::Engine& engine) {
  engine.Scenes().Register("splash", BuildSplashScene);
  engine.Scenes().Register("menu", BuildMenuScene);
  engine.Scenes().Register("gacha", BuildGachaScene);
  engine.Scenes().Register("game", BuildGameScene);
}

}  // namespace dobon::shell
