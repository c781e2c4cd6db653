// The draw scene "gacha": its stage, prize views and popups, laid out in code.

#include <memory>
#include <string>
#include <utility>

#include "cards/gacha.h"
#include "engine/animator_controller.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/grid_layout_group.h"
#include "engine/image.h"
#include "engine/linear_layout_group.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "ui/obtained_screens.h"
#include "ui/sprite_card.h"
#include "ui/template_parts.h"
#include "ui/ui_templates.h"

namespace dobon::cards {
namespace {

using engine::AnimatorCondition;
using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vec2;
using ui::template_parts::AddText;
using ui::template_parts::Child;
using ui::template_parts::ScreenRoot;
using ui::template_parts::TapButton;

// Each builder is registered under one of these names, and the same constants fill the template
// fields of the scene and its popups. Use the constant in both places, or a lookup by name misses
// its builder.
constexpr const char* kCardPrize = "GachaCardItem";
constexpr const char* kIconPrize = "GachaIconItem";
constexpr const char* kGoodsPrize = "GachaGoodsItem";
constexpr const char* kPrizeCard = "GachaCardItem_Card";
constexpr const char* kOmake = "GachaOmake";
constexpr const char* kOmakeItem = "GachaOmakeItem";
constexpr const char* kIconGet = "IconGet";
constexpr const char* kIconGetItem = "IconGetItem";
// Positions fills two rows of five, so ten is the most it can lay out. An eleventh place, i = 10,
// would get x = -240 and y = -120 and lie exactly on the sixth.
constexpr int kPositions = 10;

// Face down, then one of the three openings into its resting loop.
std::shared_ptr<const engine::AnimatorController> PrizeController() {
  // Built on the first call and kept for the whole run. The prize views share this one constant
  // controller, while each gets an Animator of its own in PrizeView.
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    // The resting loops take their names from GachaPrizeBase, the other states are named by
    // literals here. Transitions refer to states by name, so a renamed state has to be renamed in
    // the opening calls below as well.
    c->AddState({"gacha_card_close", 1.0, true})
        .AddState({"gacha_card_open", 0.3})
        .AddState({GachaPrizeBase::kOpenLoop, 1.0, true})
        .AddState({"gacha_card_open_gold", 0.5})
        .AddState({GachaPrizeBase::kOpenGoldLoop, 1.0, true})
        .AddState({"gacha_card_open_rainbow", 0.8})
        .AddState({GachaPrizeBase::kOpenRainbowLoop, 1.0, true})
        .AddTrigger("open")
        .AddTrigger("open_gold")
        .AddTrigger("open_rainbow");
    // Wires one way to open: the trigger leads from the closed state into the opening, and the
    // opening runs into its loop by exit time, without a trigger. No transition leaves a loop or
    // returns to the closed state, so an opened prize stays open and a further trigger finds no
    // way to go.
    auto opening = [&c](const char* trigger, const char* state, const char* loop) {
      c->AddTransition({.from = "gacha_card_close",
                        .to = state,
                        .conditions = {{AnimatorCondition::Mode::kIf, trigger}}})
          .AddTransition({.from = state, .to = loop, .hasExitTime = true});
    };
    opening("open", "gacha_card_open", GachaPrizeBase::kOpenLoop);
    opening("open_gold", "gacha_card_open_gold", GachaPrizeBase::kOpenGoldLoop);
    opening("open_rainbow", "gacha_card_open_rainbow", GachaPrizeBase::kOpenRainbowLoop);
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return controller;
}

// The common parts of a prize view: its back, its animation and its tap area.
template <class View>
View* PrizeView(GameObject& root, Vec2 size) {
  // View has to offer an animator field and the methods OnPointerDown and OnPointerUp. The
  // builders below add what differs between the prize kinds.
  engine::RectTransform::Of(root)->SetCentered(size);
  root.AddComponent<Image>();
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetController(PrizeController());
  auto* view = root.AddComponent<View>();
  view->animator = animator;
  Button* tap = root.AddComponent<Button>();
  // One click is passed on as a press followed at once by its release, so the view's two pointer
  // handlers run in their natural order.
  tap->onClick.AddListener(view, [view] {
    view->OnPointerDown();
    view->OnPointerUp();
  });
  return view;
}

// The size equals that of the places made by Positions, so a card fills its place exactly.
// node_card stays an empty node here; the view gets only the name of the picture's template,
// kPrizeCard, which RegisterGachaTemplates registers too.
bool BuildCardPrize(GameObject& root) {
  auto* view = PrizeView<GachaCardItem>(root, {120.0f, 170.0f});
  view->cardTemplate = kPrizeCard;
  view->node_card = &Child(root, "node_card", {120.0f, 170.0f});
  return true;
}

// The card picture drawn on the stage, as a sprite in the scene.
bool BuildStageCard(GameObject& root) {
  auto* card = root.AddComponent<ui::Sprite_Card>();
  card->cardSize = ui::Common_Card_Base::CARDSIZE::card_middle;
  card->imgCard = root.AddComponent<engine::SpriteRenderer>();
  return true;
}

// The icon of 100 on a back of 120 leaves a rim of 10 on each side. It takes no raycasts, so the
// tap lands on the root, where PrizeView put the button.
bool BuildIconPrize(GameObject& root) {
  auto* view = PrizeView<GachaIconItem>(root, {120.0f, 120.0f});
  auto* icon = Child(root, "icon", {100.0f, 100.0f}).AddComponent<Image>();
  icon->SetRaycastTarget(false);
  view->icon = icon;
  return true;
}

// Repeats the layout of BuildIconPrize number for number with another view type. A size changed in
// one must be changed in the other to keep the two kinds alike.
bool BuildGoodsPrize(GameObject& root) {
  auto* view = PrizeView<GachaGoodsItem>(root, {120.0f, 120.0f});
  auto* icon = Child(root, "icon", {100.0f, 100.0f}).AddComponent<Image>();
  icon->SetRaycastTarget(false);
  view->icon = icon;
  return true;
}

// The popup starts without rows and knows only the template for them. Rows are 90 high with gaps
// of 10, so seven take 7 × 90 + 6 × 10 = 690 of the 700 in goParent.
bool BuildOmake(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<GachaOmake>();
  popup->goParent = &Child(root, "goParent", {560.0f, 700.0f}, {0.0f, 60.0f});
  // A bonus of several rewards lists them one under another.
  popup->goParent.Get()->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(10.0f);
  popup->itemTemplate = kOmakeItem;
  // goParent reaches down to 60 - 350 = -290 and the button's top edge is at -364, so the list and
  // the button don't overlap.
  TapButton(root, "btnClose", {200.0f, 72.0f}, {0.0f, -400.0f}, popup,
            [](GachaOmake& p) { p.OnClose(); });
  return true;
}

// The row is 540 wide, a little less than the 560 of goParent in BuildOmake. Picture, name and
// number sit at fixed offsets from its centre, so another width means moving all three.
bool BuildOmakeItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({540.0f, 90.0f});
  auto* row = root.AddComponent<GachaOmakeItem>();
  auto* image = Child(root, "imgItem", {80.0f, 80.0f}, {-220.0f, 0.0f}).AddComponent<Image>();
  image->SetRaycastTarget(false);
  row->imgItem = image;
  row->txtName = AddText(root, "txtName", {300.0f, 60.0f}, {0.0f, 0.0f});
  row->txtNum = AddText(root, "txtNum", {120.0f, 60.0f}, {200.0f, 0.0f});
  return true;
}

// The parts are stacked downwards by hand: the icons end at -100, the text runs from -120 to -280,
// and the buttons begin at -364. A taller part has to push the ones below it.
bool BuildIconGet(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<IconGet>();
  popup->goParent = &Child(root, "goParent", {560.0f, 500.0f}, {0.0f, 150.0f});
  // The icons of a ten-draw lie side by side, five to a row.
  auto* grid = popup->goParent.Get()->AddComponent<engine::GridLayoutGroup>();
  // Five cells of 110 take 550 of the 560 in goParent, and the ten icons of a ten-draw make two
  // rows, 220 of its 500. The cell size matches the root size in BuildIconGetItem.
  grid->SetCellSize({110.0f, 110.0f});
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::kFixedColumnCount);
  grid->SetConstraintCount(5);
  popup->itemTemplate = kIconGetItem;
  popup->txtInfo = AddText(root, "txtInfo", {560.0f, 160.0f}, {-0.0f, -200.0f});
  TapButton(root, "btnClose", {200.0f, 72.0f}, {-120.0f, -400.0f}, popup,
            [](IconGet& p) { p.OnClose(); });
  TapButton(root, "btnExchange", {200.0f, 72.0f}, {120.0f, -400.0f}, popup,
            [](IconGet& p) { p.OnExchange(); });
  return true;
}

