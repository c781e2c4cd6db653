/*
 * Builds the match scene in code: a card table seen by its own orthographic camera, a canvas
 * holding the controls, player panels and effects, the sounds, and last the DobonScene controller,
 * which is handed pointers to the parts. The builders share one pattern: create a child object,
 * add its component, store the pointer in a field of the owning view. Seat indices run the same
 * way across table, panels and introduction, with 0 for the local player, then left, top and
 * right. RegisterMatchScene is the way in: it registers the templates by name and puts
 * BuildGameScene under "game". Parts that are templates, such as the cards and the introduction,
 * are built when something instantiates their name, so registration has to come first.
 */
#include "match_scene/match_scene_builder.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "content/audio_clip_source.h"
#include "content/ingame_assets.h"
#include "content/ingame_sound.h"
#include "content/sound_entries.h"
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
#include "match_scene/fx_view.h"
#include "match_scene/introduction_view.h"
#include "match_scene/member_info_view.h"
#include "match_scene/navigation_view.h"
#include "match_scene/ochimodori_view.h"
#include "match_scene/player_deck_view.h"
#include "match_scene/result_templates.h"
#include "match_scene/shutamp_select.h"
#include "match_scene/timer_view.h"
#include "match_scene/trump_card.h"
#include "match_scene/ui_group.h"
#include "ui/common_card.h"
#include "ui/image_number.h"
#include "ui/image_number_fx.h"
#include "ui/template_parts.h"
#include "ui/touch_input.h"
#include "ui/ui_templates.h"

namespace dobon::match_scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using ui::template_parts::Child;

// BuildTrumpCard puts cards on this layer and the local hand's ray mask is made from the same
// number, so both follow if it changes.
constexpr int kCardLayer = 8;
// In world units, not pixels. The mesh and the collider both take their size from these two, which
// keeps the touchable area equal to the picture.
constexpr float kCardWidth = 0.25f;
constexpr float kCardHeight = 0.375f;

// A card: its face in the top sixth of the texture space (cell 0 of the face atlas), its back
// below, one quad each side.
std::shared_ptr<const engine::Mesh> CardMesh() {
  // Built on the first call and then shared by all cards, which is why it is handed out as const:
  // a change to it would show on each card at once.
  static const auto mesh = [] {
    auto m = std::make_shared<engine::Mesh>();
    const float w = kCardWidth / 2, h = kCardHeight / 2;
    // Eight corners, not four: the two quads lie in the same place but need different texture
    // coordinates, so corners 0 to 3 belong to the face and 4 to 7 to the back.
    m->vertices = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0},
                   {-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
    const float u = TrumpCard::kCellU;
    // Texture height counts from the bottom, so the top cell starts one cell below 1. With a cell
    // a sixth high, v0 is about 0.833.
    const float v0 = 1.0f - TrumpCard::kCellV;
    // One entry per vertex in the same order: the first row is the face, the second the back,
    // taken from a small patch in the bottom right corner of the texture.
    m->uv = {{0, v0},      {u, v0},      {u, 1.0f},     {0, 1.0f},
             {0.9f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.16f}, {0.9f, 0.16f}};
    // The second quad is wound the other way round from the first (4, 6, 5 against 0, 1, 2), so
    // the two look in opposite directions although they share a plane. Giving both the same
    // winding would turn face and back to the same side.
    m->triangles = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6};
    return std::shared_ptr<const engine::Mesh>(std::move(m));
  }();
  return mesh;
}

// Fills a root object made by the caller, as the builder behind DeckView::kCardTemplate. The layer
// and the collider together are what let a ray from the local hand find the card.
bool BuildTrumpCard(GameObject& root) {
  root.SetLayer(kCardLayer);
  root.AddComponent<engine::MeshFilter>()->sharedMesh = CardMesh();
  root.AddComponent<engine::MeshRenderer>();
  auto* box = root.AddComponent<engine::BoxCollider>();
  // The quads have no depth, so the box gets a token thickness of 0.01 to give a ray something to
  // hit.
  box->size = {kCardWidth, kCardHeight, 0.01f};
  auto* card = root.AddComponent<TrumpCard>();
  GameObject* arrow = root.GetEngine().CreateObject("icon_arrow", &root);
  card->icon_arrow = arrow;
  return true;
}

// The image keeps its raycast setting, whereas purely decorative images in this scene have theirs
// switched off. No click handler is attached here; that is left to whoever takes the returned
// button.
engine::Button* MakeButton(GameObject& parent, std::string name, Vec2 position,
                           Vec2 size = {140, 70}) {
  GameObject& object = Child(parent, std::move(name), size, position);
  object.AddComponent<engine::Image>();
  return object.AddComponent<engine::Button>();
}

// The dobon buttons appear with an animation and are taken away by their press animation.
std::shared_ptr<const engine::AnimatorController> DobonButtonController() {
  // Both dobon buttons use this one controller; it holds just the graph, and each button has an
  // Animator of its own.
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    // The "hidden" event on Push is the link to AddPressAnimation, which listens for exactly that
    // name. Rename one without the other and the button stays on screen after its press animation.
    c->AddState({"Appear", 0.3})
        .AddState({"Stay", 1.0, true})
        .AddState({"Push", 0.3, false, {{1.0, "hidden"}}})
        .AddTrigger("push");
    c->AddTransition({.from = "Appear", .to = "Stay", .hasExitTime = true});
    // No source state is named, unlike the transition above, so a push is not tied to Stay.
    // Nothing leads out of Push either: the animation ends with the button being switched off.
    c->AddTransition(
        {.to = "Push", .conditions = {{engine::AnimatorCondition::Mode::kIf, "push"}}});
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return controller;
}

