// One frame of the match scene in the middle of a single-play match, on the virtual clock: the
// table of 52 cards with four hands and a field, the action bar, timers and navigator, the
// local player thinking over an open card choice (the pointer idle, or held on a card so the
// table's ray picking runs each frame). The baseline is a bare engine frame over as many
// objects with no per-frame work. The counter shows the heap allocations per frame.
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

void BM_MatchSceneFrame(benchmark::State& state) {
  Engine engine;
  dobon::ui::RegisterUiTemplates();
  dobon::shell::RegisterShellTemplates();
  dobon::shell::RegisterShellScenes(engine);
  match_scene::RegisterMatchScene(engine);
  engine.CreateObject("Main")->AddComponent<dobon::shell::Main>();
  match_scene::DobonScene::NextSeed() = 3;
  match::Game& game = match::Game::Instance();
  for (uint64_t seed = 1;; ++seed) {
    game.InitSinglePlay(Deal(seed));
    engine.Scenes().Load("game");
    match_scene::DobonScene* scene = nullptr;
    if (!ReachMidMatch(engine, scene)) continue;
    auto* hand = static_cast<match_scene::PlayerDeckView*>(scene->deckView->views[0]);
    if (state.range(0) == 1 && !hand->deck.empty()) {
      const auto p = hand->camera->WorldToScreenPoint(hand->deck[0]->GetTransform().Position());
      engine.Events().QueuePointerDown(0, {p.x, p.y});
      engine.Step(kFrame);
    }
    std::size_t objects = 0;
    for (GameObject* root : engine.RootObjects()) objects += CountObjects(*root);
    state.counters["objects"] = static_cast<double>(objects);
    const std::uint64_t before = dobon::bench::Allocations();
    for (auto _ : state) engine.Step(kFrame);
    dobon::bench::ReportAllocations(state, before, "allocs_per_frame");
    state.counters["still_choosing"] = scene->isDuringSelectHand ? 1 : 0;
    break;
  }
  match_scene::DobonScene::NextSeed().reset();
  game.Clear();
}
BENCHMARK(BM_MatchSceneFrame)
    ->ArgName("pointer_held")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The floor: an engine frame over as many objects as the match scene holds, with components
// that do nothing per frame.
class Plain : public dobon::engine::Component {};

void BM_BareEngineFrame(benchmark::State& state) {
  Engine engine;
  GameObject* root = engine.CreateObject("Root");
  for (int i = 0; i < state.range(0); ++i)
    engine.CreateObject("Object", root)->AddComponent<Plain>();
  for (int i = 0; i < 3; ++i) engine.Step(kFrame);
  const std::uint64_t before = dobon::bench::Allocations();
  for (auto _ : state) engine.Step(kFrame);
  dobon::bench::ReportAllocations(state, before, "allocs_per_frame");
}
BENCHMARK(BM_BareEngineFrame)->ArgName("objects")->Arg(170)->Unit(benchmark::kMicrosecond);

}  // namespace
