// One frame of the match scene in the middle of a single-play match, on the virtual clock: the
// table of 52 cards with four hands and a field, the action bar, timers and navigator, the
// local player thinking over an open card choice (the pointer idle, or held on a card so the
// table's ray picking runs each frame). The baseline is a bare engine frame over the same tree:
// as many objects in the same places, active or not alike, as many components on each, and as
// many of them taking part in Update and LateUpdate, doing nothing. The counter shows the heap
// allocations per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_counter.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "match/dobon_logic.h"
#include "match/game.h"
#include "match/random_source.h"
#include "match/single_game_start.h"
#include "match_scene/deck_view.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/match_scene_builder.h"
#include "match_scene/player_deck_view.h"
#include "match_scene/trump_card.h"
#include "shell/main.h"
#include "shell/shell_scenes.h"
#include "ui/ui_templates.h"

namespace {

using dobon::engine::Engine;
using dobon::engine::GameObject;
namespace match = dobon::match;
namespace match_scene = dobon::match_scene;

constexpr double kFrame = 1.0 / 60.0;
// The allocation counters are taken in steady state, after this many frames.
constexpr int kWarmUpFrames = 1000;

match::SingleGameStart Deal(uint64_t seed) {
  std::vector<int32_t> cards;
  for (int suit = 1; suit <= 4; ++suit)
    for (int n = 1; n <= 13; ++n) cards.push_back(suit * 100 + n);
  match::RandomSource random(seed);
  match::DobonLogic::Shuffle(cards, random);
  auto join = [&](int from, int to) {
    std::string text;
    for (int i = from; i < to; ++i) text += (i > from ? "|" : "") + std::to_string(cards[i]);
    return text;
  };
  match::SingleGameStart start;
  for (int s = 0; s < 4; ++s) {
    match::SingleGameStart::MemberInfo member;
    member.playerId = s == 0 ? 0 : 10 + s;
    member.deck = join(s * 5, s * 5 + 5);
    start.memberInfoList.push_back(member);
  }
  start.yamaCardIds = join(20, 52);
  return start;
}

std::size_t CountObjects(const GameObject& o) {
  std::size_t n = 1;
  for (GameObject* c : o.Children()) n += CountObjects(*c);
  return n;
}

// Runs the match with auto-play until some cards have been played and the local player's
// card choice stands open again; false when the match ended first.
bool ReachMidMatch(Engine& engine, match_scene::DobonScene*& scene) {
  match::Game& game = match::Game::Instance();
  game.autoPlayActive = true;
  for (int i = 0; i < 60 * 600; ++i) {
    engine.Step(kFrame);
    scene = match_scene::DobonScene::Instance();
    if (!scene || scene->matchEnded()) return false;
    if (game.fieldHistoryList.size() >= 8) game.autoPlayActive = false;
    if (!game.autoPlayActive && scene->isDuringSelectHand && !scene->pauseEvent &&
        !scene->deckView->isBusy)
      break;
  }
  // Let the hand settle on its slots.
  for (int i = 0; i < 60; ++i) engine.Step(kFrame);
  return scene && scene->isDuringSelectHand;
}

// The match scene, mid-match, with the local player's card choice open; the pointer held on a
// card when `pointerHeld`. Null when no seed reached such a moment.
match_scene::DobonScene* OpenMatchScene(Engine& engine, bool pointerHeld) {
  dobon::ui::RegisterUiTemplates();
  dobon::shell::RegisterShellTemplates();
  dobon::shell::RegisterShellScenes(engine);
  match_scene::RegisterMatchScene(engine);
  engine.CreateObject("Main")->AddComponent<dobon::shell::Main>();
  match_scene::DobonScene::NextSeed() = 3;
  match::Game& game = match::Game::Instance();
  for (uint64_t seed = 1; seed < 100; ++seed) {
    game.InitSinglePlay(Deal(seed));
    engine.Scenes().Load("game");
    match_scene::DobonScene* scene = nullptr;
    if (!ReachMidMatch(engine, scene)) continue;
    auto* hand = static_cast<match_scene::PlayerDeckView*>(scene->deckView->views[0]);
    if (pointerHeld && !hand->deck.empty()) {
      const auto p = hand->camera->WorldToScreenPoint(hand->deck[0]->GetTransform().Position());
      engine.Events().QueuePointerDown(0, {p.x, p.y});
      engine.Step(kFrame);
    }
    return scene;
  }
  return nullptr;
}

void CloseMatchScene() {
  match_scene::DobonScene::NextSeed().reset();
  match::Game::Instance().Clear();
}

void BM_MatchSceneFrame(benchmark::State& state) {
  Engine engine;
  match_scene::DobonScene* scene = OpenMatchScene(engine, state.range(0) == 1);
  if (scene == nullptr) {
    state.SkipWithError("no seed reached an open card choice");
    CloseMatchScene();
    return;
  }
  std::size_t objects = 0;
  for (GameObject* root : engine.RootObjects()) objects += CountObjects(*root);
  state.counters["objects"] = static_cast<double>(objects);
  for (int i = 0; i < kWarmUpFrames; ++i) engine.Step(kFrame);
  const std::uint64_t before = dobon::bench::Allocations();
  for (auto _ : state) engine.Step(kFrame);
  dobon::bench::ReportAllocations(state, before, "allocs_per_frame");
  state.counters["still_choosing"] = scene->isDuringSelectHand ? 1 : 0;
  CloseMatchScene();
}
BENCHMARK(BM_MatchSceneFrame)
    ->ArgName("pointer_held")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The floor: an engine frame over the match scene's tree with components that do nothing.
class Plain : public dobon::engine::Component {};
class Updates : public dobon::engine::Component {
 protected:
  void Update() override {}
};
class LateUpdates : public dobon::engine::Component {
 protected:
  void LateUpdate() override {}
};

// The shape of a tree: each object's parent (by its number in hierarchy order, -1 for a root),
// active flag and component count; and how many components take part in each phase.
struct TreeShape {
  struct Node {
    int parent = -1;
    bool active = true;
    std::size_t components = 0;
  };
  std::vector<Node> nodes;
  std::size_t updating = 0;
  std::size_t lateUpdating = 0;
};

void Capture(const GameObject& o, int parent, TreeShape& shape) {
  const int self = static_cast<int>(shape.nodes.size());
  shape.nodes.push_back(
      {parent, o.ActiveSelf(), o.GetComponents<dobon::engine::Component>().size()});
  for (GameObject* c : o.Children()) Capture(*c, self, shape);
}

// The match scene's tree as the pointer-held case has it, taken once.
const TreeShape& MatchSceneShape() {
  static const TreeShape shape = [] {
    TreeShape out;
    Engine engine;
    if (OpenMatchScene(engine, true) != nullptr) {
      for (GameObject* root : engine.RootObjects()) Capture(*root, -1, out);
      out.updating = engine.UpdatingCount();
      out.lateUpdating = engine.LateUpdatingCount();
    }
    CloseMatchScene();
    return out;
  }();
  return shape;
}

// The same tree of plain components; the first shown objects in hierarchy order carry the ones
// that take part in Update and LateUpdate, in place of as many plain ones.
void BM_BareEngineFrame(benchmark::State& state) {
  const TreeShape& shape = MatchSceneShape();
  Engine engine;
  std::vector<GameObject*> made;
  std::vector<bool> shown;  // active in the hierarchy
  std::size_t updating = shape.updating;
  std::size_t lateUpdating = shape.lateUpdating;
  for (const TreeShape::Node& node : shape.nodes) {
    const auto parent = static_cast<std::size_t>(node.parent);
    GameObject* o = engine.CreateObject("Object", node.parent < 0 ? nullptr : made[parent]);
    shown.push_back(node.active && (node.parent < 0 || shown[parent]));
    for (std::size_t k = 0; k < node.components; ++k) {
      if (!shown.back()) {
        o->AddComponent<Plain>();
      } else if (updating > 0) {
        o->AddComponent<Updates>();
        --updating;
      } else if (lateUpdating > 0) {
        o->AddComponent<LateUpdates>();
        --lateUpdating;
      } else {
        o->AddComponent<Plain>();
      }
    }
    made.push_back(o);
  }
  for (std::size_t i = 0; i < made.size(); ++i) made[i]->SetActive(shape.nodes[i].active);
  state.counters["objects"] = static_cast<double>(made.size());
  state.counters["updating"] = static_cast<double>(engine.UpdatingCount());
  state.counters["late_updating"] = static_cast<double>(engine.LateUpdatingCount());
  for (int i = 0; i < kWarmUpFrames; ++i) engine.Step(kFrame);
  const std::uint64_t before = dobon::bench::Allocations();
  for (auto _ : state) engine.Step(kFrame);
  dobon::bench::ReportAllocations(state, before, "allocs_per_frame");
}
BENCHMARK(BM_BareEngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