// Needs a button that is not null, and puts the animator on that button's own object. The returned
// animator is what the caller keeps in order to set the "push" trigger. Switching the object off
// is the end of the path here; showing the button again is up to other code.
engine::Animator* AddPressAnimation(engine::Button* button) {
  GameObject& object = button->Owner();
  auto* animator = object.AddComponent<engine::Animator>();
  animator->SetController(DobonButtonController());
  // The object is captured by reference and also passed as the listener's owner, so the listener
  // is tied to the very object it switches off.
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

// For things in the world of the table camera: a plain transform position in world units. Child,
// used for the canvas, takes a size and a position in pixels instead.
GameObject& TableObject(GameObject& parent, std::string name, Vec3 position) {
  GameObject& object = *parent.GetEngine().CreateObject(std::move(name), &parent);
  object.GetTransform().SetLocalPosition(position);
  return object;
}

// Works for any component with card_scale, card_offset_x and ura, so the local hand and the other
// three share it despite their different types. What belongs to the local hand alone is set
// afterwards by the caller.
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

// Seat 0 must stay a PlayerDeckView: BuildGameScene casts views[0] to that type without a check.
DeckView* BuildCardTable(engine::Engine& engine) {
  GameObject& table = *engine.CreateObject("Table");
  GameObject& cameraObject = TableObject(table, "TableCamera", {0, 0, -10});
  auto* camera = cameraObject.AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  // This is half the visible height, hence 1.8 units in full. Hand0's y of -0.523 therefore falls
  // about 330 pixels below the centre. A card there is 0.375 * 0.72 = 0.27 units or some 170
  // pixels high, so an upright one reaches up to about -245, clear of the button row, whose lower
  // edge is at -215.
  camera->SetOrthographicSize(0.9f);

  auto* view = table.AddComponent<DeckView>();
  // World units to canvas pixels: the camera shows 1.8 units over the 1136 pixels of the
  // screen's height, about 631 pixels a unit.
  auto* mine = MakeHand<PlayerDeckView>(table, "Hand0", {0, -0.523f, 0.5f}, 0.72f, 0.05f, false);
  // A gentle arc: up to seven cards lie twice the offset apart.
  mine->angle = 3.0f;
  mine->camera = camera;
  // A mask with one bit per layer, not the layer number itself: 1 << 8 is 256. Passing 8 would
  // select layer 3.
  mine->rayhitLayer = 1 << kCardLayer;
  // At z 0.4 the warning is nearer to the camera, which stands at z -10, than the hand at 0.5.
  mine->fx_burst_warnig = &TableObject(table, "BurstWarning", {0, -0.4f, 0.4f});
  view->views[0] = mine;
  // Seats 1, 2 and 3 are left, top and right, the order BuildPanels uses, so a seat's cards and
  // its panel end up on the same side of the screen.
  view->views[1] =
      MakeHand<OtherDeckView>(table, "Hand1", {-0.36f, 0.222f, 0.5f}, 0.4f, 0.02f, true);
  view->views[2] = MakeHand<OtherDeckView>(table, "Hand2", {0, 0.62f, 0.5f}, 0.4f, 0.02f, true);
  view->views[3] =
      MakeHand<OtherDeckView>(table, "Hand3", {0.36f, 0.222f, 0.5f}, 0.4f, 0.02f, true);
  view->field = TableObject(table, "Field", {0, 0, 0}).AddComponent<FieldDeck>();
  // The draw pile beside the field, clear of the action bar below it.
  view->stockPos = &TableObject(table, "Stock", {0.34f, -0.04f, 1.2f});
  return view;
}

namespace {

// The hand is needed for the sort button alone, which gets its click handler here. The other
// controls are just stored in the group, without handlers.
UIGroup* BuildActionBar(GameObject& canvas, PlayerDeckView* hand) {
  GameObject& bar = Child(canvas, "UIGroup", {640, 1136});
  auto* group = bar.AddComponent<UIGroup>();
  // One row between the field and the hand: draw, pass, play, sort.
  constexpr float kRow = -180;
  // The row's buttons are 140 wide at -235, -80, 80 and 235, so they span -305 to 305. That leaves
  // gaps of 15, 20 and 15 pixels and 15 to each edge of the 640 wide canvas.
  group->buttonTakeCard = MakeButton(bar, "ButtonTakeCard", {-235, kRow});
  // Each layout has its pass button in the same place; only the layout in use shows.
  group->layoutNormal = &Child(bar, "LayoutNormal", {640, 1136});
  // Both layouts have the full canvas size and the same centre. That is what makes equal
  // coordinates inside them land on the same spot, so changing layout does not move the pass
  // button.
  group->layoutSimple = &Child(bar, "LayoutSimple", {640, 1136});
  group->buttonPassNormal = MakeButton(*group->layoutNormal, "ButtonPassNormal", {-80, kRow});
  group->buttonPassSimple = MakeButton(*group->layoutSimple, "ButtonPassSimple", {-80, kRow});
  group->buttonDropCard = MakeButton(bar, "ButtonDropCard", {80, kRow});
  group->buttonCancel = MakeButton(bar, "ButtonCancel", {-120, -60});
  // The two dobon buttons stand one above the other: 70 high and 80 apart, with 10 pixels between
  // them, so both can show at once.
  group->buttonDobon = MakeButton(bar, "ButtonDobon", {120, -60});
  group->buttonDobonReturn = MakeButton(bar, "ButtonDobonReturn", {120, 20});
  group->animatorDobon = AddPressAnimation(group->buttonDobon);
  group->animatorDobonReturn = AddPressAnimation(group->buttonDobonReturn);
  // Toggles are 90 wide at steps of 100, from -250 to 150. Their top edge is 535 + 25 = 560, just
  // inside the canvas's upper edge at 568.
  group->toggleNavi = MakeToggle(bar, "ToggleNavi", {-250, 535});
  group->toggleShutamp = MakeToggle(bar, "ToggleShutamp", {-150, 535});
  group->toggleAutoPlay = MakeToggle(bar, "ToggleAutoPlay", {-50, 535});
  group->toggleAutoDraw = MakeToggle(bar, "ToggleAutoDraw", {50, 535});
  group->toggleProfile = MakeToggle(bar, "ToggleProfile", {150, 535});
  engine::Button* sort = MakeButton(bar, "ButtonSort", {235, kRow});
  // The button lives under the canvas and the hand under the table, so neither keeps the other
  // alive. With a weak reference, a click after the hand has gone does nothing; a raw pointer
  // would dangle.
  engine::WeakRef<PlayerDeckView> mine(hand);
  sort->onClick.AddListener(sort, [mine] {
    if (PlayerDeckView* h = mine.Get()) h->OnClickSort();
  });
  return group;
}

TimerView* BuildTimer(GameObject& canvas) {
  GameObject& root = Child(canvas, "TimerView", {200, 60}, {0, 300});
  auto* timer = root.AddComponent<TimerView>();
  // Builds the same set of parts twice. In each pass the conditional expressions pick a field, not
  // a value, and assign to it: true fills the normal fields, false the simple ones. Both groups
  // are left switched on.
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
  // The position in this list is the index into buttons. The suit order is the same one that the
  // special effects and the cut-ins use for their second index.
  const char* names[] = {"Spade", "Heart", "Club", "Dia"};
  for (int i = 0; i < 4; ++i)
    view->buttons[static_cast<std::size_t>(i)] =
        MakeButton(root, names[i], {-225.0f + 150.0f * static_cast<float>(i), 0}, {120, 120});
  // The free mark and the time share one place above the buttons, so they would be drawn over each
  // other if both showed.
  view->objFree = &Child(root, "Free", {60, 40}, {0, 110});
  view->objTime = &Child(root, "Time", {100, 40}, {0, 110});
  view->textTime = ui::template_parts::AddText(*view->objTime, "Text", {100, 40}, {});
  view->textDesc = ui::template_parts::AddText(root, "Desc", {400, 40}, {0, -110});
  return view;
}

// A look with one animation on a trigger: it plays once and goes back to rest.
std::shared_ptr<const engine::AnimatorController> OneShotController(const std::string& trigger) {
  // Not kept in a static like the other controllers, because the graph depends on the trigger's
  // name; each call makes a new one.
  auto c = std::make_shared<engine::AnimatorController>();
  // One string names both the trigger and the state it starts, so a caller has a single name to
  // remember. It must not be "Rest", which would give two states the same name.
  c->AddState({"Rest", 1.0, true}).AddState({trigger, 0.5}).AddTrigger(trigger);
  c->AddTransition(
      {.to = trigger, .conditions = {{engine::AnimatorCondition::Mode::kIf, trigger}}});
  // The way back is what lets the trigger play the animation again later; the dobon button's Push
  // has no such return.
  c->AddTransition({.from = trigger, .to = "Rest", .hasExitTime = true});
  return c;
}

// Effects start switched off, and whoever plays one has to activate it first. Raycasts are off
// because an effect often lies over something that can be touched and would otherwise catch the
// tap.
GameObject& Effect(GameObject& parent, std::string name, Vec2 size = {120, 60}, Vec2 at = {}) {
  GameObject& fx = Child(parent, std::move(name), size, at);
  fx.AddComponent<engine::Image>()->SetRaycastTarget(false);
  fx.SetActive(false);
  return fx;
}

// A small card picture of a favourite card, filled from the card table; it does nothing on a
// tap.
ui::Common_Card* SmallCard(GameObject& parent, Vec2 at = {}) {
  GameObject& object = Child(parent, "Card", {50, 70}, at);
  auto* card = object.AddComponent<ui::Common_Card>();
  card->cardSize = ui::Common_Card_Base::CARDSIZE::card_small;
  card->imgCard = Child(object, "imgCard", {50, 70}).AddComponent<engine::Image>();
  card->imgCard.Get()->SetRaycastTarget(false);
  return card;
}

// The ten glow-stick colours, ids 501 to 510.
constexpr std::array<engine::Color, FxCyalume::kColorCount> kCyalumeColors = {{
    {1.0f, 0.2f, 0.2f, 1},
    {1.0f, 0.5f, 0.1f, 1},
    {1.0f, 0.9f, 0.1f, 1},
    {0.4f, 1.0f, 0.2f, 1},
    {0.1f, 0.8f, 1.0f, 1},
    {0.2f, 0.3f, 1.0f, 1},
    {0.7f, 0.3f, 1.0f, 1},
    {1.0f, 0.4f, 0.8f, 1},
    {1.0f, 1.0f, 1.0f, 1},
    {0.6f, 1.0f, 0.9f, 1},
}};

// Builds the panel of one seat for either panel type. The differences are settled with if
// constexpr, so each branch can name fields that the other type does not need to have; a plain if
// would have to compile for both.
template <class Panel>
Panel* BuildPanel(GameObject& parent, int seat, Vec2 at) {
  GameObject& root = Child(parent, "Member" + std::to_string(seat), {200, 120}, at);
  auto* panel = root.AddComponent<Panel>();
  GameObject& normal = Child(root, "BgNormal", {200, 120});
  normal.AddComponent<engine::Image>()->SetRaycastTarget(false);
  panel->bg_normal = &normal;
  // The local player's panel keeps what it shows inside its simple background, which leaves
  // the top fifth of the detailed one out.
  constexpr bool kLocal = std::is_same_v<Panel, MemberInfoViewItem_Player>;
  // The simple background is 100 high and centred at -10, so it spans -60 to 40. With the shift,
  // the name sits at 25 and spans 11 to 39, the face sits at -16 and spans -56 to 24, and the card
  // at -25 spans -60 to 10. Without it the name would reach 55 and stick out.
  constexpr float kDown = kLocal ? 16.0f : 0.0f;
  if constexpr (kLocal) {
    GameObject& simple = Child(root, "BgSimple", {200, 100}, {0, -10});
    simple.AddComponent<engine::Image>()->SetRaycastTarget(false);
    panel->bg_simple = &simple;
    panel->enableSimpleMode = true;
  }
  // The name right of the face, above the card.
  panel->text_name = ui::template_parts::AddText(root, "Name", {112, 28}, {42, 41 - kDown});
  GameObject& icon = Child(root, "NodeIcon", {80, 80}, {-55, -8 - kDown / 2});
  panel->node_icon = &icon;
  panel->icon_face = Child(icon, "Face", {80, 80}).AddComponent<engine::Image>();
  GameObject& card = Child(root, "NodeCard", {50, 70}, {66, kLocal ? -25.0f : -20.0f});
  panel->node_card = &card;
  panel->instance_card = SmallCard(card);
  // The card starts hidden, as does the title below, so an unfilled panel shows no empty frames.
  card.SetActive(false);
  GameObject& title = Child(root, "NodeSyogo", {120, 24}, {30, 12});
  panel->node_syogo = &title;
  title.SetActive(false);
  // 100 high and centred at 110, so the stamp's lower edge at 60 meets the panel's top edge and it
  // does not cover the name.
  GameObject& stamp = Child(root, "NodeShutamp", {100, 100}, {0, 110});
  panel->node_shutamp = &stamp;
  GameObject& balloon = Child(stamp, "Shutamp", {100, 100});
  panel->instance_shutamp = balloon.AddComponent<Shutamp>();
  panel->instance_shutamp->shutampIcon =
      Child(balloon, "Icon", {90, 90}).AddComponent<engine::Image>();
  GameObject& fan = Child(root, "NodeCyalume", {40, 40}, {-80, 60});
  panel->node_cyalume = &fan;
  // The pivots all sit at the fan's centre. A stick is 80 high and placed 40 above its pivot, so
  // its foot is on the pivot and turning the pivot swings the stick around its foot.
  for (int k = 0; k < MemberInfoViewItem::kMaxCyalumes; ++k) {
    GameObject& pivot = Child(fan, "Pivot" + std::to_string(k), {1, 1});
    GameObject& stick = Child(pivot, "Cyalume", {12, 80}, {0, 40});
    auto* fx = stick.AddComponent<FxCyalume>();
    fx->Objects.push_back(stick.AddComponent<engine::Image>());
    fx->colors = kCyalumeColors;
    fx->animator = stick.AddComponent<engine::Animator>();
    fx->animator->SetController(OneShotController("cyalume"));
    panel->fx_cyalumes.push_back(fx);
  }
  panel->instance_fx_pageone = &Effect(root, "FxPageOne", {80, 40}, {60, 50});
  panel->instance_fx_burst = &Effect(root, "FxBurst");
  panel->instance_fx_pass = &Effect(root, "FxPass");
  panel->instance_fx_agari = &Effect(root, "FxAgari");
  if constexpr (std::is_same_v<Panel, MemberInfoViewItem_Other>) {
    // The position in this list is the first index of fx_special and the suit is the second, so
    // [1][2] is "FxDraw3_Club". The loop reads KIND_COUNT names, so a new kind needs a name here
    // as well. The objects are made up front and stay inactive until played.
    static constexpr const char* kinds[] = {"Draw2", "Draw3", "Wild", "Skip", "Reverse"};
    static constexpr const char* suits[] = {"Spade", "Heart", "Club", "Dia"};
    for (int k = 0; k < MemberInfoViewItem_Other::KIND_COUNT; ++k)
      for (int t = 0; t < 4; ++t)
        panel->fx_special[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)] =
            &Effect(root, std::string("Fx") + kinds[k] + "_" + suits[t]);
    panel->fx_dobon = &Effect(root, "FxDobon");
    panel->fx_dobon_return = &Effect(root, "FxDobonReturn");
  } else {
    GameObject& dark = Child(root, "DobonDark", {200, 120});
    panel->ef_dobon_dark = dark.AddComponent<engine::Image>();
    // Active from the start but fully transparent, so darkening the panel is just a matter of
    // raising the alpha. Being the last child, it lies over the rest of the panel.
    panel->ef_dobon_dark->SetColor({0, 0, 0, 0});
    panel->ef_dobon_dark->SetRaycastTarget(false);
  }
  return panel;
}

constexpr engine::Color kTurnGold{1.0f, 0.8f, 0.15f, 1.0f};

MemberInfoView* BuildPanels(GameObject& canvas) {
  GameObject& root = Child(canvas, "MemberInfoView", {640, 1136});
  auto* view = root.AddComponent<MemberInfoView>();
  // The seat in turn: a gold rim around its panel (drawn under the panels) with a tag on the
  // rim's top left corner, where the panel has nothing written.
  GameObject& marker = Child(root, "MovableFxTurn", {220, 140});
  auto* turn = marker.AddComponent<MovableFxTurn>();
  // The local player's panel sits at the bottom left, beside the stamp palette.
  view->members[0] = BuildPanel<MemberInfoViewItem_Player>(root, 0, {-213, -500});
  view->members[1] = BuildPanel<MemberInfoViewItem_Other>(root, 1, {-210, 200});
  view->members[2] = BuildPanel<MemberInfoViewItem_Other>(root, 2, {0, 420});
  view->members[3] = BuildPanel<MemberInfoViewItem_Other>(root, 3, {210, 200});
  for (bool simple : {false, true}) {
    // The simple look wraps the local player's simple background.
    const Vec2 size = simple ? Vec2{216, 112} : Vec2{220, 140};
    // Both looks come from Effect and so start hidden. The simple one is 216 by 112 against a
    // background of 200 by 100, which gives a rim of 8 pixels at the sides and 6 above and below.
    GameObject& look = Effect(marker, simple ? "Simple" : "Normal", size);
    look.GetComponent<engine::Image>()->SetColor(kTurnGold);
    // Half the look's height puts the tag's centre on the rim's top edge, at 70 for the normal
    // look and 56 for the simple one. It runs from -100 to -28, within the left half.
    GameObject& chip = Child(look, "Tag", {72, 26}, {-64, size.y / 2});
    chip.AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.12f, 1});
    chip.GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::Text* tag = ui::template_parts::AddText(chip, "Text", {72, 26}, {});
    tag->SetText("手番");
    tag->SetFontSize(20);
    tag->SetAlignment(engine::TextAnchor::kMiddleCenter);
    tag->SetColor(kTurnGold);
    auto* animator = look.AddComponent<engine::Animator>();
    animator->SetController(OneShotController("in"));
    (simple ? turn->fx_simple : turn->fx_normal) = &look;
    (simple ? turn->anim_simple : turn->anim_normal) = animator;
  }
  view->movableFxTurn = turn;
  return view;
}

}  // namespace

