/*
 * Checks the engine's frame loop, object life cycle, deferred destruction, scene loads,
 * singletons, clock and run loop through its public interface. Small probe components push strings
 * to one shared log; a case steps the engine and compares the log with the exact sequence
 * expected, so order is tested as well as presence. The probes hold a raw pointer to that log, so
 * they must be gone before it is. Cases clear the log between steps to look at a single frame.
 * What the engine catches from a throwing callback is read from the fixture's `errors`.
 */
#include "engine/engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/pointer_handlers.h"
#include "engine/rect_transform.h"
#include "engine/singleton.h"
#include "engine/template_registry.h"
#include "engine/web_backend.h"
#include "testing/engine_fixture.h"

namespace dobon::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Log = std::vector<std::string>;

// Writes each life-cycle call as "<object>.<call>" to a shared log.
class Recorder : public Component {
 public:
  // The log is borrowed and must outlive the component. Frame calls are left out by default, so
  // that a test of waking or destruction need not list an Update and a LateUpdate for each step.
  explicit Recorder(Log* log, bool log_frames = false) : log_(log), log_frames_(log_frames) {}

 protected:
  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override { Write("Start"); }
  void Update() override {
    if (log_frames_) Write("Update");
  }
  void LateUpdate() override {
    if (log_frames_) Write("LateUpdate");
  }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }

 private:
  // The name is read from the owner at the time of the call, OnDestroy included, so the object
  // must still be readable while its last callback runs.
  void Write(const char* what) { log_->push_back(Owner().Name() + "." + what); }
  Log* log_;
  bool log_frames_;
};

class EngineTest : public testing::EngineFixture {
 protected:
  // The recorders write to `log`, which goes before the fixture's engine does.
  ~EngineTest() override {
    // Destroys at once instead of with Destroy: no later frame would run to deliver OnDisable and
    // OnDestroy while the log still exists. Members of a derived class go before those of its
    // base, so without this loop the recorders would write to a dead vector.
    for (GameObject* root : engine.RootObjects()) DestroyImmediate(root);
  }
  Log log;
};

// Records the frame phases in the order they run, using only public hooks: each Update asks
// for a delayed call, a routine logs each frame, a press on it is logged, and the probe can
// destroy itself.
class PhaseProbe : public Component, public PointerDownHandler {
 public:
  // The frame number is compared with the clock's FrameCount, which is 1 in the first step, so 3
  // means the third step.
  PhaseProbe(Log* log, std::uint64_t destroy_in_frame) : log_(log), destroy_in_(destroy_in_frame) {}
  void OnPointerDown(PointerEventData&) override { log_->push_back("pointer"); }

 protected:
  void Start() override {
    log_->push_back("start");
    // The routine runs up to its first wait and logs nothing yet, which is why the first frame
    // shows "start" but no "routine".
    StartCoroutine(Resumes());
  }
  void Update() override {
    log_->push_back("update");
    // A delay of zero still does not run in the same frame: the first frame logs no "delayed", and
    // the one seen in the second frame was asked for in the first.
    Invoke([this] { log_->push_back("delayed"); }, 0.0);
    // This comes after Invoke, so the object dies with a delayed call and a routine still pending,
    // and the test can show that both are dropped.
    if (GetEngine().GetClock().FrameCount() == destroy_in_) Destroy(&Owner());
  }
  void LateUpdate() override { log_->push_back("late"); }
  void OnDestroy() override { log_->push_back("destroy"); }

 private:
  Routine Resumes() {
    // The loop has no exit of its own; it ends with the component that started it. Waiting before
    // the push puts the first entry one frame after Start.
    for (;;) {
      co_await NextFrame();
      log_->push_back("routine");
    }
  }
  Log* log_;
  std::uint64_t destroy_in_;
};

