#include "engine/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "testing/engine_fixture.h"

namespace dobon::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RoutineTest : public testing::EngineFixture {
 public:
  // The frame numbers at which a routine reached each of its marks.
  std::vector<std::string> marks;
  void Mark(const std::string& what) {
    marks.push_back(what + "@" + std::to_string(engine.GetClock().FrameCount()));
  }
  int ticks = 0;                      // NextFrame waits passed by Forever()
  int locals_destroyed = 0;           // coroutine frames of Forever() destroyed
  std::vector<std::string> teardown;  // which routine's locals went, in order
};

// Owns the routines under test; they write marks through the fixture.
class Host : public Component {
 public:
  explicit Host(RoutineTest* t) : t_(t) {}

  Routine Waits() {
    t_->Mark("begin");
    co_await NextFrame();
    t_->Mark("frame");
    co_await WaitForSeconds(0.5);
    t_->Mark("scaled");
    co_await WaitForSecondsRealtime(0.5);
    t_->Mark("realtime");
    co_await WaitUntil([this] { return flag; });
    t_->Mark("until");
    co_await WaitWhile([this] { return flag; });
    t_->Mark("while");
  }

  Routine Inner() {
    t_->Mark("inner begin");
    co_await WaitForSeconds(0.25);
    t_->Mark("inner end");
  }
  Routine Outer() {
    t_->Mark("outer begin");
    co_await Inner();
    t_->Mark("outer after inner");
    co_await Inner();
    t_->Mark("outer end");
  }

  Routine Forever() {
    struct Local {
      ~Local() { ++*destroyed; }
      int* destroyed;
    } local{&t_->locals_destroyed};
    for (;;) {
      co_await NextFrame();
      ++t_->ticks;
    }
  }
  Routine NestedForever() { co_await Forever(); }

  // A condition that owns a shared object, in the one form the waits accept for it.
  Routine WaitsOnShared(std::shared_ptr<bool> ready) {
    std::function<bool()> until = [ready] { return *ready; };
    co_await WaitUntil(until);
    std::function<bool()> while_not = [ready] { return !*ready; };
    co_await WaitWhile(while_not);
    t_->Mark("shared");
  }

  // The child is given a local of its parent by reference, as the bundle loader's waits are,
  // and touches it when it is torn down.
  Routine TouchesOnTeardown(std::vector<std::string>& parent_local) {
    struct Touch {
      ~Touch() {
        parent_local.push_back("child gone");
        t->teardown.push_back("child");
      }
      std::vector<std::string>& parent_local;
      RoutineTest* t;
    } touch{parent_local, t_};
    for (;;) co_await NextFrame();
  }
  Routine ParentOfToucher() {
    struct Local {
      ~Local() { t->teardown.push_back("parent"); }
      RoutineTest* t;
      std::vector<std::string> items;
    } local{t_, {}};
    co_await TouchesOnTeardown(local.items);
  }
  Routine GrandparentOfToucher() {
    struct Local {
      ~Local() { t->teardown.push_back("grandparent"); }
      RoutineTest* t;
    } local{t_};
    co_await ParentOfToucher();
  }

  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("bad card");
  }
  Routine CatchesInner() {
    try {
      co_await Throws();
    } catch (const std::exception&) {
      t_->Mark("caught");
    }
  }
  Routine StopsItself() {
    co_await NextFrame();
    StopAllCoroutines();
    t_->Mark("after stop");  // runs on to the next wait, then ends
    co_await NextFrame();
    t_->Mark("never");
  }

  Routine DestroysOwnerAtOnce() {
    DestroyImmediate(&Owner());
    t_->Mark(IsAlive() ? "alive" : "dead");
    co_await NextFrame();
    t_->Mark("never");
  }

  bool flag = false;

 private:
  RoutineTest* t_;
};

TEST_F(RoutineTest, EachWaitKindFollowsTheVirtualClock) {
  Host* host = engine.CreateObject("host")->AddComponent<Host>(this);
  engine.GetClock().SetTimeScale(0.5);  // 0.5 scaled seconds take 1 s of frames
  RoutineHandle h = host->StartCoroutine(host->Waits());
  EXPECT_THAT(marks, ElementsAre("begin@0")) << "runs at once to its first wait";
  StepFrames(1, 0.25);  // frame 1
  StepFrames(4, 0.25);  // frames 2..5: scaled time 0.125 per frame reaches 0.5 at frame 5
  StepFrames(2, 0.25);  // frames 6, 7: 0.5 s unscaled
  host->flag = true;
  StepFrames(1, 0.25);
  host->flag = false;
  StepFrames(1, 0.25);
  EXPECT_THAT(marks,
              ElementsAre("begin@0", "frame@1", "scaled@5", "realtime@7", "until@8", "while@9"));
  EXPECT_FALSE(host->IsRunning(h));
  EXPECT_THAT(errors, IsEmpty());
}