FxView* BuildCutins(GameObject& canvas) {
  GameObject& root = Child(canvas, "FxView", {640, 1136});
  auto* view = root.AddComponent<FxView>();
  // Each cut-in is a hidden object of full canvas size with a picture of the member inside. The
  // lambda refers to the local root, so it must not outlive this function.
  auto item = [&root](std::string name) {
    GameObject& object = Effect(root, std::move(name), {640, 1136});
    auto* cutin = object.AddComponent<FxCutinItem>();
    cutin->spriteMember = Child(object, "Member", {640, 900}).AddComponent<engine::Image>();
    return cutin;
  };
  view->cutinBurst = item("CutinBurst");
  view->cutinDobon = item("CutinDobon");
  view->cutinDobonReturn = item("CutinDobonReturn");
  // The same kinds and suits in the same order as in BuildPanel, so cutinSuit[k][t] and a panel's
  // fx_special[k][t] stand for the same card. A change to one list has to be made in the other.
  static constexpr const char* kinds[] = {"Draw2", "Draw3", "Wild", "Skip", "Reverse"};
  static constexpr const char* suits[] = {"Spade", "Heart", "Club", "Dia"};
  for (int k = 0; k < FxView::SUIT_KIND_COUNT; ++k)
    for (int t = 0; t < 4; ++t)
      view->cutinSuit[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)] =
          item(std::string("Cutin") + kinds[k] + "_" + suits[t]);
  return view;
}