TEST_F(EngineTest, FramePhasesRunInTheDocumentedOrder) {
  engine.SetInputHook([&] { log.push_back("input"); });
  engine.SetPresentHook([&] {
    log.push_back("present");
    // The present hook is called once the frame is over, so the engine must no longer report
    // itself as inside one.
    EXPECT_FALSE(engine.InFrame());
  });
  GameObject* canvas = engine.CreateObject("canvas");
  canvas->AddComponent<Canvas>();
  GameObject* probe = engine.CreateObject("probe", canvas);
  // Stretching the probe over its canvas puts the point (10, 10) inside it, and the Image gives
  // the raycast a graphic to hit. Without either, "pointer" would be missing from the log.
  RectTransform::Of(*probe)->SetStretched();
  probe->AddComponent<Image>();
  probe->AddComponent<PhaseProbe>(&log, 3);
  auto frame = [&] {
    log.clear();
    // Posted work and input are both queued before the step, so one step must pick them up. The up
    // that follows the down matters too: a pointer still held would make the next frame's down be
    // ignored.
    engine.MainQueue()->Post([&] { log.push_back("queue"); });
    engine.Events().QueuePointerDown(0, {10.0f, 10.0f});
    engine.Events().QueuePointerUp(0, {10.0f, 10.0f});
    engine.Step(kFrame);
    return log;
  };
  // Input is dispatched before new components start, so a handler can be called on a component
  // whose Start has not run yet.
  EXPECT_THAT(frame(),
              ElementsAre("queue", "input", "pointer", "start", "update", "late", "present"));
  EXPECT_THAT(frame(), ElementsAre("queue", "input", "pointer", "update", "routine", "delayed",
                                   "late", "present"));
  // The probe destroys itself in Update: dead from then on, its routine, delayed call and
  // LateUpdate are skipped; OnDestroy comes at the frame's end.
  EXPECT_THAT(frame(), ElementsAre("queue", "input", "pointer", "update", "destroy", "present"));
}

TEST_F(EngineTest, LifeCycleOrderAndActiveFlags) {
  GameObject* parent = engine.CreateObject("p");
  GameObject* child = engine.CreateObject("c", parent);
  // The parent is switched off before the recorders are added, because adding a component to an
  // active object wakes it on the spot.
  parent->SetActive(false);
  parent->AddComponent<Recorder>(&log);
  child->AddComponent<Recorder>(&log, true);
  EXPECT_THAT(log, IsEmpty()) << "nothing wakes on an inactive object";

  parent->SetActive(true);
  // Waking needs no step. An object gets Awake and OnEnable together before its child gets either,
  // so the order is by object and not by callback.
  EXPECT_THAT(log, ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"));
  log.clear();
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("p.Start", "c.Start", "c.Update", "c.LateUpdate"));

  log.clear();
  parent->SetActive(false);
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("p.OnDisable", "c.OnDisable"));
  EXPECT_FALSE(child->ActiveInHierarchy());
  // Switching off the parent leaves the child's own flag alone; what changes is the result for the
  // hierarchy. That is how the child comes back by itself when the parent is switched on again.
  EXPECT_TRUE(child->ActiveSelf());

  log.clear();
  parent->SetActive(true);
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("p.OnEnable", "c.OnEnable", "c.Update", "c.LateUpdate"))
      << "Awake and Start run once only";

  log.clear();
  // Disabling one component stops its own frame calls while the object stays active, so no Update
  // follows the OnDisable.
  child->GetComponent<Recorder>()->SetEnabled(false);
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("c.OnDisable"));
}

TEST_F(EngineTest, DisabledComponentWakesButStartsOnlyWhenEnabled) {
  GameObject* o = engine.CreateObject("o");
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>(&log, true);
  // Disabled while the object is still inactive, so the component has not been enabled once when
  // it wakes. Awake depends on the object alone, OnEnable and Start on the component's flag as
  // well.
  r->SetEnabled(false);
  o->SetActive(true);
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("o.Awake"));
  log.clear();
  r->SetEnabled(true);
  engine.Step(kFrame);
  // Start was held back through the earlier step and comes in the first frame after enabling,
  // ahead of that frame's Update.
  EXPECT_THAT(log, ElementsAre("o.OnEnable", "o.Start", "o.Update", "o.LateUpdate"));
}

// Adds a new object with a recorder during its own Update.
class Spawner : public Component {
 public:
  explicit Spawner(Log* log) : log_(log) {}

