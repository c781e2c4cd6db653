#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/pointer_event_data.h"
#include "engine/weak_ref.h"

namespace dobon::engine {

class Engine;
class GameObject;

// Routes pointer and text input to the UI. Input is queued (by a platform layer, or by tests
// through testing::PointerInjector) and dispatched in the input phase of the next frame (see
// engine.h), in the order it was queued. One per engine (Engine::Events()).
//
// A press raycasts at its position (Raycast below), selects the object that takes selection
// there (SelectHandler), sends OnPointerDown to the first object upwards that handles it and
// remembers it as the pressed object (or, without one, the first that handles clicks); the
// first object upwards that handles drags becomes the drag target. Moving beyond the drag
// threshold begins the drag; when the drag target is not the pressed object, the pressed
// object gets OnPointerUp at once and no click follows. A release sends OnPointerUp to the
// pressed object, OnPointerClick when the release lands on the same click handler, and
// OnEndDrag to a drag target that was dragging. Handlers that throw are reported; the rest of
// the input still goes out.
class EventSystem {
 public:
  explicit EventSystem(Engine& engine) : engine_(engine) {}
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  void QueuePointerDown(int pointer_id, Vec2 position);
  void QueuePointerMove(int pointer_id, Vec2 position);
  void QueuePointerUp(int pointer_id, Vec2 position);
  // A wheel turn of `delta` steps with the pointer at `position`: it goes to the first scroll
  // handler from the object hit upwards.
  void QueueScroll(Vec2 position, Vec2 delta);
  // Text for the selected object (an input field being edited).
  void QueueText(std::string text);
  void QueueBackspace();
  void QueueSubmit();

  // While off, queued input is dropped; turning it off lets go of every held pointer
  // (OnPointerUp and OnEndDrag, no click). Screens turn it off behind a curtain.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // With multi-touch off, a second pointer is ignored while one is held.
  bool MultiTouch() const { return multi_touch_; }
  void SetMultiTouch(bool enabled) { multi_touch_ = enabled; }
  // Pixels a pointer moves from its press before a drag begins.
  float DragThreshold() const { return drag_threshold_; }
  void SetDragThreshold(float pixels) { drag_threshold_ = pixels > 0.0f ? pixels : 0.0f; }

  // The objects whose raycast-target graphics lie under a screen point, topmost first:
  // a higher canvas sorting order first, then what comes later in the hierarchy. Objects
  // inactive in the hierarchy, graphics outside a canvas or disabled, subtrees under a
  // canvas group that does not block raycasts, and anything clipped by a RectMask2D are
  // passed over.
  std::vector<GameObject*> RaycastAll(Vec2 position) const;
  GameObject* Raycast(Vec2 position) const;

  // The object that text goes to (null when none or destroyed).
  GameObject* Selected() const { return selected_.Get(); }
  // Tells the old selection OnDeselect and the new one OnSelect.
  void SetSelected(GameObject* object);
  bool IsPointerHeld(int pointer_id) const { return held_.contains(pointer_id); }

  // The primary pointer (id 0: the mouse, or the first finger) as this frame's input phase
  // left it, whatever lies under it: for effects that follow the finger over the whole screen.
  static constexpr int kPrimaryPointerId = 0;
  bool PrimaryPointerWentDown() const;  // in this frame
  bool PrimaryPointerWentUp() const;    // in this frame; also when input was turned off
  bool PrimaryPointerHeld() const { return primary_.held; }
  // Screen pixels; where it was last seen.
  Vec2 PrimaryPointerPosition() const { return primary_.position; }

  // The first object from `from` upwards with an enabled component on an active object that
  // implements Handler; null when none.
  template <class Handler>
  static GameObject* FindHandler(GameObject* from);

 private:
  friend class Engine;

  enum class Kind { kDown, kMove, kUp, kScroll, kText, kBackspace, kSubmit };
  struct Queued {
    Kind kind;
    int pointer_id = 0;
    Vec2 position;
    std::string text;
    Vec2 delta;  // a wheel turn
  };
  using Pointer = std::shared_ptr<PointerEventData>;
  struct Primary {
    bool held = false;
    Vec2 position;
    std::uint64_t down_frame = 0;  // frame counts; 0: never
    std::uint64_t up_frame = 0;
  };

  // Phase 2 of the frame.
  void Process();
  void Down(int pointer_id, Vec2 position);
  void Move(int pointer_id, Vec2 position);
  void Up(int pointer_id, Vec2 position);
  void Release(const Pointer& pointer, bool click);
  void Track(const Queued& input);
  std::uint64_t Frame() const;
  // Calls fn on every enabled Handler component of `target`; false when there was none.
  template <class Handler, class Fn>
  bool Execute(GameObject* target, Fn&& fn);

  Engine& engine_;
  std::vector<Queued> queue_;
  std::map<int, Pointer> held_;
  WeakRef<GameObject> selected_;
  Primary primary_;
  float drag_threshold_ = 10.0f;
  bool enabled_ = true;
  bool multi_touch_ = true;
};

template <class Handler>
GameObject* EventSystem::FindHandler(GameObject* from) {
  for (GameObject* o = from; o && o->IsAlive(); o = o->Parent()) {
    for (Component* c : o->GetComponents<Component>()) {
      if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c)) return o;
    }
  }
  return nullptr;
}

}  // namespace dobon::engine