namespace {

std::shared_ptr<const engine::AnimatorController> CyalumeItemController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState({"Idle", 1.0, true})
        .AddState({"fx_cyalume_on", 0.4})
        .AddState({"fx_cyalume_off", 0.4})
        .AddBool("Used")
        .AddBool("Active");
    // No transition in this graph leads into the on and off states, so they have to be entered by
    // name from code. When either has played, it falls back to Idle by itself.
    c->AddTransition({.from = "fx_cyalume_on", .to = "Idle", .hasExitTime = true});
    c->AddTransition({.from = "fx_cyalume_off", .to = "Idle", .hasExitTime = true});
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return controller;
}

ShutampSelect* BuildPalette(GameObject& canvas) {
  // At four fifths of its size, right of the local player's panel.
  GameObject& root = Child(canvas, "ShutampSelect", {600, 110}, {85, -505});
  // The scale applies to the children's places as well. The first stamp's left edge is at 85 + 0.8
  // * (-200 - 40) = -107, just clear of the local panel, which ends at -113. The mode button's
  // right edge is at 85 + 0.8 * (260 + 30) = 317, inside the canvas edge at 320.
  root.GetTransform().SetLocalScale({0.8f, 0.8f, 1});
  auto* palette = root.AddComponent<ShutampSelect>();
  for (int i = 0; i < 5; ++i) {
    // Places are -200, -110, -20, 70 and 160: items 80 wide with 10 pixels between them.
    const Vec2 at{-200.0f + 90.0f * static_cast<float>(i), 0};
    GameObject& stamp = Child(root, "Shutamp" + std::to_string(i), {80, 80}, at);
    auto* item = stamp.AddComponent<ShutampSelectItem>();
    item->bg = stamp.AddComponent<engine::Image>();
    item->button = stamp.AddComponent<engine::Button>();
    item->shutamp = Child(stamp, "Icon", {70, 70}).AddComponent<engine::Image>();
    item->shutamp->SetRaycastTarget(false);
    item->rootAnimator = stamp.AddComponent<engine::Animator>();
    item->rootAnimator->SetController(OneShotController("out"));
    // The handler calls the item through a weak reference, so a tap that comes after the item has
    // gone is dropped.
    engine::WeakRef<ShutampSelectItem> self(item);
    item->button->onClick.AddListener(item->button, [self] {
      if (ShutampSelectItem* live = self.Get()) live->OnTap();
    });
    palette->ShutampSelectItems.push_back(item);

    // A glow stick lies in the same place as the stamp of the same index, and both lists are
    // filled in step, so entry i of either list means the same slot.
    GameObject& stick = Child(root, "Cyalume" + std::to_string(i), {80, 100}, at);
    auto* glow = stick.AddComponent<CyalumeSelectItem>();
    glow->cyalume_bg = stick.AddComponent<engine::Image>();
    glow->cyalume = Child(stick, "Cyalume", {30, 90}).AddComponent<engine::Image>();
    glow->cyalume_ef = Child(stick, "Glow", {60, 100}).AddComponent<engine::Image>();
    glow->dark = Child(stick, "Dark", {80, 100}).AddComponent<engine::Image>();
    glow->dark->SetColor({0, 0, 0, 0});
    // The pictures on top let touches through to the stick's own background image, on the object
    // that also carries the touch input.
    for (engine::Image* image : {glow->cyalume, glow->cyalume_ef, glow->dark})
      image->SetRaycastTarget(false);
    glow->text_count = ui::template_parts::AddText(stick, "Count", {80, 24}, {0, -40});
    glow->touchInput = stick.AddComponent<ui::TouchInput>();
    glow->rootAnimator = stick.AddComponent<engine::Animator>();
    glow->rootAnimator->SetController(OneShotController("out"));
    // The second animator gets an object of its own because the stick already carries
    // rootAnimator; the two can then play independently.
    GameObject& look = Child(stick, "Main", {80, 100});
    glow->mainAnimator = look.AddComponent<engine::Animator>();
    glow->mainAnimator->SetController(CyalumeItemController());
    palette->CyalumeSelectItems.push_back(glow);
  }
  engine::Button* mode = MakeButton(root, "ButtonMode", {260, 0}, {60, 60});
  engine::WeakRef<ShutampSelect> self(palette);
  mode->onClick.AddListener(mode, [self] {
    if (ShutampSelect* live = self.Get()) live->OnButtonMode();
  });
  palette->buttonMode = mode;
  // Centred left of the mode button on purpose. At 212 the hint's right edge is at 85 + 0.8 * (212
  // + 75), about 315; centred over the button at 260, it would reach 353 and leave the 320 wide
  // half of the canvas.
  palette->helpSyalume1 = &Effect(root, "HelpCyalume1", {150, 50}, {212, 94});
  palette->helpSyalume2 = &Effect(root, "HelpCyalume2", {160, 50}, {0, 90});
  // Hints of our own words: where the glow sticks are, and what to do with one.
  for (auto [hint, words] : {std::pair{palette->helpSyalume1, "ペンライトに切替"},
                             std::pair{palette->helpSyalume2, "振って応援"}}) {
    engine::Text* text = ui::template_parts::AddText(*hint, "Text", {140, 44}, {});
    text->SetText(words);
    text->SetFontSize(18);
    text->SetAlignment(engine::TextAnchor::kMiddleCenter);
  }
  return palette;
}

