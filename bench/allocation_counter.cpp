// Replaces the global operator new and delete so that a benchmark can show how many heap
// allocations its work makes.
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace dobon::bench {

std::uint64_t Allocations() {
  return allocations.load(std::memory_order_relaxed);
}

void ReportAllocations(benchmark::State& state, std::uint64_t before, const char* name) {
  state.counters[name] = benchmark::Counter(static_cast<double>(Allocations() - before) /
                                            static_cast<double>(state.iterations()));
}

}  // namespace dobon::bench
