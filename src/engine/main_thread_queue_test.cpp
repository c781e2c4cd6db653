/*
 * Checks when posted work runs, in what order, what happens when it throws, and what becomes of it
 * once the engine is gone. Most tests step the fixture's engine, which drains the queue; the last
 * makes its own engine so that it can outlive it.
 */
#include "engine/main_thread_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "testing/engine_fixture.h"

namespace dobon::engine {
namespace {

using ::testing::ElementsAre;

class MainThreadQueueTest : public testing::EngineFixture {};

TEST_F(MainThreadQueueTest, WorkFromAnotherThreadRunsAtTheNextFrameInOrder) {
  std::vector<int> seen;
  std::weak_ptr<MainThreadQueue> queue = engine.MainQueue();
  std::thread worker([queue, &seen] {
    for (int i = 0; i < 100; ++i) {
      if (auto q = queue.lock()) q->Post([&seen, i] { seen.push_back(i); });
    }
  });
  // Joining first ensures that all hundred posts are in before the step, and the empty list then
  // shows that Post itself runs nothing.
  worker.join();
  EXPECT_TRUE(seen.empty());
  engine.Step(kFrame);
  ASSERT_EQ(seen.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

TEST_F(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextFrame) {
  std::vector<std::uint64_t> frames;
  ASSERT_TRUE(PostToMainThread([&] {
    frames.push_back(engine.GetClock().FrameCount());
    // Posted in the middle of a drain, so it must record frame 2 and not frame 1.
    PostToMainThread([&] { frames.push_back(engine.GetClock().FrameCount()); });
  }));
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_THAT(frames, ElementsAre(1u, 2u));
}

TEST_F(MainThreadQueueTest, ThrowingWorkIsReportedAndTheRestRuns) {
  bool ran = false;
  // The failing item goes first, so the second one proves that the batch carries on.
  PostToMainThread([] { throw std::runtime_error("late answer"); });
  PostToMainThread([&] { ran = true; });
  engine.Step(kFrame);
  EXPECT_TRUE(ran);
  EXPECT_THAT(errors, ElementsAre("Main-thread work failed: late answer"));
}

TEST(MainThreadQueueLifetimeTest, PostingAfterTheEngineIsGoneIsANoOp) {
  ASSERT_EQ(Engine::Current(), nullptr);
  EXPECT_FALSE(PostToMainThread([] {}));

  std::weak_ptr<MainThreadQueue> weak;
  std::shared_ptr<MainThreadQueue> held;
  // The closures share ownership of the counter, so it stays valid for as long as the queue or the
  // worker holds one.
  auto ran = std::make_shared<std::atomic<int>>(0);
  {
    Engine engine;
    weak = engine.MainQueue();
    // This strong reference keeps the queue alive past the engine, so later posts reach a closed
    // queue instead of failing at a weak lock.
    held = engine.MainQueue();
    held->Post([ran] { ++*ran; });  // pending when the engine goes: dropped
  }
  EXPECT_EQ(Engine::Current(), nullptr);
  EXPECT_FALSE(PostToMainThread([] {}));
  EXPECT_FALSE(weak.expired()) << "kept alive by `held`";

  std::thread worker([held, ran] {
    for (int i = 0; i < 10; ++i) held->Post([ran] { ++*ran; });
  });
  worker.join();
  EXPECT_EQ(held->Drain(), 0u);
  EXPECT_EQ(*ran, 0);
  held.reset();
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace dobon::engine