NavigationView* BuildNavigator(GameObject& canvas) {
  // Left of the top seat's panel, its words clear of it.
  GameObject& root = Child(canvas, "NavigationView", {240, 200}, {-200, 380});
  auto* navi = root.AddComponent<NavigationView>();
  navi->image_guide = Child(root, "Guide", {160, 160}, {-40, 0}).AddComponent<engine::Image>();
  navi->image_guide->SetRaycastTarget(false);
  // On the canvas the window spans -317 to -105, between the screen's left edge at -320 and the
  // top seat's panel, which begins at -100. Widening it by more than a few pixels breaks one of
  // the two. It is made after the guide's picture and so covers the upper part of it.
  GameObject& serif = Child(root, "SerifWindow", {212, 80}, {-11, 60});
  navi->serifWindow = &serif;
  // A light balloon: the guide's words are written in dark colours.
  auto* balloon = serif.AddComponent<engine::Image>();
  balloon->SetColor({0.96f, 0.96f, 0.93f, 1});
  balloon->SetRaycastTarget(false);
  navi->text_guide = ui::template_parts::AddText(serif, "Text", {204, 70}, {});
  navi->text_guide->SetColor({0.2f, 0.2f, 0.2f, 1});
  navi->text_guide->SetFontSize(15);
  navi->text_guide->SetAlignment(engine::TextAnchor::kMiddleCenter);
  return navi;
}

