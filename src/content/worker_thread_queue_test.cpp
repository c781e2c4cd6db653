#include "content/worker_thread_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "testing/engine_fixture.h"

namespace dobon::content {
namespace {

class WorkerThreadQueueTest : public testing::EngineFixture {
 protected:
  WorkerThreadQueue queue;
  std::vector<std::string> ran;
};

TEST_F(WorkerThreadQueueTest, AFreshQueueHoldsNothingUp) {
  EXPECT_FALSE(WorkerThreadQueue::Instance().ExistQueueEvent());
  EXPECT_FALSE(queue.ExistQueueEvent());
  StepFrames(2);
  EXPECT_FALSE(queue.ExistQueueEvent());
}

TEST_F(WorkerThreadQueueTest, RunsOneTaskPerFrameInOrderUntilTheQueueIsEmpty) {
  ASSERT_TRUE(queue.Enqueue([&] {
    ran.push_back("a");
    // Work queued by a task runs after what was queued before it.
    queue.Enqueue([&] { ran.push_back("c"); });
  }));
  ASSERT_TRUE(queue.Enqueue([&] { ran.push_back("b"); }));
  EXPECT_TRUE(queue.ExistQueueEvent());
  EXPECT_TRUE(ran.empty());

  const std::vector<std::vector<std::string>> afterFrame = {{"a"}, {"a", "b"}, {"a", "b", "c"}};
  for (const auto& expected : afterFrame) {
    engine.Step(kFrame);
    EXPECT_EQ(ran, expected);
    EXPECT_TRUE(queue.ExistQueueEvent());
  }
  // The wake-up after the last task finds the queue empty.
  engine.Step(kFrame);
  EXPECT_FALSE(queue.ExistQueueEvent());

  ASSERT_TRUE(queue.Enqueue([&] { ran.push_back("d"); }));
  StepFrames(2);
  EXPECT_EQ(ran.back(), "d");
  EXPECT_FALSE(queue.ExistQueueEvent());
}

TEST_F(WorkerThreadQueueTest, AThrowingTaskStopsTheQueueWithoutHoldingAnyoneUp) {
  queue.Enqueue([] { throw std::runtime_error("broken task"); });
  queue.Enqueue([&] { ran.push_back("never"); });
  StepFrames(3);
  EXPECT_TRUE(ran.empty());
  EXPECT_FALSE(queue.running());
  EXPECT_FALSE(queue.ExistQueueEvent());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken task"), std::string::npos);

  EXPECT_FALSE(queue.Enqueue([&] { ran.push_back("late"); }));
  StepFrames(2);
  EXPECT_TRUE(ran.empty());
  EXPECT_FALSE(queue.ExistQueueEvent());
}

TEST_F(WorkerThreadQueueTest, DisposeDropsQueuedWork) {
  auto held = std::make_shared<int>(0);
  queue.Enqueue([held] {});
  queue.Dispose();
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_FALSE(queue.ExistQueueEvent());
  EXPECT_FALSE(queue.Enqueue([&] { ran.push_back("late"); }));
  StepFrames(2);
  EXPECT_TRUE(ran.empty());
}

// The process's queue outlives engines; a wake-up lost with one must not stall it for good.
TEST(WorkerThreadQueueEngines, AWakeUpLostWithItsEngineIsPostedAgain) {
  WorkerThreadQueue queue;
  std::vector<std::string> ran;
  {
    engine::Engine first;
    queue.Enqueue([&] { ran.push_back("a"); });
  }
  engine::Engine second;
  queue.Enqueue([&] { ran.push_back("b"); });
  for (int i = 0; i < 3; ++i) second.Step(1.0 / 60);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(queue.ExistQueueEvent());
}

}  // namespace
}  // namespace dobon::content
