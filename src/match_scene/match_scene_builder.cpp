#include "match_scene/match_scene_builder.h"

#include <memory>
#include <string>

#include "content/ingame_assets.h"
#include "content/ingame_sound.h"
#include "engine/animator.h"
#include "engine/animator_controller.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/mesh.h"
#include "engine/physics.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "match_scene/choice8_view.h"
#include "match_scene/deck_view.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/field_deck.h"
#include "match_scene/navigation_view.h"
#include "match_scene/ochimodori_view.h"
#include "match_scene/player_deck_view.h"
#include "match_scene/timer_view.h"
#include "match_scene/trump_card.h"
#include "match_scene/ui_group.h"
#include "ui/template_parts.h"

namespace dobon::match_scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using ui::template_parts::Child;

constexpr int kCardLayer = 8;
constexpr float kCardWidth = 0.25f;
constexpr float kCardHeight = 0.375f;

// A card: its face in the top sixth of the texture space (cell 0 of the face atlas), its back
// below, one quad each side.
std::shared_ptr<const engine::Mesh> CardMesh() {
  static const auto mesh = [] {
    auto m = std::make_shared<engine::Mesh>();
    const float w = kCardWidth / 2, h = kCardHeight / 2;
    m->vertices = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0},
                   {-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
    const float u = TrumpCard::kCellU;
    const float v0 = 1.0f - TrumpCard::kCellV;
    m->uv = {{0, v0},      {u, v0},      {u, 1.0f},     {0, 1.0f},
             {0.9f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.16f}, {0.9f, 0.16f}};
    m->triangles = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6};
    return std::shared_ptr<const engine::Mesh>(std::move(m));
  }();
  return mesh;
}

bool BuildTrumpCard(GameObject& root) {
  root.SetLayer(kCardLayer);
  root.AddComponent<engine::MeshFilter>()->sharedMesh = CardMesh();
  root.AddComponent<engine::MeshRenderer>();
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->size = {kCardWidth, kCardHeight, 0.01f};
  auto* card = root.AddComponent<TrumpCard>();
  GameObject* arrow = root.GetEngine().CreateObject("icon_arrow", &root);
  card->icon_arrow = arrow;
  return true;
}

engine::Button* MakeButton(GameObject& parent, std::string name, Vec2 position,
                           Vec2 size = {140, 70}) {
  GameObject& object = Child(parent, std::move(name), size, position);
  object.AddComponent<engine::Image>();
  return object.AddComponent<engine::Button>();
}

// The dobon buttons appear with an animation and are taken away by their press animation.
std::shared_ptr<const engine::AnimatorController> DobonButtonController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState({"Appear", 0.3})
        .AddState({"Stay", 1.0, true})
        .AddState({"Push", 0.3, false, {{1.0, "hidden"}}})
        .AddTrigger("push");
    c->AddTransition({.from = "Appear", .to = "Stay", .hasExitTime = true});
    c->AddTransition(
        {.to = "Push", .conditions = {{engine::AnimatorCondition::Mode::kIf, "push"}}});
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return controller;
}

engine::Animator* AddPressAnimation(engine::Button* button) {
  GameObject& object = button->Owner();
  auto* animator = object.AddComponent<engine::Animator>();
  animator->SetController(DobonButtonController());
  animator->onAnimationEvent.AddListener(&object, [&object](std::string_view name) {
    if (name == "hidden") object.SetActive(false);
  });
  return animator;
}

engine::Toggle* MakeToggle(GameObject& parent, std::string name, Vec2 position) {
  GameObject& object = Child(parent, std::move(name), {90, 50}, position);
  object.AddComponent<engine::Image>();
  return object.AddComponent<engine::Toggle>();
}

GameObject& TableObject(GameObject& parent, std::string name, Vec3 position) {
  GameObject& object = *parent.GetEngine().CreateObject(std::move(name), &parent);
  object.GetTransform().SetLocalPosition(position);
  return object;
}

template <class Hand>
Hand* MakeHand(GameObject& table, std::string name, Vec3 position, float scale, float offset,
               bool ura) {
  auto* hand = TableObject(table, std::move(name), position).AddComponent<Hand>();
  hand->card_scale = scale;
  hand->card_offset_x = offset;
  hand->ura = ura;
  return hand;
}

}  // namespace

