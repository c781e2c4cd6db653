/*
 * Checks that the queue keeps its order, takes items at the front and inside, and reuses its
 * memory. Move-only items in two of the tests also prove that it never needs to copy one.
 */
#include "match/reusable_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace dobon::match {
namespace {

// Iteration starts at the queue's head, so the null pointers left in popped slots are not
// dereferenced.
std::vector<int> Contents(const ReusableQueue<std::unique_ptr<int>>& queue) {
  std::vector<int> out;
  for (const auto& item : queue) out.push_back(*item);
  return out;
}

TEST(ReusableQueueTest, FirstInFirstOutAcrossReclaims) {
  ReusableQueue<std::unique_ptr<int>> queue;
  int next = 0;
  int expected = 0;
  // Takes and gives at different rates so that the used-up front is reclaimed many times.
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < 3; ++i) queue.push_back(std::make_unique<int>(next++));
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(*queue.front(), expected++);
      queue.pop_front();
    }
  }
  // 50 rounds put in 150 and take out 100, leaving the values 100 to 149.
  EXPECT_EQ(queue.size(), 50u);
  EXPECT_EQ(*queue[0], expected);
  EXPECT_EQ(*queue.back(), next - 1);
  std::vector<int> rest = Contents(queue);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(rest[static_cast<std::size_t>(i)], expected + i);
}

TEST(ReusableQueueTest, PushFrontGoesFirstWithOrWithoutRoomAtTheFront) {
  ReusableQueue<std::unique_ptr<int>> queue;
  queue.push_front(std::make_unique<int>(2));  // no room: inserted
  queue.push_back(std::make_unique<int>(3));
  queue.push_front(std::make_unique<int>(1));
  EXPECT_EQ(Contents(queue), (std::vector<int>{1, 2, 3}));
  queue.pop_front();
  queue.push_front(std::make_unique<int>(0));  // into the slot just freed
  EXPECT_EQ(Contents(queue), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(**queue.erase(queue.begin() + 1), 3);
  EXPECT_EQ(Contents(queue), (std::vector<int>{0, 3}));
  queue.pop_front();
  // The popped slot still sits ahead of 3, so erasing 3 leaves no live item; erase then clears the
  // vector and has to return the new end.
  const auto after = queue.erase(queue.begin());
  EXPECT_EQ(after, queue.end());
  EXPECT_TRUE(queue.empty());
  queue.push_back(std::make_unique<int>(4));
  queue.clear();
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(queue.begin(), queue.end());
}

TEST(ReusableQueueTest, EmptiedQueueKeepsItsStorage) {
  ReusableQueue<int> queue;
  for (int i = 0; i < 100; ++i) queue.push_back(i);
  const int* storage = &queue.front();
  while (!queue.empty()) queue.pop_front();
  // The last pop cleared the vector but kept its capacity, so 7 lands in slot 0 again.
  queue.push_back(7);
  EXPECT_EQ(&queue.front(), storage);
}

}  // namespace
}  // namespace dobon::match