// Started inside a frame (here in Update, before that frame's routine phase), a wait of no
// time still ends in a later frame, never in the frame that began it.
TEST_F(RoutineTest, TimedWaitsLastAtLeastUntilTheNextFrame) {
  class StartsInUpdate : public Component {
   public:
    explicit StartsInUpdate(RoutineTest* t) : t_(t) {}
    void Update() override {
      if (!std::exchange(started_, true)) StartCoroutine(NoTimeAtAll());
    }

   private:
    Routine NoTimeAtAll() {
      t_->Mark("start");
      co_await WaitForSeconds(0.0);
      t_->Mark("scaled");
      co_await WaitForSecondsRealtime(-1.0);
      t_->Mark("realtime");
    }
    RoutineTest* t_;
    bool started_ = false;
  };
  engine.CreateObject("host")->AddComponent<StartsInUpdate>(this);
  StepFrames(4);
  EXPECT_THAT(marks, ElementsAre("start@1", "scaled@2", "realtime@3"));
}

TEST_F(RoutineTest, ConditionWaitsGoOnAtOnceWhenAlreadyMet) {
  Host* host = engine.CreateObject("host")->AddComponent<Host>(this);
  host->flag = true;
  engine.Step(kFrame);
  host->StartCoroutine(host->Waits());
  StepFrames(1, 0.25);
  StepFrames(2, 0.25);  // scaled at frame 3
  StepFrames(2, 0.25);  // realtime at frame 5, then until at once
  EXPECT_THAT(marks, ElementsAre("begin@1", "frame@2", "scaled@4", "realtime@6", "until@6"));
}

TEST_F(RoutineTest, NestedRoutineResumesParentInTheSameFrame) {
  Host* host = engine.CreateObject("host")->AddComponent<Host>(this);
  host->StartCoroutine(host->Outer());
  StepFrames(2, 0.125);
  StepFrames(2, 0.125);
  EXPECT_THAT(marks,
              ElementsAre("outer begin@0", "inner begin@0", "inner end@2", "outer after inner@2",
                          "inner begin@2", "inner end@4", "outer end@4"));
}

// A condition with a destructor written inside the co_await would be destroyed twice by
// GCC 12; the waits refuse that form when it is compiled, and take it once it is named.
namespace safe_form {
struct Owning {
  std::shared_ptr<int> p;
  bool operator()() const { return true; }
};
struct Plain {
  int* p;
  bool operator()() const { return true; }
};
static_assert(!std::is_constructible_v<WaitUntil, Owning>);
static_assert(!std::is_constructible_v<WaitWhile, Owning>);
static_assert(!std::is_constructible_v<WaitUntil, std::function<bool()>>);
static_assert(std::is_constructible_v<WaitUntil, Owning&>);
static_assert(std::is_constructible_v<WaitUntil, std::function<bool()>&>);
static_assert(std::is_constructible_v<WaitUntil, Plain>);
static_assert(std::is_constructible_v<WaitWhile, Plain>);
static_assert(!std::is_constructible_v<WaitUntil, int>);
}  // namespace safe_form

TEST_F(RoutineTest, NamedConditionHoldingASharedObjectReleasesItOnce) {
  Host* host = engine.CreateObject("host")->AddComponent<Host>(this);
  auto ready = std::make_shared<bool>(false);
  host->StartCoroutine(host->WaitsOnShared(ready));
  StepFrames(2);
  EXPECT_GT(ready.use_count(), 1);
  *ready = true;
  StepFrames(1);
  EXPECT_THAT(marks, ElementsAre("shared@3"));
  EXPECT_EQ(ready.use_count(), 1) << "every copy the waits took is gone, each once";
}

TEST_F(RoutineTest, StopOnRequestAndWithOwner) {
  GameObject* o = engine.CreateObject("host");
  Host* host = o->AddComponent<Host>(this);
  RoutineHandle a = host->StartCoroutine(host->NestedForever());
  RoutineHandle b = host->StartCoroutine(host->Forever());
  StepFrames(2);
  EXPECT_EQ(ticks, 4);
  host->StopCoroutine(a);
  EXPECT_FALSE(host->IsRunning(a));
  EXPECT_TRUE(host->IsRunning(b));
  EXPECT_EQ(locals_destroyed, 1) << "a stopped routine's frames are destroyed";
  StepFrames(1);
  EXPECT_EQ(ticks, 5);

  o->SetActive(false);  // deactivation ends routines, as on the phone
  EXPECT_FALSE(host->IsRunning(b));
  o->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(ticks, 5);

  host->StartCoroutine(host->Forever());
  host->StartCoroutine(host->NestedForever());
  StepFrames(1);
  EXPECT_EQ(ticks, 7);
  host->StopAllCoroutines();
  StepFrames(1);
  EXPECT_EQ(ticks, 7);

  host->StartCoroutine(host->NestedForever());
  Destroy(host);
  StepFrames(1);
  EXPECT_EQ(ticks, 7);
}

