/*
 * Queues presses, moves and taps through pointer injectors, runs frames and compares what the
 * objects on screen received. Probe components write their events into one log per test, so an
 * expected list checks the order across objects too, while buttons add to a shared click counter.
 * Raycast tests bypass the queue and ask for the topmost object directly. Queued input takes
 * effect only when a frame runs, whereas turning input off acts at once, and several tests rest on
 * that difference.
 */
#include "engine/event_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/pointer_handlers.h"
#include "engine/rect_mask_2d.h"
#include "engine/text.h"
#include "testing/ui_fixture.h"

namespace dobon::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Log = std::vector<std::string>;

// Logs the events it gets as "<object>.<event>".
class Probe : public Component {
 public:
  // Borrows the log and never frees it; a null pointer would be dereferenced at the first event.
  explicit Probe(Log* log) : log_(log) {}

 protected:
  void Write(const std::string& what) { log_->push_back(Owner().Name() + "." + what); }

 private:
  Log* log_;
};

// Handles press, release and click but no drag, so a drag that starts on it has to be taken by an
// object further up.
class PressProbe : public Probe,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler {
 public:
  using Probe::Probe;
  void OnPointerDown(PointerEventData&) override { Write("down"); }
  // The suffix tells a release forced by the start of a drag from an ordinary one, as the dragging
  // flag is already set when the forced one arrives.
  void OnPointerUp(PointerEventData& e) override { Write(e.dragging ? "up-dragging" : "up"); }
  void OnPointerClick(PointerEventData&) override { Write("click"); }
};

// Handles only the drag events, so a press on a child climbs past this object's missing press
// handlers and still finds it as the drag target.
class DragProbe : public Probe,
                  public InitializePotentialDragHandler,
                  public BeginDragHandler,
                  public DragHandler,
                  public EndDragHandler {
 public:
  using Probe::Probe;
  void OnInitializePotentialDrag(PointerEventData&) override { Write("init"); }
  void OnBeginDrag(PointerEventData&) override { Write("begin"); }
  void OnDrag(PointerEventData& e) override {
    // Only the vertical part is logged, cut to a whole number: a delta of (7, 99.9) reads "drag
    // 99".
    Write("drag " + std::to_string(static_cast<int>(e.delta.y)));
  }
  void OnEndDrag(PointerEventData&) override { Write("end"); }
};

class EventSystemTest : public testing::UiFixture {
 protected:
  // The Image is what a raycast can hit; the bare object from MakeUi has no graphic.
  GameObject* MakeImage(std::string name, GameObject* parent, Vec2 size, Vec2 position = {}) {
    GameObject* o = MakeUi(std::move(name), parent, size, position);
    o->AddComponent<Image>();
    return o;
  }
  Button* MakeButton(std::string name, GameObject* parent = nullptr) {
    GameObject* o = MakeImage(std::move(name), parent, {200.0f, 80.0f});
    auto* b = o->AddComponent<Button>();
    // All buttons of a test count into the same number, so a test with two of them could not tell
    // which was clicked.
    b->onClick.AddListener([this] { ++clicks; });
    return b;
  }
  std::string HitAt(Vec2 canvas_position) {
    // Takes canvas coordinates and converts them to pixels; objects made without a position lie
    // around {0, 0}.
    GameObject* hit = engine.Events().Raycast(Screen(canvas_position));
    return hit ? hit->Name() : "";
  }

  int clicks = 0;
  Log log;
};

TEST_F(EventSystemTest, TapClicksAButtonThroughItsLabelUnlessItCannotBeUsed) {
  Button* ok = MakeButton("OK");
  GameObject* label = MakeUi("Label", &ok->Owner(), {100.0f, 30.0f});
  label->AddComponent<Text>()->SetText("OK");

  // The tap hits the label, which has no click handler, so the click has to climb to the button
  // above it.
  ASSERT_TRUE(finger.Tap("Canvas/OK/Label"));
  EXPECT_EQ(clicks, 0) << "input waits for the next frame";
  engine.Step(kFrame);
  EXPECT_EQ(clicks, 1);

  ok->SetInteractable(false);
  finger.Tap("Canvas/OK");
  engine.Step(kFrame);
  EXPECT_EQ(clicks, 1);

  ok->SetInteractable(true);
  // The button's own flag is on again here, so only the group on the canvas above can make it
  // unusable.
  canvas_object->AddComponent<CanvasGroup>()->SetInteractable(false);
  EXPECT_FALSE(ok->IsInteractable());
  finger.Tap("Canvas/OK");
  engine.Step(kFrame);
  EXPECT_EQ(clicks, 1);

  // A path that leads to no object makes Tap report false.
  EXPECT_FALSE(finger.Tap("Canvas/Missing"));
}

