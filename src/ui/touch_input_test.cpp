/*
 * Drives the touch components with injected fingers and engine steps, and compares what they
 * report with the expected result. The TouchInput tests turn every listened event into a line of
 * text, so one list checks kinds, order and positions together. Input takes effect in the step
 * that follows it, which is why presses, moves and releases are each followed by a step before
 * anything is checked. The screen is 640 x 1136, so the centre, Screen({}), is logged as 320,568.
 */
#include "ui/touch_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/scroll_rect.h"
#include "engine/template_registry.h"
#include "testing/ui_fixture.h"
#include "ui/drag_effect.h"
#include "ui/tap_effect.h"
#include "ui/ui_event_long_tap.h"

namespace dobon::ui {
namespace {

using engine::Vec2;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Log = std::vector<std::string>;

// Rounding keeps float noise out of the string comparison: 319.9998 and 568 read "320,568".
std::string At(const char* what, Vec2 p) {
  return std::string(what) + " " + std::to_string(std::lround(p.x)) + "," +
         std::to_string(std::lround(p.y));
}

// A 400 x 400 touch pad in the middle of the screen whose every event is logged with its
// position rounded to whole units.
class TouchInputTest : public testing::UiFixture {
 protected:
  TouchInputTest() {
    pad_object = MakeUi("pad", nullptr, {400.0f, 400.0f});
    pad_object->AddComponent<engine::Image>();
    pad = pad_object->AddComponent<TouchInput>();
    pad->enableLongTap = true;
    pad->enableFlickDetector = true;
    Listen(pad, canvas);
    engine.Step(kFrame);  // started
  }

  // The stored handlers copy `this` and the name, a string literal, so they stay valid after this
  // method returns. They are bound to the life of `receiver`. Calling it again replaces the
  // handlers set before, since each slot holds one.
  void Listen(TouchInput* input, const engine::Object* receiver) {
    const auto position = [&](const char* what) {
      return [this, what](Vec2 p) { log.push_back(At(what, p)); };
    };
    const auto plain = [&](const char* what) { return [this, what] { log.push_back(what); }; };
    input->onTapStart.Set(receiver, position("tapStart"));
    input->onTap.Set(receiver, position("tap"));
    input->onLongtapStart.Set(receiver, position("longStart"));
    input->onLongtapEnd.Set(receiver, position("longEnd"));
    input->onBeginDrag.Set(receiver, position("begin"));
    input->onDraging.Set(receiver, position("drag"));
    input->onDragingDelta.Set(receiver, position("delta"));
    input->onEndDrag.Set(receiver, position("end"));
    input->onFlickUp.Set(receiver, plain("flickUp"));
    input->onFlickDown.Set(receiver, plain("flickDown"));
  }

  engine::GameObject* pad_object = nullptr;
  TouchInput* pad = nullptr;
  Log log;
};

// With the default threshold of 0.4 seconds, a hold of 0.3 is a tap and one of 0.5 a long tap,
// which ends in "longEnd" with no "tap". With long taps switched off, the same 0.5 seconds give a
// plain tap.
TEST_F(TouchInputTest, QuickPressIsATapAndAHeldOneALongTap) {
  finger.Press(Screen({}));
  StepSeconds(0.3);
  finger.Release();
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("tapStart 320,568", "tap 320,568"));
  EXPECT_EQ(pad->pointerId(), TouchInput::INVALID_POINTOR_ID);

  log.clear();
  finger.Press(Screen({10.0f, 20.0f}));
  engine.Step(kFrame);
  // Read only after the step that delivers the press, since that is when the component notes its
  // own start time.
  const double pressed = engine.GetClock().UnscaledTime();
  double long_at = 0.0;
  // Replaces the logging handler, so it has to write the log line itself besides noting the time.
  pad->onLongtapStart.Set(canvas, [&](Vec2 p) {
    long_at = engine.GetClock().UnscaledTime();
    log.push_back(At("longStart", p));
  });
  StepSeconds(0.5);
  // The threshold is looked at once per update, so the long tap may come up to a frame late.
  EXPECT_NEAR(long_at - pressed, 0.4, kFrame + 1e-6);
  EXPECT_TRUE(pad->isLongtap());
  finger.Release();
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("tapStart 330,588", "longStart 330,588", "longEnd 330,588"));