DeckView* BuildCardTable(engine::Engine& engine) {
  GameObject& table = *engine.CreateObject("Table");
  GameObject& cameraObject = TableObject(table, "TableCamera", {0, 0, -10});
  auto* camera = cameraObject.AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(0.9f);

  auto* view = table.AddComponent<DeckView>();
  auto* mine = MakeHand<PlayerDeckView>(table, "Hand0", {0, -0.62f, 0.5f}, 0.8f, 0.05f, false);
  // A gentle arc: up to seven cards lie twice the offset apart.
  mine->angle = 3.0f;
  mine->camera = camera;
  mine->rayhitLayer = 1 << kCardLayer;
  mine->fx_burst_warnig = &TableObject(table, "BurstWarning", {0, -0.4f, 0.4f});
  view->views[0] = mine;
  view->views[1] = MakeHand<OtherDeckView>(table, "Hand1", {-0.36f, 0.1f, 0.5f}, 0.4f, 0.02f, true);
  view->views[2] = MakeHand<OtherDeckView>(table, "Hand2", {0, 0.62f, 0.5f}, 0.4f, 0.02f, true);
  view->views[3] = MakeHand<OtherDeckView>(table, "Hand3", {0.36f, 0.1f, 0.5f}, 0.4f, 0.02f, true);
  view->field = TableObject(table, "Field", {0, 0, 0}).AddComponent<FieldDeck>();
  view->stockPos = &TableObject(table, "Stock", {0.3f, -0.22f, 1.2f});
  return view;
}

namespace {

UIGroup* BuildActionBar(GameObject& canvas, PlayerDeckView* hand) {
  GameObject& bar = Child(canvas, "UIGroup", {640, 1136});
  auto* group = bar.AddComponent<UIGroup>();
  group->buttonTakeCard = MakeButton(bar, "ButtonTakeCard", {-220, -170});
  group->buttonPassNormal = MakeButton(bar, "ButtonPassNormal", {0, -170});
  group->buttonPassSimple = MakeButton(bar, "ButtonPassSimple", {0, -250});
  group->buttonDropCard = MakeButton(bar, "ButtonDropCard", {220, -170});
  group->buttonCancel = MakeButton(bar, "ButtonCancel", {-120, -60});
  group->buttonDobon = MakeButton(bar, "ButtonDobon", {120, -60});
  group->buttonDobonReturn = MakeButton(bar, "ButtonDobonReturn", {120, 20});
  group->animatorDobon = AddPressAnimation(group->buttonDobon);
  group->animatorDobonReturn = AddPressAnimation(group->buttonDobonReturn);
  group->toggleNavi = MakeToggle(bar, "ToggleNavi", {-250, 520});
  group->toggleShutamp = MakeToggle(bar, "ToggleShutamp", {-150, 520});
  group->toggleAutoPlay = MakeToggle(bar, "ToggleAutoPlay", {-50, 520});
  group->toggleAutoDraw = MakeToggle(bar, "ToggleAutoDraw", {50, 520});
  group->toggleProfile = MakeToggle(bar, "ToggleProfile", {150, 520});
  engine::Button* sort = MakeButton(bar, "ButtonSort", {250, -250}, {100, 60});
  engine::WeakRef<PlayerDeckView> mine(hand);
  sort->onClick.AddListener(sort, [mine] {
    if (PlayerDeckView* h = mine.Get()) h->OnClickSort();
  });
  return group;
}

TimerView* BuildTimer(GameObject& canvas) {
  GameObject& root = Child(canvas, "TimerView", {200, 60}, {0, 300});
  auto* timer = root.AddComponent<TimerView>();
  for (bool detail : {true, false}) {
    GameObject& group = Child(root, detail ? "Normal" : "Simple", {200, 60});
    auto* bar = Child(group, "Bar", {200, 20}).AddComponent<engine::Image>();
    auto* text = ui::template_parts::AddText(group, "Text", {200, 40}, {});
    GameObject& free = Child(group, "Free", {60, 40});
    (detail ? timer->obj_normal : timer->obj_simple) = &group;
    (detail ? timer->bar_normal : timer->bar_simple) = bar;
    (detail ? timer->text_normal : timer->text_simple) = text;
    (detail ? timer->free_normal : timer->free_simple) = &free;
  }
  return timer;
}

Choice8View* BuildChoice8(GameObject& canvas) {
  GameObject& root = Child(canvas, "Choice8View", {640, 300}, {0, 60});
  auto* view = root.AddComponent<Choice8View>();
  const char* names[] = {"Spade", "Heart", "Club", "Dia"};
  for (int i = 0; i < 4; ++i)
    view->buttons[static_cast<std::size_t>(i)] =
        MakeButton(root, names[i], {-225.0f + 150.0f * static_cast<float>(i), 0}, {120, 120});
  view->objFree = &Child(root, "Free", {60, 40}, {0, 110});
  view->objTime = &Child(root, "Time", {100, 40}, {0, 110});
  view->textTime = ui::template_parts::AddText(*view->objTime, "Text", {100, 40}, {});
  view->textDesc = ui::template_parts::AddText(root, "Desc", {400, 40}, {0, -110});
  return view;
}

NavigationView* BuildNavigator(GameObject& canvas) {
  GameObject& root = Child(canvas, "NavigationView", {240, 200}, {-200, 380});
  auto* navi = root.AddComponent<NavigationView>();
  navi->image_guide = Child(root, "Guide", {160, 160}, {-40, 0}).AddComponent<engine::Image>();
  navi->image_guide->SetRaycastTarget(false);
  GameObject& serif = Child(root, "SerifWindow", {220, 80}, {60, 60});
  navi->serifWindow = &serif;
  navi->text_guide = ui::template_parts::AddText(serif, "Text", {200, 70}, {});
  return navi;
}

}  // namespace

