// Full single-play matches per second: the server alone, and with the controller applying
// every notice and the computer seats answering its events.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "match/auto_match.h"
#include "match/dobon_logic.h"
#include "match/game.h"

namespace {
// Heap allocations made by this program, so the benchmarks can show what a match allocates.
std::atomic<uint64_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using dobon::match::AutoMatch;

void ReportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs_per_match"] = benchmark::Counter(
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
}
using dobon::match::Game;

void BM_LocalServerMatch(benchmark::State& state) {
  Game game;
  dobon::match::LocalServer server(1);
  dobon::match::RandomSource random(2);
  const uint64_t before = allocations.load();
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
  const uint64_t before = allocations.load();
  for (auto _ : state) {
    game.Clear();
    AutoMatch match(game, seed++);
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