TEST_F(EventSystemTest, TopmostIsTheHigherSortingOrderThenTheLaterInTheHierarchy) {
  MakeImage("a", nullptr, {100.0f, 100.0f});
  GameObject* b = MakeImage("b", nullptr, {100.0f, 100.0f});
  EXPECT_EQ(HitAt({}), "b") << "later sibling lies over the earlier one";
  // Moving b to the front of the sibling list leaves a as the later one, hence on top.
  b->SetAsFirstSibling();
  EXPECT_EQ(HitAt({}), "a");

  // A nested canvas that sorts on its own lies over later siblings of a lower order.
  auto* nested = b->AddComponent<Canvas>();
  // Without the override the order set next would not count, and b would stay below its later
  // sibling a.
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(5);
  EXPECT_EQ(HitAt({}), "b");
  MakeImage("b-child", b, {50.0f, 50.0f});
  EXPECT_EQ(HitAt({}), "b-child");

  // Another root canvas, later in the hierarchy but of a lower order, lies below.
  GameObject* overlay = engine.CreateObject("Overlay");
  // Order 1 is under the nested canvas's 5, so b-child still wins although the overlay comes later
  // in the hierarchy.
  overlay->AddComponent<Canvas>()->SetSortingOrder(1);
  MakeImage("mask", overlay, {640.0f, 1136.0f});
  EXPECT_EQ(HitAt({}), "b-child");
  // At order 0 the nested canvas falls below the overlay's 1, and the full-screen mask covers
  // everything.
  nested->SetSortingOrder(0);
  EXPECT_EQ(HitAt({}), "mask");
  EXPECT_EQ(HitAt({200.0f, 0.0f}), "mask");
  // All four images contain the centre: mask, b-child, b and a.
  EXPECT_THAT(engine.Events().RaycastAll(Screen({})).size(), 4u);
}