  log.clear();
  pad->enableLongTap = false;
  finger.Press(Screen({}));
  StepSeconds(0.5);
  finger.Release();
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("tapStart 320,568", "tap 320,568"));
}

// The first move both begins the drag and arrives as a drag event of its own, hence the zero
// offset and delta. "longEnd" comes before "begin" and already carries the drag's start, 340,568,
// not the point pressed. The release gives "end" alone, because the press was over once the drag
// began.
TEST_F(TouchInputTest, DragEndsTheLongTapAndReportsOffsetAndDelta) {
  finger.Press(Screen({}));
  StepSeconds(0.5);
  finger.MoveTo(Screen({20.0f, 0.0f}));  // beyond the drag threshold: the drag begins here
  engine.Step(kFrame);
  finger.MoveTo(Screen({25.0f, 10.0f}));
  engine.Step(kFrame);
  finger.Release();
  engine.Step(kFrame);
  EXPECT_THAT(
      log, ElementsAre("tapStart 320,568", "longStart 320,568", "longEnd 340,568", "begin 340,568",
                       "drag 0,0", "delta 0,0", "drag 5,10", "delta 5,10", "end 345,578"));
  EXPECT_FALSE(pad->isPointorDown());
  EXPECT_EQ(pad->draggingId(), TouchInput::INVALID_POINTOR_ID);
}

TEST_F(TouchInputTest, FlicksAreToldOnEveryDragEventBeyondTheDistance) {
  finger.Press(Screen({}));
  engine.Step(kFrame);
  // Less the 10 units at which the drag begins, these give offsets 0, 30, 31, 40, 50, -10 and -40.
  // Exactly 30 is not yet a flick, as the distance must be exceeded.
  for (float y : {10.0f, 40.0f, 41.0f, 50.0f, 60.0f, 0.0f, -30.0f}) {
    finger.MoveTo(Screen({0.0f, y}));
    engine.Step(kFrame);
  }
  Log flicks;
  for (const std::string& entry : log) {
    // "drag" picks the offsets only; the movements are logged as "delta" and drop out here.
    if (entry.starts_with("flick") || entry.starts_with("drag")) flicks.push_back(entry);
  }
  // Offsets count from where the drag began (10 units up).
  EXPECT_THAT(flicks,
              ElementsAre("drag 0,0", "drag 0,30", "drag 0,31", "flickUp", "drag 0,40", "flickUp",
                          "drag 0,50", "flickUp", "drag 0,-10", "drag 0,-40", "flickDown"));
}

TEST_F(TouchInputTest, OnePressAtATimeButADragFreesThePress) {
  testing::PointerInjector second(engine, 1);
  finger.Press(Screen({}));
  engine.Step(kFrame);
  // Both halves of this tap are ignored: the press because pointer 0 is followed, the release
  // because pointer 1 is not.
  second.Tap(Screen({50.0f, 50.0f}));
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("tapStart 320,568"));
  EXPECT_EQ(pad->pointerId(), 0);

  log.clear();
  // Starting the drag frees pointerId_, so the second finger's press is now taken while the first
  // goes on dragging. Releasing the first then ends only the drag, and pointer 1 stays followed
  // until its own release gives a tap.
  finger.MoveTo(Screen({0.0f, 20.0f}));
  engine.Step(kFrame);
  second.Press(Screen({50.0f, 50.0f}));
  engine.Step(kFrame);
  finger.Release();
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("begin 320,588", "drag 0,0", "delta 0,0", "tapStart 370,618",
                               "end 320,588"));
  EXPECT_EQ(pad->pointerId(), 1);
  second.Release();
  engine.Step(kFrame);
  EXPECT_EQ(log.back(), "tap 370,618");
}