bool BuildIconGetItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({110.0f, 110.0f});
  auto* cell = root.AddComponent<IconGetItem>();
  auto* icon = Child(root, "imgIcon", {100.0f, 100.0f}).AddComponent<Image>();
  icon->SetRaycastTarget(false);
  cell->imgIcon = icon;
  // Centred at (35, 45) with a size of 40 by 20, the mark ends at 55 both to the right and at the
  // top, flush with the corner of the 110 cell. It starts hidden, and goNew is the handle for
  // showing it.
  GameObject& mark = Child(root, "goNew", {40.0f, 20.0f}, {35.0f, 45.0f});
  mark.AddComponent<Image>()->SetRaycastTarget(false);
  mark.SetActive(false);
  cell->goNew = &mark;
  return true;
}

// Two rows of five places for many prizes.
std::vector<engine::WeakRef<GameObject>> Positions(GameObject& stage, const char* name) {
  std::vector<engine::WeakRef<GameObject>> positions;
  for (int i = 0; i < kPositions; ++i) {
    // Column i % 5 sets x and the half of the range sets y: i = 0 gives (-240, 120), i = 7 gives
    // (0, -120). Places 120 wide at steps of 120 touch without overlapping and span 600 of the
    // stage's 640.
    const Vec2 at{-240.0f + 120.0f * static_cast<float>(i % 5), i < 5 ? 120.0f : -120.0f};
    positions.emplace_back(&Child(stage, name + std::to_string(i), {120.0f, 170.0f}, at));
  }
  return positions;
}

}  // namespace