TEST_F(EventSystemTest, RaycastPassesOverWhatCannotCatchIt) {
  MakeImage("back", nullptr, {600.0f, 600.0f});
  GameObject* front = MakeImage("front", nullptr, {100.0f, 100.0f});
  GameObject* group_child = nullptr;
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  } cases[] = {
      {"inactive", [&] { front->SetActive(false); }, [&] { front->SetActive(true); }},
      {"disabled graphic", [&] { front->GetComponent<Image>()->SetEnabled(false); },
       [&] { front->GetComponent<Image>()->SetEnabled(true); }},
      {"not a raycast target", [&] { front->GetComponent<Image>()->SetRaycastTarget(false); },
       [&] { front->GetComponent<Image>()->SetRaycastTarget(true); }},
      {"group lets raycasts through",
       [&] { front->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
       [&] { DestroyImmediate(front->GetComponent<CanvasGroup>()); }},
      {"outside its mask",
       [&] {
         GameObject* clip = MakeUi("clip", nullptr, {10.0f, 10.0f}, {200.0f, 200.0f});
         clip->AddComponent<RectMask2D>();
         front->SetParent(clip);
       },
       [&] {
         // The clip is local to the change step, so undo finds it again through the parent link.
         GameObject* clip = front->Parent();
         // Must come before the clip is destroyed, since a parent owns its children and would take
         // front with it. Reparenting also appends front as the last child, which puts it over
         // back again.
         front->SetParent(canvas_object);
         DestroyImmediate(clip);
       }},
      {"no canvas", [&] { front->SetParent(nullptr, true); },
       [&] { front->SetParent(canvas_object, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Checks that the previous case's undo worked, so that one failing case is not mistaken for
    // the next.
    ASSERT_EQ(HitAt({}), "front");
    c.change();
    EXPECT_EQ(HitAt({}), "back");
    c.undo();
  }
  ASSERT_EQ(HitAt({}), "front");

  // A group below one that lets raycasts through may catch them again.
  front->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  group_child = MakeImage("inner", front, {50.0f, 50.0f});
  EXPECT_EQ(HitAt({}), "back");
  // The group on inner now decides by itself and blocks raycasts, while front, still under its own
  // group, goes on letting them through.
  group_child->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  EXPECT_EQ(HitAt({}), "inner");
}

TEST_F(EventSystemTest, TransparentMaskCatchesTheTapMeantForTheButton) {
  MakeButton("OK");
  GameObject* mask = MakeImage("Mask", nullptr, {640.0f, 1136.0f});
  mask->GetComponent<Image>()->SetColor(Color::Clear());
  // Tap only aims at the button's place; whatever lies topmost there receives it, and alpha plays
  // no part in that.
  finger.Tap("Canvas/OK");
  engine.Step(kFrame);
  EXPECT_EQ(clicks, 0);
  mask->SetActive(false);
  finger.Tap("Canvas/OK");
  engine.Step(kFrame);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DragTakenByAnotherObjectEndsThePressWithoutAClick) {
  GameObject* list = MakeImage("list", nullptr, {400.0f, 400.0f});
  list->AddComponent<DragProbe>(&log);
  GameObject* row = MakeImage("row", list, {400.0f, 100.0f});
  row->AddComponent<PressProbe>(&log);

  // A small wobble stays a tap.
  finger.Press(Screen({}));
  // 5 pixels stay within the default threshold of 10, so no drag begins and the release still
  // counts as a click.
  finger.MoveTo(Screen({5.0f, 0.0f}));
  finger.Release();
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("row.down", "list.init", "row.up", "row.click"));

  log.clear();
  // Three steps of 100 pixels each. The first passes the threshold, so it begins the drag, ends
  // the row's press and already delivers a drag event. Drag runs its own frames, so no step
  // follows.
  finger.Drag(Screen({}), Screen({0.0f, 300.0f}), 3);
  EXPECT_THAT(log, ElementsAre("row.down", "list.init", "list.begin", "row.up-dragging",
                               "list.drag 100", "list.drag 100", "list.drag 100", "list.end"));

  // Released off the row, a press is no click.
  log.clear();
  finger.Press(Screen({}));
  finger.MoveTo(Screen({0.0f, 300.0f}));
  // The press and move are still queued, so the new threshold applies to them: 300 pixels are no
  // drag now, and the release lands beyond the row's 50-pixel half height.
  engine.Events().SetDragThreshold(1000.0f);
  finger.Release();
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("row.down", "list.init", "row.up"));
}

TEST_F(EventSystemTest, SecondFingerIsIgnoredWithMultiTouchOff) {
  GameObject* pad = MakeImage("pad", nullptr, {400.0f, 400.0f});
  pad->AddComponent<PressProbe>(&log);
  testing::PointerInjector second(engine, 1);
  engine.Events().SetMultiTouch(false);
  finger.Press(Screen({}));
  // Queued between the finger's press and release, so the finger is held when this tap is
  // dispatched.
  second.Tap(Screen({10.0f, 10.0f}));
  finger.Release();
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("pad.down", "pad.up", "pad.click"));

  log.clear();
  engine.Events().SetMultiTouch(true);
  finger.Press(Screen({}));
  second.Tap(Screen({10.0f, 10.0f}));
  engine.Step(kFrame);
  // The second up and the click belong to pointer 1; pointer 0 was never released and stays held.
  EXPECT_THAT(log, ElementsAre("pad.down", "pad.down", "pad.up", "pad.click"));
  EXPECT_TRUE(engine.Events().IsPointerHeld(0));
}

