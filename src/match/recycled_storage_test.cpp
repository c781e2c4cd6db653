#include "match/recycled_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace dobon::match {
namespace {

struct Base : Recycled {
  virtual ~Base() = default;
  int tag = 0;
};
struct Small : Base {
  char bytes[8] = {};
};
struct Large : Base {
  char bytes[4000] = {};
};

TEST(RecycledStorageTest, AFreedBlockServesTheNextObjectOfItsSize) {
  if (!RecycledStorage::Recycles())
    GTEST_SKIP() << "every object gets its own block under the sanitizer";
  auto first = std::make_unique<Small>();
  const void* block = first.get();
  first.reset();
  std::unique_ptr<Base> second = std::make_unique<Small>();
  EXPECT_EQ(second.get(), block);
  // Freed through the base: the size freed is the object's own.
  second.reset();
  EXPECT_EQ(std::make_unique<Small>().get(), block);
}

TEST(RecycledStorageTest, LargeObjectsAndOtherThreadsWork) {
  std::unique_ptr<Base> large = std::make_unique<Large>();
  large->tag = 1;
  EXPECT_EQ(large->tag, 1);
  large.reset();
  // Made on one thread, freed on another and that thread's kept blocks given back at its end.
  auto made = std::make_unique<Small>();
  std::thread([&made] {
    made.reset();
    auto own = std::make_unique<Small>();
    own->tag = 2;
  }).join();
  EXPECT_EQ(made, nullptr);
}

}  // namespace
}  // namespace dobon::match