// Registers the builders only; nothing is created until a name is instantiated. The obtained
// screens that BuildGachaScene also names are not among these.
void RegisterGachaTemplates() {
  engine::TemplateRegistry::Register(kPrizeCard, BuildStageCard);
  engine::TemplateRegistry::Register(kCardPrize, BuildCardPrize);
  engine::TemplateRegistry::Register(kIconPrize, BuildIconPrize);
  engine::TemplateRegistry::Register(kGoodsPrize, BuildGoodsPrize);
  engine::TemplateRegistry::Register(kOmake, BuildOmake);
  engine::TemplateRegistry::Register(kOmakeItem, BuildOmakeItem);
  engine::TemplateRegistry::Register(kIconGet, BuildIconGet);
  engine::TemplateRegistry::Register(kIconGetItem, BuildIconGetItem);
}

// Builds the objects first and then hands them to the Gacha component, which finds its places,
// button and prompt through its fields and not by name.
void BuildGachaScene(engine::Engine& engine) {
  GameObject& canvas = *engine.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::RectTransform::Of(canvas);
  GameObject& root = Child(canvas, "Gacha", {640.0f, 1136.0f});
  GameObject& stage = Child(root, "obj_3D", {640.0f, 1136.0f});
  GameObject& one = Child(stage, "position_one", {120.0f, 170.0f});
  // Both sets lie on the same ten spots and differ only in their names, so cards and goods shown
  // together at one index would cover each other.
  auto cards = Positions(stage, "pos_card_");
  auto goods = Positions(stage, "pos_goods_");
  GameObject& prompt = Child(root, "obj_tx", {400.0f, 60.0f}, {0.0f, -330.0f});
  prompt.AddComponent<Text>()->SetText("タップしてカードをめくろう");

  // These come after "Gacha" among the canvas's children, which puts them above the scene. They
  // need their templates registered elsewhere before the scene is built.
  engine::TemplateRegistry::Instantiate("MenuPopup", &canvas);
  engine::TemplateRegistry::Instantiate("Indicator", &canvas);
  engine::TemplateRegistry::Instantiate("SceneChanger", &canvas);

  // Added before the button because the listener captures the pointer. Its templates and places
  // are filled in only further down, so nothing may call into it before the end of this function.
  auto* gacha = root.AddComponent<Gacha>();
  GameObject& all = Child(root, "btn_all", {240.0f, 72.0f}, {0.0f, -420.0f});
  all.AddComponent<Image>();
  all.AddComponent<Button>()->onClick.AddListener(gacha, [gacha] { gacha->OnOpenAll(); });
  // Both come up once the prizes wait to be opened.
  all.SetActive(false);
  prompt.SetActive(false);
  // Every prize kind draws its views from one template whichever view the server names.
  gacha->cardPrizeTemplates = {kCardPrize, kCardPrize, kCardPrize};
  gacha->goodsPrizeTemplates = {kGoodsPrize, kGoodsPrize, kGoodsPrize};
  gacha->iconPrizeTemplates = {kIconPrize, kIconPrize, kIconPrize};
  // These four names belong to the obtained screens shared through ui::ObtainedScreens, so they
  // are read at build time instead of being constants here.
  const ui::ObtainedScreens& obtained = ui::ObtainedScreens::Get();
  gacha->cardGetOneTemplate = obtained.cardGetOne;
  gacha->cardGetSeveralTemplate = obtained.cardGetSeveral;
  gacha->goodsGetOneTemplate = obtained.supportGoodsGetOne;
  gacha->goodsGetSeveralTemplate = obtained.supportGoodsGetSeveral;
  gacha->omakeTemplate = kOmake;
  gacha->iconGetTemplate = kIconGet;
  gacha->position_one = &one;
  gacha->gacha_pos_card_list = std::move(cards);
  gacha->gacha_pos_goods_list = std::move(goods);
  gacha->btn_all = &all;
  gacha->obj_tx = &prompt;
  gacha->obj_3D = &stage;
  // Created without a parent, unlike the popups, so it is not placed under this canvas here.
  engine::TemplateRegistry::Instantiate(ui::kTapEffectTemplate);
}

// Templates go first so that their names are known when the scene is built. BuildGachaScene is
// only handed over here, not called.
void RegisterGachaScene(engine::Engine& engine) {
  RegisterGachaTemplates();
  engine.Scenes().Register("gacha", BuildGachaScene);
}

}  // namespace dobon::cards