 protected:
  void Update() override {
    // Without the flag each later Update would make one more object, and the second frame's log
    // would hold more than the first object's calls.
    if (!spawned_) {
      spawned_ = true;
      GetEngine().CreateObject("new")->AddComponent<Recorder>(log_, true);
    }
  }

 private:
  Log* log_;
  bool spawned_ = false;
};

TEST_F(EngineTest, ComponentMadeDuringUpdateStartsNextFrame) {
  engine.CreateObject("spawner")->AddComponent<Spawner>(&log);
  engine.Step(kFrame);
  // The new object is active, so it wakes inside the spawner's Update. It then gets neither Update
  // nor LateUpdate in that frame, since Start has to come first and waits for the next one.
  EXPECT_THAT(log, ElementsAre("new.Awake", "new.OnEnable"));
  log.clear();
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("new.Start", "new.Update", "new.LateUpdate"));
}

// Only holds state: it has neither Update nor LateUpdate of its own.
class Marker : public Component {};

// After idle frames, whatever changes who takes part in Update and LateUpdate, or in what
// order, shows in the very next frame.
TEST_F(EngineTest, FrameCallsFollowEveryChangeAfterIdleFrames) {
  GameObject* a = engine.CreateObject("a");
  GameObject* b = engine.CreateObject("b");
  // The marker comes before the recorder on one object and after it on the other, so a component
  // without frame calls is covered in both places.
  a->AddComponent<Marker>();
  Recorder* ra = a->AddComponent<Recorder>(&log, true);
  b->AddComponent<Recorder>(&log, true);
  b->AddComponent<Marker>();
  // Two steps: the first takes in whatever was just changed, the second runs with nothing new, so
  // that the next change meets an engine at rest.
  auto settle = [&] {
    engine.Step(kFrame);
    engine.Step(kFrame);
    log.clear();
  };
  auto next = [&] {
    log.clear();
    engine.Step(kFrame);
    return log;
  };
  settle();
  EXPECT_THAT(next(), ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
  settle();
  b->SetSiblingIndex(0);
  EXPECT_THAT(next(), ElementsAre("b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"));
  settle();
  // a is already last among the roots, so this move changes nothing and the order must stay b, a.
  a->SetAsLastSibling();
  EXPECT_THAT(next(), ElementsAre("b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"));
  settle();
  // As a child of a, b now runs after it, although it stood before a among the roots.
  b->SetParent(a);
  EXPECT_THAT(next(), ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
  settle();
  GameObject* c = engine.CreateObject("c", a);
  c->AddComponent<Recorder>(&log, true);
  // c was appended behind b and is moved before it. The frame then shows that Start of a new
  // component runs ahead of the Updates of the whole hierarchy, and that a parent updates before
  // its children.
  c->SetSiblingIndex(0);
  log.clear();
  EXPECT_THAT(next(), ElementsAre("c.Start", "a.Update", "c.Update", "b.Update", "a.LateUpdate",
                                  "c.LateUpdate", "b.LateUpdate"));
  settle();
  ra->SetEnabled(false);
  log.clear();
  EXPECT_THAT(next(), ElementsAre("c.Update", "b.Update", "c.LateUpdate", "b.LateUpdate"));
  settle();
  ra->SetEnabled(true);
  c->SetActive(false);
  log.clear();
  EXPECT_THAT(next(), ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
  settle();
  // Destroyed between frames, b takes no part in the next frame's updates, but its OnDisable and
  // OnDestroy come at that frame's end.
  Destroy(b);
  EXPECT_THAT(next(), ElementsAre("a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"));
  settle();
  // Only the component goes. With b destroyed and c inactive there is no recorder left to call, so
  // the frame logs nothing.
  DestroyImmediate(ra);
  EXPECT_THAT(next(), IsEmpty());
}

// Counts its Updates under its object's name; destroys and makes objects when asked to.
class OrderProbe : public Component {
 public:
  explicit OrderProbe(Log* log) : log_(log) {}
  // An action to run inside Update, after the object's name is logged. It is public so that a test
  // can set it between frames.
  std::function<void()> on_update;

 protected:
  void Update() override {
    log_->push_back(Owner().Name());
    // The member is emptied before the call, so the action runs once and could set a new one for
    // the next frame.
    if (on_update) std::exchange(on_update, nullptr)();
  }

 private:
  Log* log_;
};

// The names of the active objects below `roots` in hierarchy order: what a frame must follow.
Log HierarchyOrder(const std::vector<GameObject*>& roots) {
  Log out;
  // A lambda cannot name itself, so it receives itself as its first argument in order to recurse.
  auto walk = [&out](auto& self, GameObject* o) -> void {
    // An inactive object ends the walk for its whole subtree, as its children are not active in
    // the hierarchy either.
    if (!o->ActiveSelf()) return;
    out.push_back(o->Name());
    for (GameObject* child : o->Children()) self(self, child);
  };
  for (GameObject* root : roots) walk(walk, root);
  return out;
}

// Deep moves keep the frame in hierarchy order: many inserts at one place (which renumbers
// the siblings), a subtree moved under another parent and into the middle of its children, a
// parent reordered above its subtree, an object destroyed and another made during Update. The
// canvases follow the same order.
TEST_F(EngineTest, FrameOrderFollowsDeepMovesInsertsAndDestroysDuringTheFrame) {
  // Each object gets a canvas and a probe, so the order of updates and the order of canvases can
  // both be compared with the same list of names.
  auto make = [&](const std::string& name, GameObject* parent) {
    GameObject* o = engine.CreateObject(name, parent);
    o->AddComponent<Canvas>();
    o->AddComponent<OrderProbe>(&log);
    return o;
  };
  GameObject* r1 = make("r1", nullptr);
  GameObject* r2 = make("r2", nullptr);
  GameObject* x = make("x", r1);
  make("x1", x);
  make("x2", x);
  make("y", r1);
  GameObject* z = make("z", r2);
  auto frame = [&] {
    engine.Step(kFrame);  // starts what is new
    log.clear();
    engine.Step(kFrame);
    return log;
  };
  auto canvasOrder = [&] {
    Log out;
    for (Canvas* canvas : engine.Canvases()) {
      // Dead canvases and those below an inactive object are left out, which makes the result
      // comparable with HierarchyOrder.
      if (canvas->IsAlive() && canvas->Owner().ActiveInHierarchy()) {
        out.push_back(canvas->Owner().Name());
      }
    }
    return out;
  };
  EXPECT_THAT(frame(), ElementsAre("r1", "x", "x1", "x2", "y", "r2", "z"));

  // Forty objects, each put second under r2: the keys between z and the one before run out.
  for (int i = 0; i < 40; ++i) make("n" + std::to_string(i), r2)->SetSiblingIndex(1);
  // Each insert at index 1 pushes the earlier ones back, so r2's children now read z, n39, n38 and
  // so on down to n0.
  EXPECT_EQ(frame(), HierarchyOrder(engine.RootObjects()));
  EXPECT_EQ(canvasOrder(), HierarchyOrder(engine.RootObjects()));

  ASSERT_TRUE(x->SetParent(r2));
  // With z at 0 and n39 to n21 at 1 to 19, index 20 puts x between n21 and n20, and x1 and x2 must
  // come along right behind it.
  x->SetSiblingIndex(20);
  EXPECT_EQ(frame(), HierarchyOrder(engine.RootObjects()));
  r2->SetAsFirstSibling();
  // z still stands first under r2, since the other objects went in from index 1 on. The real
  // change here is r2 moving ahead of r1 with its whole subtree.
  z->SetAsFirstSibling();
  EXPECT_EQ(frame(), HierarchyOrder(engine.RootObjects()));
  EXPECT_EQ(canvasOrder(), HierarchyOrder(engine.RootObjects()));

  // During Update, r2 (now first) destroys x (which comes later) and makes w first under r1:
  // x runs no more, w starts only in the next frame.
  r2->GetComponent<OrderProbe>()->on_update = [&] {
    Destroy(x);
    make("w", r1)->SetAsFirstSibling();
  };
  log.clear();
  engine.Step(kFrame);
  Log expected = HierarchyOrder(engine.RootObjects());  // x is gone from it already
  // w is in the hierarchy by the end of the step but had not started, so it is taken out of the
  // expected list.
  std::erase(expected, "w");
  EXPECT_EQ(log, expected);
  // x1 was not destroyed by name; it dies with its parent x and must be skipped in the same frame.
  EXPECT_EQ(std::count(log.begin(), log.end(), "x1"), 0);
  EXPECT_EQ(frame(), HierarchyOrder(engine.RootObjects()));
  EXPECT_EQ(canvasOrder(), HierarchyOrder(engine.RootObjects()));
}

TEST_F(EngineTest, DestroyIsDeferredButDeadAtOnce) {
  GameObject* parent = engine.CreateObject("p");
  GameObject* child = engine.CreateObject("c", parent);
  parent->AddComponent<Recorder>(&log);
  child->AddComponent<Recorder>(&log);
  // One step first, so that Awake, OnEnable and Start are over and the cleared log can show only
  // what Destroy causes.
  engine.Step(kFrame);
  log.clear();

  // Weak references are taken while the objects live. They must read null as soon as Destroy
  // returns, for the child and its component too, though only the parent was named.
  WeakRef<GameObject> weak_child(child);
  WeakRef<Recorder> weak_recorder(child->GetComponent<Recorder>());
  Destroy(parent);
  EXPECT_FALSE(parent->IsAlive());
  EXPECT_FALSE(child->IsAlive()) << "children die with the parent";
  EXPECT_EQ(weak_child.Get(), nullptr);
  EXPECT_EQ(weak_recorder.Get(), nullptr);
  EXPECT_EQ(engine.Find("p"), nullptr);
  EXPECT_THAT(engine.RootObjects(), IsEmpty());
  EXPECT_EQ(parent->Name(), "p") << "memory stays until the frame ends";
  EXPECT_THAT(log, IsEmpty());

  engine.Step(kFrame);
  // The callbacks run in two passes over the subtree: everything is disabled, parent first, before
  // the first OnDestroy.
  EXPECT_THAT(log, ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
}

TEST_F(EngineTest, DestroyComponentKeepsTheObject) {
  GameObject* o = engine.CreateObject("o");
  auto* r = o->AddComponent<Recorder>(&log, true);
  engine.Step(kFrame);
  log.clear();
  Destroy(r);
  // A component marked for destruction is no longer found on its object, even though its OnDestroy
  // waits for the end of the next frame.
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("o.OnDisable", "o.OnDestroy"));
  EXPECT_TRUE(o->IsAlive());
}

TEST_F(EngineTest, DestroyImmediateRunsCallbacksNow) {
  GameObject* o = engine.CreateObject("o");
  o->AddComponent<Recorder>(&log);
  WeakRef<GameObject> weak(o);
  log.clear();
  DestroyImmediate(o);
  // No step is needed here: both callbacks have run by the time the call returns.
  EXPECT_THAT(log, ElementsAre("o.OnDisable", "o.OnDestroy"));
  EXPECT_FALSE(weak);
  EXPECT_THAT(engine.RootObjects(), IsEmpty());
}

TEST_F(EngineTest, NeverAwokenComponentGetsNoOnDestroy) {
  GameObject* o = engine.CreateObject("o");
  o->SetActive(false);
  o->AddComponent<Recorder>(&log);
  // OnDestroy is the counterpart of Awake, so a component on an object that was never active gets
  // neither, and no OnDisable.
  Destroy(o);
  engine.Step(kFrame);
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(EngineTest, EngineShutdownDestroysEverything) {
  {
    // A second engine is the current one while it lives; when it goes, the fixture's engine must
    // be current again.
    Engine local;
    GameObject* o = local.CreateObject("o");
    o->AddComponent<Recorder>(&log);
    // The mark protects an object from scene loads. It does not keep it past the end of its
    // engine, so the recorder still gets OnDisable and OnDestroy.
    local.DontDestroyOnLoad(o);
    local.Step(kFrame);
    EXPECT_EQ(Engine::Current(), &local);
  }
  EXPECT_EQ(Engine::Current(), &engine);
  EXPECT_THAT(log, ElementsAre("o.Awake", "o.OnEnable", "o.Start", "o.OnDisable", "o.OnDestroy"));
}

TEST_F(EngineTest, ExceptionInUpdateIsReportedAndFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  // Made first, so the throw comes before b's turn; b's Update in the same frame shows that the
  // rest of the pass is not cut short.
  engine.CreateObject("a")->AddComponent<Thrower>();
  engine.CreateObject("b")->AddComponent<Recorder>(&log, true);
  engine.Step(kFrame);
  EXPECT_THAT(errors, ElementsAre("Update failed: boom"));
  EXPECT_THAT(log, ElementsAre("b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"));
}

// Input, the web backend's poll (which runs chunk handlers) and every other phase are guarded
// alike: a throw is reported and the next frame runs as usual.
TEST_F(EngineTest, ThrowInInputOrWebPollIsReportedAndLaterFramesRun) {
  struct ThrowingBackend : WebBackend {
    TransferId Start(WebTransferSpec, std::weak_ptr<WebTransferSink>) override { return 0; }
    void Cancel(TransferId) override {}
    void Poll() override {
      if (throw_next) {
        // Cleared before the throw, since nothing after the throw would run. Only the first poll
        // fails.
        throw_next = false;
        throw std::runtime_error("chunk handler");
      }
    }
    bool throw_next = true;
  };
  auto backend = std::make_shared<ThrowingBackend>();
  WebBackend::Install(backend);
  bool throw_input = true;
  engine.SetInputHook([&] {
    if (std::exchange(throw_input, false)) throw std::runtime_error("input");
  });
  engine.CreateObject("b")->AddComponent<Recorder>(&log, true);
  StepFrames(3);
  // The backend is installed through a static call and not on this engine, so it is taken out
  // again before other tests run.
  WebBackend::Install(nullptr);
  // Both throws fall in the first frame, and their order shows that the web poll runs before the
  // input hook. That frame is still one of the three with an Update.
  EXPECT_THAT(errors, ElementsAre("Web poll failed: chunk handler", "Input failed: input"));
  EXPECT_EQ(engine.GetClock().FrameCount(), 3u);
  EXPECT_FALSE(engine.InFrame());
  EXPECT_EQ(std::count(log.begin(), log.end(), "b.Update"), 3) << "every frame ran in full";
}

// ---- scenes ----

TEST_F(EngineTest, SceneLoadDestroysAllButKeptObjects) {
  engine.Scenes().Register(
      "title", [&](Engine& e) { e.CreateObject("title")->AddComponent<Recorder>(&log); });
  // The expectation inside this builder runs in the middle of Load: the old scene's objects have
  // had their callbacks by then, and menu has not woken although its recorder is already added.
  engine.Scenes().Register("home", [&](Engine& e) {
    GameObject* root = e.CreateObject("home");
    e.CreateObject("menu", root)->AddComponent<Recorder>(&log);
    // Objects of a scene wake only once the whole scene is built.
    EXPECT_THAT(log, ElementsAre("title.OnDisable", "title.OnDestroy"));
  });
  GameObject* kept = engine.CreateObject("kept");
  kept->AddComponent<Recorder>(&log);
  DontDestroyOnLoad(kept);

  // Outside a frame a load is carried out before the call returns, so its objects can be looked up
  // on the next line.
  ASSERT_TRUE(engine.Scenes().Load("title"));
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "title");
  ASSERT_NE(engine.Find("title"), nullptr);
  engine.Step(kFrame);

  log.clear();
  EXPECT_FALSE(engine.Scenes().Load("nowhere"));
  EXPECT_NE(engine.Find("title"), nullptr) << "an unknown scene destroys nothing";
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "title");

  ASSERT_TRUE(engine.Scenes().Load("home"));
  // The kept object's recorder adds nothing to this log: it is neither disabled nor woken again by
  // the load.
  EXPECT_THAT(log,
              ElementsAre("title.OnDisable", "title.OnDestroy", "menu.Awake", "menu.OnEnable"));
  EXPECT_EQ(engine.Find("title"), nullptr);
  EXPECT_NE(engine.Find("home/menu"), nullptr);
  EXPECT_EQ(engine.Find("kept"), kept);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "home");
}

// Asks for a scene load from Update.
class SceneSwitcher : public Component {
 protected:
  void Update() override { GetEngine().Scenes().Load("next"); }
};

TEST_F(EngineTest, SceneLoadAskedDuringAFrameHappensAtItsEnd) {
  engine.Scenes().Register("next", [&](Engine& e) { e.CreateObject("next"); });
  GameObject* o = engine.CreateObject("old");
  // The switcher comes before the recorder, so the load is already asked for when the recorder's
  // Update and LateUpdate run. Their entries prove that the load waits for the frame's end.
  o->AddComponent<SceneSwitcher>();
  o->AddComponent<Recorder>(&log, true);
  engine.Step(kFrame);
  // The old object still had its LateUpdate in that frame, then went with the load.
  EXPECT_THAT(log, ElementsAre("old.Awake", "old.OnEnable", "old.Start", "old.Update",
                               "old.LateUpdate", "old.OnDisable", "old.OnDestroy"));
  EXPECT_NE(engine.Find("next"), nullptr);
  EXPECT_FALSE(engine.Scenes().LoadPending());
}

// ---- singletons ----

class Music : public Singleton<Music> {
 public:
  // The counters are public so that a test can tell whether the surviving copy alone has run.
  int updates = 0;
  int starts = 0;

 protected:
  void Start() override { ++starts; }
  void Update() override { ++updates; }
};

TEST_F(EngineTest, SingletonSecondCopyDestroysItselfAtOnce) {
  GameObject* first = engine.CreateObject("first");
  Music* music = first->AddComponent<Music>();
  EXPECT_EQ(Music::Instance(), music);

  GameObject* second = engine.CreateObject("second");
  second->AddComponent<Recorder>(&log);
  WeakRef<GameObject> weak_second(second);
  // The copy goes away while it is being added, together with its object, so AddComponent has
  // nothing to return. Code that adds a singleton has to expect null.
  EXPECT_EQ(second->AddComponent<Music>(), nullptr);
  EXPECT_FALSE(weak_second) << "the copy's object is gone at once";
  EXPECT_THAT(
      log, ElementsAre("second.Awake", "second.OnEnable", "second.OnDisable", "second.OnDestroy"));
  EXPECT_EQ(Music::Instance(), music);

  engine.Step(kFrame);
  EXPECT_EQ(music->updates, 1);
  EXPECT_EQ(engine.Find("second"), nullptr);

  Destroy(first);
  // The instance reads null right after Destroy, without waiting for the frame's end, because a
  // destroyed object counts as dead at once.
  EXPECT_EQ(Music::Instance(), nullptr);
  engine.Step(kFrame);
  Music* next = engine.CreateObject("next")->AddComponent<Music>();
  EXPECT_EQ(Music::Instance(), next) << "a new copy may take over once the old one is gone";
}

TEST_F(EngineTest, SingletonCopyInATemplateNeverStarts) {
  engine.CreateObject("first")->AddComponent<Music>();
  TemplateRegistry::Register("music_copy", [](GameObject& root) {
    root.AddComponent<Music>();
    return true;
  });
  // The copy takes the template's root with it, so instantiating yields null even though the
  // builder returned true.
  EXPECT_EQ(TemplateRegistry::Instantiate("music_copy"), nullptr);
  StepFrames(2);
  EXPECT_EQ(Music::Instance()->starts, 1);
  EXPECT_EQ(engine.RootObjects().size(), 1u);
  // The registry is reached through static calls and does not go with the engine, so the entry is
  // removed by hand.
  TemplateRegistry::Unregister("music_copy");
}

// ---- clock and run loop ----

TEST_F(EngineTest, ClockScalesClampsAndKeepsRealTime) {
  Clock& clock = engine.GetClock();
  // A fixed starting point instead of the real time, so that the wall clock can be compared
  // exactly after the steps.
  const auto start = Clock::WallClock::time_point{} + std::chrono::hours(1000);
  clock.SetNow(start);
  clock.SetTimeScale(0.5);
  engine.Step(0.25);
  EXPECT_EQ(clock.FrameCount(), 1u);
  // The scale applies to game time alone: 0.25 × 0.5 = 0.125, while the unscaled delta stays 0.25.
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.125);
  EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 0.25);

  clock.SetTimeScale(1.0);
  clock.SetMaximumDeltaTime(0.1);
  engine.Step(2.0);  // a stall: game time moves by the maximum only
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.1);
  // Game time adds 0.125 and the clamped 0.1, giving 0.225. Unscaled time adds the full steps,
  // 0.25 + 2.0 = 2.25, and the wall clock moves by the same 2250 ms.
  EXPECT_DOUBLE_EQ(clock.Time(), 0.225);
  EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 2.25);
  EXPECT_DOUBLE_EQ(clock.DspTime(), 2.25);
  EXPECT_EQ(clock.Now(), start + std::chrono::milliseconds(2250));

  engine.Step(-1.0);  // nonsense steps count as zero
  EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 2.25);
  // The negative step moves no time but still counts as a frame.
  EXPECT_EQ(clock.FrameCount(), 3u);
}

