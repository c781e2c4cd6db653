#include "match/recycled_storage.h"

#include <array>
#include <cstdint>
#include <new>

namespace dobon::match {
namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 16;  // blocks of up to 1 KiB
// Enough for the notices and events of the busiest call many times over; a rejoin snapshot
// with a whole match of notices gives the rest back to the heap.
constexpr std::uint32_t kKeepPerClass = 256;

struct FreeBlock {
  FreeBlock* next;
};

// Trivially destructible, so freeing still works while the thread's other objects (and, on the
// main thread, static objects) are destroyed after the drain below.
struct FreeLists {
  std::array<FreeBlock*, kClasses> head{};
  std::array<std::uint32_t, kClasses> count{};
  bool armed = false;   // the drain below is registered for this thread
  bool closed = false;  // the drain has run
};
constinit thread_local FreeLists lists;

// Gives the kept blocks back when the thread ends.
struct Drain {
  bool registered = false;
  ~Drain() {
    lists.closed = true;
    for (std::size_t c = 0; c < kClasses; ++c) {
      while (FreeBlock* block = lists.head[c]) {
        lists.head[c] = block->next;
        ::operator delete(block);
      }
      lists.count[c] = 0;
    }
  }
};
thread_local Drain drain;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

std::size_t ClassOf(std::size_t size) {
  return kRecycle ? (size == 0 ? 0 : (size - 1) / kGrain) : kClasses;
}

}  // namespace

bool RecycledStorage::Recycles() {
  return kRecycle;
}

void* RecycledStorage::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeBlock* block = lists.head[c]) {
    lists.head[c] = block->next;
    --lists.count[c];
    return block;
  }
  return ::operator new((c + 1) * kGrain);
}

void RecycledStorage::Free(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t c = ClassOf(size);
  if (c >= kClasses || lists.closed || lists.count[c] >= kKeepPerClass) {
    ::operator delete(block);
    return;
  }
  if (!lists.armed) {
    lists.armed = true;
    drain.registered = true;  // the first use of the drain registers it for this thread
  }
  auto* free = static_cast<FreeBlock*>(block);
  free->next = lists.head[c];
  lists.head[c] = free;
  ++lists.count[c];
}

}  // namespace dobon::match
