#pragma once

#include <ostream>
#include <string>

#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "testing/engine_fixture.h"
#include "testing/pointer_injector.h"

namespace dobon::engine {

// Readable values in test failures.
inline void PrintTo(Vec2 v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << ")";
}

}  // namespace dobon::engine

namespace dobon::testing {

// An engine with one root canvas "Canvas" over a 640 x 1136 screen (one canvas unit per
// pixel, the origin of the canvas at the screen's centre) and a finger to tap with.
class UiFixture : public EngineFixture {
 protected:
  UiFixture() {
    engine::Screen::Reset();
    canvas_object = engine.CreateObject("Canvas");
    canvas = canvas_object->AddComponent<engine::Canvas>();
  }
  ~UiFixture() override { engine::Screen::Reset(); }

  // A UI object of that size, centred at `position` in its parent's rectangle.
  engine::GameObject* MakeUi(std::string name, engine::GameObject* parent, engine::Vec2 size,
                             engine::Vec2 position = {}) {
    engine::GameObject* o = engine.CreateObject(std::move(name), parent ? parent : canvas_object);
    engine::RectTransform::Of(*o)->SetCentered(size, position);
    return o;
  }
  // Screen pixels of a canvas position (canvas origin at the screen's centre).
  static engine::Vec2 Screen(engine::Vec2 canvas_position) {
    return canvas_position + engine::Vec2{320.0f, 568.0f};
  }

  engine::GameObject* canvas_object = nullptr;
  engine::Canvas* canvas = nullptr;
  PointerInjector finger{engine};
};

}  // namespace dobon::testing
