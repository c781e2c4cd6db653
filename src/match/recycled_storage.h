#pragma once

#include <cstddef>

namespace dobon::match {

// Storage for the small objects a match makes by the hundred (notices, screen events): freed
// blocks are kept, by size, for the next object of that size, so that a match played after
// another allocates nothing. Each thread keeps its own blocks; a block may be freed on another
// thread than the one that took it. Large objects go straight to the heap.
class RecycledStorage {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size) noexcept;
  // False under AddressSanitizer: there every object gets its own heap block, so that a use
  // after free is still caught.
  static bool Recycles();
};

// Gives a class hierarchy recycled storage; the base must have a virtual destructor so that the
// size freed is the size of the object made.
class Recycled {
 public:
  static void* operator new(std::size_t size) { return RecycledStorage::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept {
    RecycledStorage::Free(block, size);
  }
};

}  // namespace dobon::match