TEST_F(TouchInputTest, LocalPositionsOutsidePointerIdsAndGoneOwners) {
  // The rectangle's own coordinates, once it has started.
  engine::RectTransform::Of(*pad_object)->SetAnchoredPosition({100.0f, -100.0f});
  // The canvas was found when the pad started in the fixture's constructor, so the switch works at
  // once. The pad's centre now lies at 100,-100, which makes a touch at 110,-80 the local point
  // 10,20.
  pad->useUIposition = true;
  finger.Tap(Screen({110.0f, -80.0f}));
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("tapStart 10,20", "tap 10,20"));

  // A pointer id that means "none" is not followed.
  log.clear();
  // An idle pad holds this very id in pointerId_, so without the explicit check such a pointer
  // would seem to be the one followed.
  testing::PointerInjector none(engine, TouchInput::INVALID_POINTOR_ID);
  none.Tap(Screen({100.0f, -100.0f}));
  engine.Step(kFrame);
  EXPECT_THAT(log, IsEmpty());

  // A listener that is gone is not called; setting a slot replaces the handler.
  engine::GameObject* screen = engine.CreateObject("screen");
  Listen(pad, screen);
  engine::Destroy(screen);
  int taps = 0;
  // This handler has no receiver, so it outlives the destroyed one and counts the tap. The press
  // would have logged "tapStart", but that handler went with `screen`.
  pad->onTap.Set([&](Vec2) { ++taps; });
  finger.Tap(Screen({100.0f, -100.0f}));
  engine.Step(kFrame);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(taps, 1);
}

// The release falls while the pad is inactive and never reaches it. Waiting 0.5 seconds
// afterwards, longer than the threshold, shows that the old press does not grow into a long tap,
// and the tap that follows shows that the pointer id is free again. The first press thus leaves a
// "tapStart" without a "tap".
TEST_F(TouchInputTest, PressHeldWhileThePadGoesAwayIsForgotten) {
  finger.Press(Screen({}));
  engine.Step(kFrame);
  pad_object->SetActive(false);
  finger.Release();
  engine.Step(kFrame);
  pad_object->SetActive(true);
  StepSeconds(0.5);
  EXPECT_FALSE(pad->isLongtap());
  finger.Tap(Screen({}));
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("tapStart 320,568", "tapStart 320,568", "tap 320,568"));
}

// ---- long-tap control

class UIEventLongTapTest : public testing::UiFixture {
 protected:
  UIEventLongTapTest() {
    // A scrolling list with one control in it.
    engine::GameObject* view = MakeUi("view", nullptr, {400.0f, 400.0f});
    view->AddComponent<engine::Image>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    auto* content = engine::RectTransform::Of(*engine.CreateObject("content", view));
    // At 1000 units in a view of 400 the content has 300 to spare above and below, enough for the
    // test's move of 100 to scroll it.
    content->SetCentered({400.0f, 1000.0f});
    scroll->SetContent(content);
    engine::GameObject* control = MakeUi("control", &content->Owner(), {200.0f, 100.0f});
    control->AddComponent<engine::Image>();
    long_tap = control->AddComponent<UIEventLongTap>();
    long_tap->onClick.AddListener([this] { log.push_back("click"); });
    long_tap->onLongtap.AddListener([this] { log.push_back("longtap"); });
  }

  UIEventLongTap* long_tap = nullptr;
  Log log;
};

// The cases share one control, so each also relies on the one before leaving no state behind,
// which the bTapped check confirms. A hold of 0.35 seconds is already a long tap here, though
// TouchInput's default of 0.4 would make it a tap.
TEST_F(UIEventLongTapTest, ClickLongTapOrNothingForAScroll) {
  struct Case {
    double hold;
    float move;
    Log expected;
  };
  const Case cases[] = {
      {0.1, 0.0f, {"click"}},
      {0.35, 0.0f, {"longtap"}},
      {1.0, 0.0f, {"longtap"}},  // once only
      {0.1, 100.0f, {}},         // became a scroll
  };
  for (const Case& c : cases) {
    log.clear();
    finger.Press(Screen({}));
    StepSeconds(c.hold);
    if (c.move != 0.0f) {
      finger.MoveTo(Screen({0.0f, c.move}));
      engine.Step(kFrame);
    }
    finger.Release();
    engine.Step(kFrame);
    EXPECT_EQ(log, c.expected) << "held " << c.hold << ", moved " << c.move;
    EXPECT_FALSE(long_tap->bTapped());
    StepSeconds(1.0);  // the scroll settles
  }
}

// ---- tap effect

