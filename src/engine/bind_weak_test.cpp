/*
 * Checks that callbacks made by both BindWeak overloads reach a living owner and do nothing once
 * it is gone. One test binds a component and the other an object owned by a shared_ptr. Each calls
 * its callbacks first while the owner lives, then again after it is destroyed or released.
 */
#include "engine/bind_weak.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "testing/engine_fixture.h"

namespace dobon::engine {
namespace {

using ::testing::ElementsAre;

class BindWeakTest : public testing::EngineFixture {};

struct Base : Component {
  void Ping() { calls.push_back("ping"); }
  std::vector<std::string> calls;
};
struct Listener : Base {
  void OnText(const std::string& text, int n) { calls.push_back(text + std::to_string(n)); }
  // Takes a move-only argument, so binding it works only because the callback forwards its
  // arguments instead of copying them.
  void OnMoved(std::unique_ptr<int> p) { calls.push_back("moved" + std::to_string(*p)); }
};

TEST_F(BindWeakTest, ComponentCallbackRunsWhileItsOwnerLivesAndNeverAfter) {
  GameObject* o = engine.CreateObject("o");
  Listener* l = o->AddComponent<Listener>();
  std::function<void(const std::string&, int)> on_text = BindWeak(l, &Listener::OnText);
  std::function<void()> ping = BindWeak(l, &Listener::Ping);  // a method of a base class
  auto moved = BindWeak(l, &Listener::OnMoved);
  on_text("a", 1);
  ping();
  moved(std::make_unique<int>(7));
  EXPECT_THAT(l->calls, ElementsAre("a1", "ping", "moved7"));

  Destroy(o);  // dead at once, though the memory waits for the frame's end
  on_text("b", 2);
  ping();
  // The count can still be read here because the memory lasts until the frame ends. After the step
  // below, l must not be touched, so the last calls have no expectation of their own.
  EXPECT_EQ(l->calls.size(), 3u);
  engine.Step(kFrame);
  on_text("c", 3);  // the memory is gone: the call must not reach it
  ping();
}

TEST_F(BindWeakTest, SharedOwnerCallbackRunsWhileItLivesAndNeverAfter) {
  struct Counter {
    void Add(int n) { total += n; }
    int total = 0;
  };
  auto counter = std::make_shared<Counter>();
  std::function<void(int)> add = BindWeak(counter, &Counter::Add);
  add(2);
  add(3);
  EXPECT_EQ(counter->total, 5);
  EXPECT_EQ(counter.use_count(), 1) << "the callback does not keep its owner alive";
  counter.reset();
  add(4);  // nothing to reach
}

}  // namespace
}  // namespace dobon::engine
