/*
 * Checks when answers and events run and when they are dropped, with an engine stepped frame by
 * frame and, in one test, without one, where Poll() runs them. The posted lambdas write to locals
 * by reference, so what ran is read straight from those locals.
 */
#include "platform/answer_queue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testing/engine_fixture.h"

namespace dobon::platform {
namespace {

class AnswerQueueTest : public testing::EngineFixture {};

TEST_F(AnswerQueueTest, AnswersRunOnTheNextFrameUnlessCancelled) {
  AnswerQueue queue;
  std::vector<std::string> ran;
  queue.Post([&] { ran.push_back("first"); });
  EXPECT_TRUE(ran.empty());
  StepFrames(1);
  EXPECT_EQ(ran, std::vector<std::string>{"first"});

  // Already in the engine's queue when cancelled: dropped when its turn comes.
  queue.Post([&] { ran.push_back("cancelled"); });
  queue.CancelPending();
  // Posted under the raised generation, so it runs while the one queued just before it does not.
  queue.Post([&] { ran.push_back("after"); });
  StepFrames(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "after"}));
}

TEST_F(AnswerQueueTest, AnAnswerOutlivesItsQueue) {
  bool ran = false;
  {
    // The inner scope destroys the queue while its answer still waits in the engine. The answer
    // holds its own share of the state, so its generation check still works.
    AnswerQueue queue;
    queue.Post([&] { ran = true; });
  }
  StepFrames(1);
  EXPECT_TRUE(ran);
}

TEST(AnswerQueueWithoutEngineTest, AnswersWaitForPoll) {
  AnswerQueue queue;
  int ran = 0;
  queue.Post([&] { ++ran; });
  queue.Post([&] { ++ran; });
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(queue.Poll(), 2u);
  EXPECT_EQ(ran, 2);
  queue.Post([&] { ++ran; });
  queue.CancelPending();
  EXPECT_EQ(queue.Poll(), 0u);
  EXPECT_EQ(ran, 2);
}

class EventOutletTest : public testing::EngineFixture {};

TEST_F(EventOutletTest, EventsReachOnlyTheHandlerSetWhenTheyHappened) {
  std::vector<int> first;
  std::vector<int> second;
  EventOutlet<int> outlet;
  outlet.Post(0);  // no handler yet: dropped
  outlet.SetHandler([&](int event) { first.push_back(event); });
  outlet.Post(1);
  outlet.Post(2);
  EXPECT_TRUE(first.empty());
  StepFrames(1);
  EXPECT_EQ(first, (std::vector<int>{1, 2}));

  // The first receiver leaves before its event arrives.
  outlet.Post(3);
  // Replacing the handler cancels event 3, so it reaches neither receiver; 4 is posted afterwards
  // and goes to the second.
  outlet.SetHandler([&](int event) { second.push_back(event); });
  outlet.Post(4);
  StepFrames(1);
  EXPECT_EQ(first, (std::vector<int>{1, 2}));
  EXPECT_EQ(second, std::vector<int>{4});

  outlet.Post(5);
  outlet.SetHandler(nullptr);
  StepFrames(1);
  EXPECT_EQ(second, std::vector<int>{4});
}

TEST_F(EventOutletTest, EventsOfAServiceThatIsGoneAreDropped) {
  std::optional<int> got;
  {
    // Unlike a plain queue, the outlet cancels in its destructor, so 7 is dropped when the scope
    // ends.
    EventOutlet<int> outlet;
    outlet.SetHandler([&](int event) { got = event; });
    outlet.Post(7);
  }
  StepFrames(1);
  EXPECT_FALSE(got.has_value());
}

}  // namespace
}  // namespace dobon::platform