TEST_F(EventSystemTest, TurningInputOffLetsGoOfHeldPointersAndDropsQueuedInput) {
  GameObject* list = MakeImage("list", nullptr, {400.0f, 400.0f});
  list->AddComponent<DragProbe>(&log);
  MakeImage("row", list, {400.0f, 100.0f})->AddComponent<PressProbe>(&log);
  GameObject* other = MakeImage("other", nullptr, {100.0f, 100.0f}, {0.0f, 400.0f});
  other->AddComponent<PressProbe>(&log);
  testing::PointerInjector second(engine, 1);

  finger.Press(Screen({}));
  engine.Step(kFrame);
  // 100 pixels begin the list's drag, which already sends the row its up. That is why the row is
  // absent from the events expected below.
  finger.MoveTo(Screen({0.0f, 100.0f}));
  second.Press(Screen({0.0f, 400.0f}));
  engine.Step(kFrame);
  log.clear();
  // Left in the queue without a step, so this pointer still counts as held when input goes off and
  // gets an up but no click.
  second.Release();
  engine.Events().SetEnabled(false);
  EXPECT_THAT(log, ElementsAre("list.end", "other.up"));
  finger.Tap(Screen({0.0f, 400.0f}));
  // One frame with input off and one with it on again show that the tap was dropped, not
  // postponed.
  engine.Step(kFrame);
  engine.Events().SetEnabled(true);
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("list.end", "other.up")) << "no click, nothing queued kept";
  EXPECT_FALSE(engine.Events().IsPointerHeld(0));
}

TEST_F(EventSystemTest, PrimaryPointerIsTrackedFrameByFrameOverTheWholeScreen) {
  EventSystem& events = engine.Events();
  testing::PointerInjector second(engine, 1);
  finger.Press({10.0f, 20.0f});  // over nothing
  // A second pointer elsewhere must not disturb the primary's position, checked below.
  second.Press({300.0f, 300.0f});
  engine.Step(kFrame);
  EXPECT_TRUE(events.PrimaryPointerWentDown());
  EXPECT_TRUE(events.PrimaryPointerHeld());
  EXPECT_EQ(events.PrimaryPointerPosition(), (Vec2{10.0f, 20.0f}));
  finger.MoveTo({30.0f, 40.0f});
  engine.Step(kFrame);
  EXPECT_FALSE(events.PrimaryPointerWentDown()) << "only in the frame of the press";
  EXPECT_EQ(events.PrimaryPointerPosition(), (Vec2{30.0f, 40.0f}));
  finger.Release();
  engine.Step(kFrame);
  EXPECT_TRUE(events.PrimaryPointerWentUp());
  EXPECT_FALSE(events.PrimaryPointerHeld());

  finger.Press({50.0f, 50.0f});
  engine.Step(kFrame);
  // No frame runs in between, so the release is noted in the current frame and reads as having
  // just happened.
  events.SetEnabled(false);
  EXPECT_TRUE(events.PrimaryPointerWentUp()) << "let go of with the rest";
  EXPECT_FALSE(events.PrimaryPointerHeld());
  events.SetEnabled(true);
}

// Throws from its click.
class Faulty : public Component, public PointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { throw std::runtime_error("broken"); }
};

TEST_F(EventSystemTest, ClicksNeverReachDestroyedReceiversAndAFaultyHandlerIsReported) {
  Button* ok = MakeButton("OK");
  GameObject* screen = engine.CreateObject("screen");
  ok->onClick.AddListener(screen, [&] { log.push_back("screen"); });
  // The listener bound to this object stops counting as soon as it is destroyed, which leaves only
  // the click counter.
  Destroy(screen);
  EXPECT_EQ(ok->onClick.ListenerCount(), 1u);
  finger.Tap("Canvas/OK");
  engine.Step(kFrame);
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(log, IsEmpty());

  ok->Owner().AddComponent<Faulty>();
  finger.Tap("Canvas/OK");
  // Two taps in one frame give two reports and two more clicks, 1 + 2 = 3, so an exception ends
  // neither the other handlers' turn nor the rest of the queue.
  finger.Tap("Canvas/OK");
  engine.Step(kFrame);
  EXPECT_EQ(clicks, 3) << "the button beside it and the next tap still get through";
  EXPECT_THAT(errors,
              ElementsAre("UI event handler failed: broken", "UI event handler failed: broken"));
}

}  // namespace
}  // namespace dobon::engine