// Seats by screen seat: the local player at the bottom, then left, top, right.
constexpr std::array<Vec2, 4> kSeatPlaces = {{{0, -300}, {-200, 0}, {0, 300}, {200, 0}}};

// Registered under IntroductionView::kTemplate. Plates are stored by screen seat, so members[i]
// lies at kSeatPlaces[i].
bool BuildIntroduction(GameObject& root) {
  Child(root, "Root", {640, 1136});
  auto* view = root.AddComponent<IntroductionView>();
  for (int i = 0; i < 4; ++i) {
    GameObject& plate = Child(root, "Member" + std::to_string(i), {260, 140},
                              kSeatPlaces[static_cast<std::size_t>(i)]);
    auto* item = plate.AddComponent<IntroductionViewItem>();
    GameObject& icon = Child(plate, "NodeIcon", {90, 90}, {-80, 10});
    item->node_icon = &icon;
    item->icon_face = Child(icon, "Face", {90, 90}).AddComponent<engine::Image>();
    item->text_name = ui::template_parts::AddText(plate, "Name", {150, 30}, {40, 50});
    item->instanceCard = SmallCard(plate, {100, 0});
    // The card, the title, the crown and the goods start hidden, so a plate shows none of them
    // until it has been given something to show.
    item->instanceCard->Owner().SetActive(false);
    GameObject& title = Child(plate, "NodeSyougou", {150, 24}, {40, 20});
    item->nodeSyougou = &title;
    title.SetActive(false);
    // The silver, gold and flash numbers lie on exactly the same spot, so changing from one to
    // another does not make the figure jump.
    item->number_ichioshi_silver =
        Child(plate, "NumberSilver", {150, 40}, {40, -20}).AddComponent<ui::ImageNumber>();
    item->number_ichioshi_gold =
        Child(plate, "NumberGold", {150, 40}, {40, -20}).AddComponent<ui::ImageNumber>();
    item->number_ichioshi_flash =
        Child(plate, "NumberFlash", {150, 40}, {40, -20}).AddComponent<ui::ImageNumber_fx>();
    item->icon_crown = &Effect(plate, "Crown", {40, 40}, {-110, 50});
    GameObject& goods = Child(plate, "NodeGoods", {150, 30}, {40, -55});
    item->nodeGoods = &goods;
    // Three pictures, 30 wide, at -40, 0 and 40 inside the goods node. The push order is the order
    // from left to right.
    for (int k = 0; k < 3; ++k)
      item->iconGoods.push_back(
          Effect(goods, "Goods" + std::to_string(k), {30, 30}, {-40.0f + 40.0f * k, 0})
              .GetComponent<engine::Image>());
    item->se_issuiryoku = content::BuiltinSound("se_issuiryoku");
    item->se_crown = content::BuiltinSound("se_crown");
    item->animator = plate.AddComponent<engine::Animator>();
    item->animator->SetController(OneShotController("out"));
    view->members[static_cast<std::size_t>(i)] = item;
  }
  return true;
}

