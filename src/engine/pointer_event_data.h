#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/weak_ref.h"

namespace dobon::engine {

// What the event system knows about one pointer (a finger), handed to the pointer handlers.
// Positions are screen pixels. The objects read null once destroyed.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // now
  Vec2 delta;          // since the previous event of this pointer
  Vec2 pressPosition;  // where the press began
  // The object the raycast hit at the press, and now.
  WeakRef<GameObject> pointerPressRaycast;
  WeakRef<GameObject> pointerCurrentRaycast;
  // The object that took the press (gets up and click), the object first hit, and the one
  // that takes the drag.
  WeakRef<GameObject> pointerPress;
  WeakRef<GameObject> rawPointerPress;
  WeakRef<GameObject> pointerDrag;
  bool dragging = false;
  // A click is raised on release while this holds; a drag taken by another object clears it.
  bool eligibleForClick = false;
  // A drag begins only after the pointer moved the event system's threshold; a handler may
  // clear this while the drag is being set up (InitializePotentialDragHandler).
  bool useDragThreshold = true;
};

}  // namespace dobon::engine