// A tap effect in front of an orthographic camera whose view is 2 units high; the effect's
// own space is scaled by 2, so that only the middle half of the screen's height lies inside
// -1 to 1 there.
class TapEffectTest : public testing::UiFixture {
 protected:
  TapEffectTest() {
    engine::TemplateRegistry::Register("tap_fx", [](engine::GameObject& root) {
      root.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});
      return true;
    });
    engine::TemplateRegistry::Register("trail_fx", [](engine::GameObject& root) {
      auto* particles = root.AddComponent<engine::ParticleSystem>();
      root.AddComponent<DragEffect>()->particle = particles;
      return true;
    });
    engine::GameObject* eye = engine.CreateObject("camera");
    eye->GetTransform().SetLocalPosition({0.0f, 0.0f, -20.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.0f);

    engine::GameObject* object = engine.CreateObject("effects");
    // Kept inactive until the camera and template names are set, because Awake copies the
    // templates and would otherwise run before it knew them.
    object->SetActive(false);
    object->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    effect = object->AddComponent<TapEffect>();
    effect->targetCamera = camera;
    effect->tapEffectTemplate = "tap_fx";
    effect->dragEffectTemplate = "trail_fx";
    object->SetActive(true);
  }
  // Templates are registered by name through static calls, outside the fixture's objects, so they
  // are taken out again before the next test registers the same names.
  ~TapEffectTest() override {
    engine::TemplateRegistry::Unregister("tap_fx");
    engine::TemplateRegistry::Unregister("trail_fx");
  }

  // The screen point a quarter of the screen's height above its centre maps to y 1.
  static constexpr Vec2 kUpperEdge{320.0f, 568.0f + 284.0f};

  TapEffect* effect = nullptr;
};

TEST_F(TapEffectTest, EffectShowsWhereTheFingerTouchesAndTheTrailFollows) {
  ASSERT_NE(effect->instance(), nullptr);
  ASSERT_NE(effect->instanceDrag(), nullptr);
  EXPECT_FALSE(effect->instance()->ActiveSelf());
  // The copy keeps its template's own scale although its parent is scaled by 0.5.
  EXPECT_TRUE(effect->instance()->GetTransform().LocalScale() == Vec3(3.0f, 3.0f, 3.0f));
  EXPECT_FALSE(effect->instanceDrag()->IsPlaying());

  // 284 of 1136 pixels is a quarter of the 2-unit view, 0.5 in the world, and the parent's scale
  // of 0.5 turns that into y 1. The limit itself still counts as inside.
  finger.Press(kUpperEdge);
  engine.Step(kFrame);
  engine::GameObject* tap = effect->instance();
  EXPECT_TRUE(tap->ActiveSelf());
  EXPECT_TRUE(engine::ApproxEqual(tap->GetTransform().LocalPosition(), {0.0f, 1.0f, -10.0f}));
  EXPECT_TRUE(effect->instanceDrag()->IsPlaying());

  // Outside -1 to 1 the trail stays where it was.
  finger.MoveTo({320.0f, 1100.0f});
  engine.Step(kFrame);
  EXPECT_TRUE(engine::ApproxEqual(effect->instanceDrag()->GetTransform().LocalPosition(),
                                  {0.0f, 1.0f, -10.0f}));
  // 160 pixels right of the centre is 160 / 1136 * 2, about 0.28 in the world and 0.56 in the
  // effect's space; y comes to -1, the lower limit.
  finger.MoveTo({320.0f + 160.0f, 568.0f - 284.0f});
  engine.Step(kFrame);
  const float x = 640.0f / 1136.0f;  // half the view's width, doubled
  EXPECT_TRUE(engine::ApproxEqual(effect->instanceDrag()->GetTransform().LocalPosition(),
                                  {x, -1.0f, -10.0f}));
  finger.Release();
  engine.Step(kFrame);
  EXPECT_FALSE(effect->instanceDrag()->IsPlaying());

  // The position held while the app is away is where the effect stands.
  tap->GetTransform().SetLocalPosition({0.5f, 0.5f, -10.0f});
  effect->OnApplicationPause(true);
  // The corner maps to y -2, so this press gives no new position and the effect stays at 0.5, 0.5,
  // where it stood at the pause.
  finger.Press({0.0f, 0.0f});  // outside
  engine.Step(kFrame);
  EXPECT_TRUE(engine::ApproxEqual(tap->GetTransform().LocalPosition(), {0.5f, 0.5f, -10.0f}));
}

}  // namespace
}  // namespace dobon::ui