bool BuildCastEntrance(GameObject& root) {
  auto* fx = root.AddComponent<FxIntroHonnin>();
  // The four member pictures have the same size and centre so that they line up exactly; the order
  // they are made in is the order they are drawn in.
  fx->member = Child(root, "Member", {640, 900}).AddComponent<engine::Image>();
  fx->member_sh = Child(root, "MemberShadow", {640, 900}).AddComponent<engine::Image>();
  fx->member_ef1 = Child(root, "MemberGlow1", {640, 900}).AddComponent<engine::Image>();
  fx->member_ef2 = Child(root, "MemberGlow2", {640, 900}).AddComponent<engine::Image>();
  fx->member_name = Child(root, "MemberName", {400, 120}, {0, -350}).AddComponent<engine::Image>();
  fx->team = Child(root, "Team", {300, 80}, {0, -450}).AddComponent<engine::Image>();
  fx->emblem_team = Child(root, "Emblem", {100, 100}, {-200, -450}).AddComponent<engine::Image>();
  fx->spr_team = TeamSpriteNames("ingame/team_");
  fx->spr_emblem_team = TeamSpriteNames("ingame/emblem_team_");
  return true;
}

bool BuildGameStart(GameObject& root) {
  auto* view = root.AddComponent<GameStartView>();
  view->se_stop = content::BuiltinSound("se_stop");
  GameObject& arrow = Child(root, "Arrow", {60, 200});
  arrow.AddComponent<engine::Image>();
  view->arrow = &arrow;
  // Members are stored by screen seat but plates half a turn away: plate 0 lies at the top, 1 at
  // the right, 2 at the bottom and 3 at the left. Adding 2 twice comes back to the start modulo 4,
  // so the same formula turns a seat into a plate and a plate into a seat.
  for (int i = 0; i < 4; ++i) {
    const auto seat = static_cast<std::size_t>(i);
    GameObject& plate = Child(root, "Member" + std::to_string(i), {260, 100}, kSeatPlaces[seat]);
    auto* member = plate.AddComponent<GameStartViewMember>();
    GameObject& icon = Child(plate, "NodeIcon", {70, 70}, {-90, 0});
    member->node_icon = &icon;
    member->icon_face = Child(icon, "Face", {70, 70}).AddComponent<engine::Image>();
    member->icon_face->Owner().SetActive(false);
    member->text_name = ui::template_parts::AddText(plate, "Name", {150, 30}, {20, 25});
    member->instance_card = SmallCard(plate, {100, 0});
    member->instance_card->Owner().SetActive(false);
    GameObject& title = Child(plate, "NodeSyougou", {150, 24}, {20, -10});
    member->node_syogo = &title;
    title.SetActive(false);
    view->members[seat] = member;
    // The plate lit when the arrow stops for screen seat k is plate (k + 2) mod 4: it lies at
    // that seat.
    view->plate[seat] = &Effect(root, "Plate" + std::to_string(i), {240, 60},
                                kSeatPlaces[static_cast<std::size_t>((i + 2) % 4)]);
  }
  return true;
}

}  // namespace

