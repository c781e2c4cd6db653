#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace dobon::bench {

// Heap allocations (global operator new) made by this program so far.
std::uint64_t Allocations();

// Sets `name` to the allocations made since `before`, per iteration.
void ReportAllocations(benchmark::State& state, std::uint64_t before, const char* name);

}  // namespace dobon::bench
