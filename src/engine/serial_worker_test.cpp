#include "engine/serial_worker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace dobon::engine {
namespace {

using ::testing::ElementsAre;

TEST(SerialWorkerTest, JobsRunInOrderOnOneThreadAndFlushWaitsForThem) {
  SerialWorker worker;
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::vector<int> order;  // written only by the worker
  std::vector<std::thread::id> threads;
  worker.Post([&, gate] { gate.wait(); });  // holds the queue until the test lets go
  for (int i = 0; i < 5; ++i) {
    worker.Post([&, i] {
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
    });
  }
  release.set_value();
  worker.Flush();
  EXPECT_THAT(order, ElementsAre(0, 1, 2, 3, 4));
  EXPECT_NE(threads.front(), std::this_thread::get_id());
  for (std::thread::id id : threads) EXPECT_EQ(id, threads.front());
}

TEST(SerialWorkerTest, DestructionRunsWhatIsQueuedThenJoins) {
  std::vector<int> done;
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::thread letter;
  {
    SerialWorker worker;
    worker.Post([gate] { gate.wait(); });
    worker.Post([&] { done.push_back(1); });
    worker.Post([&] { done.push_back(2); });
    letter = std::thread([&] { release.set_value(); });
  }  // the destructor waits for the held job and the two behind it
  letter.join();
  EXPECT_THAT(done, ElementsAre(1, 2));
}

TEST(SerialWorkerTest, AThrowingJobIsReportedAndTheNextOneRuns) {
  SerialWorker worker;
  std::vector<std::string> errors;  // written on the worker, read after Flush
  worker.SetErrorHandler([&](std::string_view e) { errors.emplace_back(e); });
  bool ran = false;
  worker.Post([] { throw std::runtime_error("disk"); });
  worker.Post([&] { ran = true; });
  worker.Flush();
  EXPECT_TRUE(ran);
  EXPECT_THAT(errors, ElementsAre("Background job failed: disk"));
  SerialWorker unused;
  unused.Flush();  // nothing posted: returns at once, and no thread was started
}

}  // namespace
}  // namespace dobon::engine