// Registering ties a name to a builder and builds nothing yet. BuildGameScene gives the controller
// two of these names, so they must be registered before it opens those views.
void RegisterIntroductionTemplates() {
  engine::TemplateRegistry::Register(IntroductionView::kTemplate, BuildIntroduction);
  engine::TemplateRegistry::Register(FxIntroHonnin::kTemplate, BuildCastEntrance);
  engine::TemplateRegistry::Register(GameStartView::kTemplate, BuildGameStart);
}

void RegisterMatchSceneTemplates() {
  engine::TemplateRegistry::Register(DeckView::kCardTemplate, BuildTrumpCard);
  RegisterIntroductionTemplates();
  RegisterResultTemplates();
}

// The clip source lives only as long as this call, so SetUpMatchSounds must have finished with it
// when it returns. The returned component belongs to its object in the engine, so the caller must
// not delete it.
content::IngameSound* BuildMatchSounds(engine::Engine& engine) {
  auto* sound = engine.CreateObject("IngameSound")->AddComponent<content::IngameSound>();
  content::BuiltinAudioClipSource clips;
  content::SetUpMatchSounds(*sound, clips);
  return sound;
}

// The table comes first because the action bar needs the local hand. Among the canvas children the
// order of creation is also the order of drawing, so moving a call changes what covers what.
void BuildGameScene(engine::Engine& engine) {
  DeckView* table = BuildCardTable(engine);

  GameObject& canvas = *engine.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::RectTransform::Of(canvas);
  // The cast is unchecked and relies on BuildCardTable having put a PlayerDeckView in seat 0.
  auto* hand = static_cast<PlayerDeckView*>(table->views[0]);
  UIGroup* bar = BuildActionBar(canvas, hand);
  TimerView* timer = BuildTimer(canvas);
  Choice8View* choice8 = BuildChoice8(canvas);
  // Left of the field, the side of the table the draw pile leaves free.
  GameObject& nextSuit = Child(canvas, "NextSuitView", {80, 80}, {-200, -20});
  auto* nextSuitView = nextSuit.AddComponent<NextSuitView>();
  nextSuitView->iconSuit = Child(nextSuit, "Icon", {80, 80}).AddComponent<engine::Image>();
  nextSuitView->txtSuit = ui::template_parts::AddText(nextSuit, "Name", {160, 30}, {0, -58});
  nextSuitView->txtSuit->SetFontSize(20);
  nextSuitView->txtSuit->SetAlignment(engine::TextAnchor::kMiddleCenter);
  MemberInfoView* panels = BuildPanels(canvas);
  NavigationView* navi = BuildNavigator(canvas);
  // Made after the panels and the navigator, so a cut-in covers them, but before the palette,
  // which stays on top.
  FxView* cutins = BuildCutins(canvas);
  ShutampSelect* palette = BuildPalette(canvas);
  GameObject& waiting = Child(canvas, "WaitingView", {640, 1136});
  GameObject& popupNode = Child(canvas, "PopupNode", {640, 1136});
  GameObject& bonusTime = Child(canvas, "BonusTime", {120, 40}, {220, 470});
  // The two rule marks share one place; they stand for opposite states and would overlap if both
  // showed.
  GameObject& reverseOn = Child(canvas, "RuleReverseOn", {60, 60}, {-260, 200});
  GameObject& reverseOff = Child(canvas, "RuleReverseOff", {60, 60}, {-260, 200});

  BuildMatchSounds(engine);
  engine.CreateObject("IngameAssets")->AddComponent<content::IngameAssets>();

  // These three are asked for by literal name and are not among the templates registered by
  // RegisterMatchSceneTemplates, so they have to be in the registry by the time this scene is
  // built. Created under the canvas after the other views, they are drawn above them.
  engine::TemplateRegistry::Instantiate("MenuPopup", &canvas);
  engine::TemplateRegistry::Instantiate("Indicator", &canvas);
  engine::TemplateRegistry::Instantiate("SceneChanger", &canvas);

  // Last, so that every part above has woken when the controller sets the screen up.
  auto* scene = engine.CreateObject("DobonScene")->AddComponent<DobonScene>();
  // The fields are filled after AddComponent has returned, so code that runs inside that call
  // finds them still unset. The controller can use them once this function is through.
  scene->deckView = table;
  scene->navigationView = navi;
  scene->timerView = timer;
  scene->uiGroup = bar;
  scene->choice8View = choice8;
  scene->nextSuitView = nextSuitView;
  scene->memberInfoView = panels;
  scene->fxView = cutins;
  scene->shutampSelect = palette;
  // Just the names are passed on: the introduction and the game start view do not exist yet and
  // are made from their templates when needed.
  scene->introductionTemplate = IntroductionView::kTemplate;
  scene->gameStartTemplate = GameStartView::kTemplate;
  scene->waitingView = &waiting;
  scene->popup_node = &popupNode;
  scene->bonusTime = &bonusTime;
  scene->rule_reverse_on = &reverseOn;
  scene->rule_reverse_off = &reverseOff;
  // No parent is given, unlike for the popups above, so the tap effect does not become a child of
  // this canvas.
  engine::TemplateRegistry::Instantiate(ui::kTapEffectTemplate);
}

// Call it once the engine exists and before the "game" scene is loaded. It only fills registries;
// the objects are made when the engine runs BuildGameScene for that name.
void RegisterMatchScene(engine::Engine& engine) {
  RegisterMatchSceneTemplates();
  RegisterOchimodoriView();
  engine.Scenes().Register("game", BuildGameScene);
}

}  // namespace dobon::match_scene