void RegisterMatchSceneTemplates() {
  engine::TemplateRegistry::Register(DeckView::kCardTemplate, BuildTrumpCard);
}

void BuildGameScene(engine::Engine& engine) {
  DeckView* table = BuildCardTable(engine);

  GameObject& canvas = *engine.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::RectTransform::Of(canvas);
  auto* hand = static_cast<PlayerDeckView*>(table->views[0]);
  UIGroup* bar = BuildActionBar(canvas, hand);
  TimerView* timer = BuildTimer(canvas);
  Choice8View* choice8 = BuildChoice8(canvas);
  GameObject& nextSuit = Child(canvas, "NextSuitView", {80, 80}, {180, 150});
  auto* nextSuitView = nextSuit.AddComponent<NextSuitView>();
  nextSuitView->iconSuit = Child(nextSuit, "Icon", {80, 80}).AddComponent<engine::Image>();
  NavigationView* navi = BuildNavigator(canvas);
  GameObject& waiting = Child(canvas, "WaitingView", {640, 1136});
  GameObject& popupNode = Child(canvas, "PopupNode", {640, 1136});
  GameObject& bonusTime = Child(canvas, "BonusTime", {120, 40}, {220, 470});
  GameObject& reverseOn = Child(canvas, "RuleReverseOn", {60, 60}, {-260, 200});
  GameObject& reverseOff = Child(canvas, "RuleReverseOff", {60, 60}, {-260, 200});

  engine.CreateObject("IngameSound")->AddComponent<content::IngameSound>();
  engine.CreateObject("IngameAssets")->AddComponent<content::IngameAssets>();

  engine::TemplateRegistry::Instantiate("MenuPopup", &canvas);
  engine::TemplateRegistry::Instantiate("Indicator", &canvas);
  engine::TemplateRegistry::Instantiate("SceneChanger", &canvas);

  // Last, so that every part above has woken when the controller sets the screen up.
  auto* scene = engine.CreateObject("DobonScene")->AddComponent<DobonScene>();
  scene->deckView = table;
  scene->navigationView = navi;
  scene->timerView = timer;
  scene->uiGroup = bar;
  scene->choice8View = choice8;
  scene->nextSuitView = nextSuitView;
  scene->waitingView = &waiting;
  scene->popup_node = &popupNode;
  scene->bonusTime = &bonusTime;
  scene->rule_reverse_on = &reverseOn;
  scene->rule_reverse_off = &reverseOff;
}

void RegisterMatchScene(engine::Engine& engine) {
  RegisterMatchSceneTemplates();
  RegisterOchimodoriView();
  engine.Scenes().Register("game", BuildGameScene);
}

}  // namespace dobon::match_scene