class Quitter : public Component {
 protected:
  void Update() override {
    // Asks to quit in its third Update. That frame is still counted, so Run returns 3.
    if (++frames_ == 3) GetEngine().Quit();
  }

 private:
  int frames_ = 0;
};

TEST_F(EngineTest, RunStopsAtFrameLimitOrQuit) {
  EXPECT_EQ(engine.Run({.display_rate = 240.0, .max_frames = 2}), 2u);
  EXPECT_EQ(engine.GetClock().FrameCount(), 2u);
  engine.CreateObject("q")->AddComponent<Quitter>();
  // Run returns the frames of this call, not the clock's total, which already stood at 2.
  EXPECT_EQ(engine.Run({.display_rate = 240.0, .max_frames = 100}), 3u);
}

class PauseListener : public Component {
 public:
  std::vector<bool> pauses;
  bool throws = false;

 protected:
  void OnApplicationPause(bool pause) override {
    pauses.push_back(pause);
    // Throws after noting the call, so the list shows that the listener was reached even when it
    // fails.
    if (throws) throw std::runtime_error("boom");
  }
};

TEST_F(EngineTest, ApplicationPauseReachesEnabledComponentsOnceEachChange) {
  auto* shown = engine.CreateObject("shown")->AddComponent<PauseListener>();
  GameObject* hiddenObject = engine.CreateObject("hidden");
  auto* hidden = hiddenObject->AddComponent<PauseListener>();
  // An inactive object and a disabled component are separate cases, and neither may hear of the
  // pause.
  hiddenObject->SetActive(false);
  auto* disabled = engine.CreateObject("disabled")->AddComponent<PauseListener>();
  disabled->SetEnabled(false);
  auto* failing = engine.CreateObject("failing")->AddComponent<PauseListener>();
  failing->throws = true;

  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(true);  // no change
  engine.SetApplicationPaused(false);
  EXPECT_EQ(shown->pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(hidden->pauses.empty());
  EXPECT_TRUE(disabled->pauses.empty());
  EXPECT_EQ(failing->pauses.size(), 2u) << "a failing listener stops no one";
  // One error for each real change, to paused and back; the repeated call in between reaches no
  // listener.
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_FALSE(engine.ApplicationPaused());
}

TEST_F(EngineTest, UnthrottledRunStepsOneDisplayPeriodPerFrame) {
  // A slow display rate: a throttled run of this many frames would take minutes.
  EXPECT_EQ(engine.Run({.display_rate = 1.0, .max_frames = 600, .unthrottled = true}), 600u);
  EXPECT_EQ(engine.GetClock().FrameCount(), 600u);
  // A frame at a display rate of 1 lasts 1 / 1 = 1 second, so 600 frames add up to 600 seconds on
  // the clock without waiting for them.
  EXPECT_DOUBLE_EQ(engine.GetClock().UnscaledTime(), 600.0);
  EXPECT_DOUBLE_EQ(engine.GetClock().UnscaledDeltaTime(), 1.0);
}

}  // namespace
}  // namespace dobon::engine