TEST_F(RoutineTest, RoutineOfDestroyedOwnerNeverResumesAndFramesAreFreed) {
  // Under ASan this also checks that no routine frame leaks or outlives its owner.
  GameObject* o = engine.CreateObject("host");
  Host* host = o->AddComponent<Host>(this);
  host->StartCoroutine(host->NestedForever());
  host->StartCoroutine(host->Waits());
  Destroy(o);
  EXPECT_EQ(locals_destroyed, 1);
  StepFrames(2);
  EXPECT_THAT(marks, ElementsAre("begin@0"));
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnerBeforeItsFirstWait) {
  Host* host = engine.CreateObject("host")->AddComponent<Host>(this);
  host->StartCoroutine(host->DestroysOwnerAtOnce());  // host is gone after this
  StepFrames(2);
  EXPECT_THAT(marks, ElementsAre("dead@0"));
}

TEST_F(RoutineTest, EngineShutdownFreesSuspendedRoutines) {
  {
    Engine local;
    Host* host = local.CreateObject("host")->AddComponent<Host>(this);
    host->StartCoroutine(host->NestedForever());
    local.Step(kFrame);
    EXPECT_EQ(locals_destroyed, 0);
  }
  EXPECT_EQ(locals_destroyed, 1) << "the nested routine's frame went with the engine";
}

// The innermost routine goes first, whichever way the chain ends, so that nothing it touches
// on its way out is gone already.
TEST_F(RoutineTest, StoppedChainIsTornDownInnermostFirst) {
  Host* host = engine.CreateObject("host")->AddComponent<Host>(this);
  RoutineHandle h = host->StartCoroutine(host->GrandparentOfToucher());
  StepFrames(1);
  host->StopCoroutine(h);
  EXPECT_THAT(teardown, ElementsAre("child", "parent", "grandparent"));

  teardown.clear();
  {
    Engine local;
    Host* other = local.CreateObject("host")->AddComponent<Host>(this);
    other->StartCoroutine(other->ParentOfToucher());
    local.Step(kFrame);
  }
  EXPECT_THAT(teardown, ElementsAre("child", "parent"));
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsReported) {
  Host* host = engine.CreateObject("host")->AddComponent<Host>(this);
  RoutineHandle bad = host->StartCoroutine(host->Throws());
  host->StartCoroutine(host->Forever());
  host->StartCoroutine(host->CatchesInner());
  StepFrames(2);
  EXPECT_THAT(errors, ElementsAre("Routine failed: bad card"));
  EXPECT_FALSE(host->IsRunning(bad));
  EXPECT_EQ(ticks, 2) << "the frame and the other routines went on";
  EXPECT_THAT(marks, ElementsAre("caught@1"));
}

TEST_F(RoutineTest, StoppingItselfEndsAtTheNextWait) {
  Host* host = engine.CreateObject("host")->AddComponent<Host>(this);
  host->StartCoroutine(host->StopsItself());
  StepFrames(3);
  EXPECT_THAT(marks, ElementsAre("after stop@1"));
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
  GameObject* o = engine.CreateObject("host");
  Host* host = o->AddComponent<Host>(this);
  o->SetActive(false);
  EXPECT_FALSE(host->StartCoroutine(host->Waits()));
  EXPECT_THAT(marks, IsEmpty());
  EXPECT_EQ(errors.size(), 1u);
}

// ---- delayed calls ----

class Caller : public Component {
 public:
  void Ring() { rings.push_back(GetEngine().GetClock().FrameCount()); }
  std::vector<std::uint64_t> rings;
};

TEST_F(RoutineTest, DelayedCallsRunWhenDueUnlessCancelled) {
  GameObject* o = engine.CreateObject("o");
  Caller* caller = o->AddComponent<Caller>();
  caller->Invoke(&Caller::Ring, 0.5);
  DelayedCall cancelled = caller->Invoke(&Caller::Ring, 0.25);
  std::vector<int> order;
  caller->Invoke([&] { order.push_back(2); }, 0.2);
  caller->Invoke([&] { order.push_back(1); }, 0.1);
  EXPECT_TRUE(caller->IsInvoking(cancelled));
  caller->CancelInvoke(cancelled);
  EXPECT_FALSE(caller->IsInvoking(cancelled));

  StepFrames(4, 0.125);
  EXPECT_THAT(caller->rings, ElementsAre(4u));
  EXPECT_THAT(order, ElementsAre(1, 2));
  EXPECT_FALSE(caller->IsInvoking());

  o->SetActive(false);  // delayed calls run on an inactive object too
  caller->Invoke(&Caller::Ring, 0.1);
  StepFrames(1, 0.125);
  EXPECT_THAT(caller->rings, ElementsAre(4u, 5u));

  caller->Invoke(&Caller::Ring, 0.1);
  caller->Invoke(&Caller::Ring, 0.2);
  caller->CancelInvoke();
  StepFrames(2, 0.125);
  EXPECT_THAT(caller->rings, ElementsAre(4u, 5u));
}

TEST_F(RoutineTest, DelayedCallOfDeadOwnerDoesNotRun) {
  Caller* caller = engine.CreateObject("o")->AddComponent<Caller>();
  bool ran = false;
  caller->Invoke([&] { ran = true; }, 0.1);
  Destroy(caller);
  StepFrames(10);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace dobon::engine
