/*
 * Queues pointer, wheel and text input on the engine's event system, where it waits until the
 * engine steps. Press and MoveTo store the position that Release reuses. The path and object forms
 * of Tap find a centre through CenterOf, then queue the same press and release as a tap at a
 * point. Drag alone steps the engine itself.
 */
#include "testing/pointer_injector.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/rect_transform.h"

namespace dobon::testing {

void PointerInjector::Press(engine::Vec2 position) {
  position_ = position;
  engine_.Events().QueuePointerDown(pointer_id_, position);
}

void PointerInjector::MoveTo(engine::Vec2 position) {
  position_ = position;
  engine_.Events().QueuePointerMove(pointer_id_, position);
}

void PointerInjector::Release() {
  engine_.Events().QueuePointerUp(pointer_id_, position_);
}

void PointerInjector::Tap(engine::Vec2 position) {
  // No step comes between the two, so both wait for the same frame.
  Press(position);
  Release();
}

std::optional<engine::Vec2> PointerInjector::CenterOf(std::string_view path) const {
  const engine::GameObject* object = engine_.Find(path);
  return object ? CenterOf(*object) : std::nullopt;
}

std::optional<engine::Vec2> PointerInjector::CenterOf(const engine::GameObject& object) const {
  if (!object.ActiveInHierarchy()) return std::nullopt;
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  // Where it would be after the next frame fits the canvases to the screen.
  engine::Canvas::LayOutRootCanvases(engine_);
  return rect->ScreenRect().Center();
}

bool PointerInjector::Tap(std::string_view path) {
  const std::optional<engine::Vec2> center = CenterOf(path);
  if (!center) return false;
  Tap(*center);
  return true;
}

bool PointerInjector::Tap(const engine::GameObject& object) {
  const std::optional<engine::Vec2> center = CenterOf(object);
  if (!center) return false;
  Tap(*center);
  return true;
}

void PointerInjector::Drag(engine::Vec2 from, engine::Vec2 to, int frames, double dt) {
  // Zero or a negative count becomes one move straight to `to`, which also keeps the division
  // below from a zero divisor.
  frames = std::max(frames, 1);
  Press(from);
  engine_.Step(dt);
  for (int i = 1; i <= frames; ++i) {
    // With `frames` 4 the moves land at 1/4, 1/2, 3/4 and 1 of the way, so the release happens
    // exactly at `to`, after six steps in all.
    MoveTo(engine::Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    engine_.Step(dt);
  }
  Release();
  engine_.Step(dt);
}

void PointerInjector::Wheel(engine::Vec2 position, engine::Vec2 delta) {
  engine_.Events().QueueScroll(position, delta);
}

void PointerInjector::Type(std::string text) {
  engine_.Events().QueueText(std::move(text));
}

void PointerInjector::Backspace() {
  engine_.Events().QueueBackspace();
}

void PointerInjector::Submit() {
  engine_.Events().QueueSubmit();
}

}  // namespace dobon::testing
