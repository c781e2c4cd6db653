#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/math.h"

namespace dobon::testing {

// A finger and a keyboard for tests. What it queues reaches the UI in the input phase of the
// next frame, through the engine's event system, so it meets the same raycast as a player's
// touch: a tap on a button under an input mask lands on the mask.
//   PointerInjector finger(engine);
//   ASSERT_TRUE(finger.Tap("Canvas/Dialog/OK"));
//   engine.Step(kFrame);
class PointerInjector {
 public:
  explicit PointerInjector(engine::Engine& engine, int pointer_id = 0)
      : engine_(engine), pointer_id_(pointer_id) {}

  void Press(engine::Vec2 position);
  void MoveTo(engine::Vec2 position);
  void Release();  // where the pointer is
  void Tap(engine::Vec2 position);

  // The screen centre of the object at `path` (from the roots); none when it is missing,
  // inactive or has no RectTransform.
  std::optional<engine::Vec2> CenterOf(std::string_view path) const;
  // The same for a live object, which may share its path with others (cells of a list).
  std::optional<engine::Vec2> CenterOf(const engine::GameObject& object) const;
  // Taps that centre; false, with nothing queued, when there is none.
  bool Tap(std::string_view path);
  bool Tap(const engine::GameObject& object);

  // Steps the engine itself: a press, `frames` frames each moving an equal part of the way,
  // then the release, each in a frame of its own.
  void Drag(engine::Vec2 from, engine::Vec2 to, int frames, double dt = 1.0 / 60.0);

  // A wheel turn of `delta` steps (y positive away from the player) with the pointer at
  // `position`, delivered in the next frame.
  void Wheel(engine::Vec2 position, engine::Vec2 delta);

  void Type(std::string text);
  void Backspace();
  void Submit();

 private:
  engine::Engine& engine_;
  int pointer_id_;
  engine::Vec2 position_;
};

}  // namespace dobon::testing
