// One engine frame over a scene of N objects, each with two components that have no per-frame
// work, idle, with one running routine or tween per object, or with one component per object
// whose Update does next to nothing; and the same idle scene with one change to its tree per
// frame. The counter shows the heap allocations made per frame in steady state, after a
// thousand frames.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tweener.h"

namespace {

using dobon::engine::Component;
using dobon::engine::Engine;
using dobon::engine::GameObject;
using dobon::engine::NextFrame;
using dobon::engine::Routine;

// Components that only hold state, as most of a screen's do.
class Label : public Component {};
class Badge : public Component {};

// Wakes every frame for as long as it lives.
class Ticker : public Component {
 public:
  int ticks = 0;
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }

 protected:
  void Start() override { StartCoroutine(Tick()); }
};

// Counts its frames: an Update the frame must call.
class Counter : public Component {
 public:
  int frames = 0;

 protected:
  void Update() override { ++frames; }
};

enum class Work { kIdle, kRoutine, kTween, kUpdate };

void BuildScene(Engine& engine, int objects, Work work) {
  // Ten roots of equal size, a list's rows under each.
  constexpr int kRoots = 10;
  for (int r = 0; r < kRoots; ++r) {
    GameObject* root = engine.CreateObject("Root" + std::to_string(r));
    for (int i = 0; i < objects / kRoots; ++i) {
      GameObject* row = engine.CreateObject("Row" + std::to_string(i), root);
      row->AddComponent<Label>();
      row->AddComponent<Badge>();
      if (work == Work::kRoutine) row->AddComponent<Ticker>();
      if (work == Work::kUpdate) row->AddComponent<Counter>();
      if (work == Work::kTween) {
        dobon::engine::Tweener::Of(*row)->MoveTo({100.0f, 0.0f, 0.0f}, 1e9);
      }
    }
  }
}

constexpr int kWarmUpFrames = 1000;

void BM_EngineFrame(benchmark::State& state) {
  Engine engine;
  BuildScene(engine, static_cast<int>(state.range(0)), static_cast<Work>(state.range(1)));
  // Starts everything and lets the first frames' work settle.
  for (int i = 0; i < kWarmUpFrames; ++i) engine.Step(1.0 / 60.0);
  const std::uint64_t before = dobon::bench::Allocations();
  for (auto _ : state) engine.Step(1.0 / 60.0);
  dobon::bench::ReportAllocations(state, before, "allocs_per_frame");
}
BENCHMARK(BM_EngineFrame)
    ->ArgNames({"objects", "work"})
    ->ArgsProduct({{1000, 10000},
                   {static_cast<int>(Work::kIdle), static_cast<int>(Work::kRoutine),
                    static_cast<int>(Work::kTween), static_cast<int>(Work::kUpdate)}})
    ->Unit(benchmark::kMicrosecond);

enum class Change { kActivate, kEnable, kCreateDestroy };

// One change per frame in the middle of the idle scene: a row switched off and on, one of its
// components disabled and enabled, or a row made (with its two components) and the one made
// the frame before destroyed.
void BM_StructuralChange(benchmark::State& state) {
  Engine engine;
  const int objects = static_cast<int>(state.range(0));
  BuildScene(engine, objects, Work::kIdle);
  GameObject* root = engine.RootObjects()[5];
  GameObject* row = root->Child(root->ChildCount() / 2);
  Label* label = row->GetComponent<Label>();
  GameObject* made = nullptr;
  const auto change = static_cast<Change>(state.range(1));
  auto frame = [&] {
    switch (change) {
      case Change::kActivate:
        row->SetActive(!row->ActiveSelf());
        break;
      case Change::kEnable:
        label->SetEnabled(!label->Enabled());
        break;
      case Change::kCreateDestroy:
        dobon::engine::Destroy(made);
        made = engine.CreateObject("Made", root);
        made->AddComponent<Label>();
        made->AddComponent<Badge>();
        break;
    }
    engine.Step(1.0 / 60.0);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  const std::uint64_t before = dobon::bench::Allocations();
  for (auto _ : state) frame();
  dobon::bench::ReportAllocations(state, before, "allocs_per_frame");
}
BENCHMARK(BM_StructuralChange)
    ->ArgNames({"objects", "change"})
    ->ArgsProduct({{10000, 100000},
                   {static_cast<int>(Change::kActivate), static_cast<int>(Change::kEnable),
                    static_cast<int>(Change::kCreateDestroy)}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
