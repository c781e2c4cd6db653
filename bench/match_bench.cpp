// Full single-play matches per second: the server alone, and with the controller applying
// every notice and the computer seats answering its events. The allocation counters are taken
// in steady state, after a thousand matches.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "match/auto_match.h"
#include "match/dobon_logic.h"
#include "match/game.h"

namespace {

using dobon::match::AutoMatch;

using dobon::bench::Allocations;

void ReportAllocations(benchmark::State& state, uint64_t before) {
  dobon::bench::ReportAllocations(state, before, "allocs_per_match");
}
using dobon::match::Game;

constexpr int kWarmUpMatches = 1000;

void BM_LocalServerMatch(benchmark::State& state) {
  Game game;
  dobon::match::LocalServer server(1);
  dobon::match::RandomSource random(2);
  for (int i = 0; i < kWarmUpMatches; ++i) {
    game.Clear();
    AutoMatch::PlayServerOnly(game, server, random);
  }
  const uint64_t before = Allocations();
  for (auto _ : state) {
    game.Clear();
    benchmark::DoNotOptimize(AutoMatch::PlayServerOnly(game, server, random));
  }
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LocalServerMatch);

void BM_MatchWithController(benchmark::State& state) {
  Game game;
  uint64_t seed = 1;
  // One player for every match, as the simulator plays them: its storage carries over.
  AutoMatch match(game, seed);
  for (int i = 0; i < kWarmUpMatches; ++i) {
    game.Clear();
    match.Reseed(seed++);
    match.Run();
  }
  const uint64_t before = Allocations();
  for (auto _ : state) {
    game.Clear();
    match.Reseed(seed++);
    benchmark::DoNotOptimize(match.Run());
  }
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatchWithController);

void BM_CheckValidCard(benchmark::State& state) {
  const dobon::match::FieldView field{207, 2, 7, false, false};
  int32_t legal = 0;
  for (auto _ : state) {
    for (int32_t suit = 1; suit <= 4; ++suit) {
      for (int32_t n = 1; n <= 13; ++n) {
        legal += dobon::match::DobonLogic::CheckValidCard(field, suit * 100 + n);
      }
    }
    benchmark::DoNotOptimize(legal);
  }
  state.SetItemsProcessed(state.iterations() * 52);
}
BENCHMARK(BM_CheckValidCard);

}  // namespace
