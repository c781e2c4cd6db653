#pragma once

#include <string_view>

#include "engine/math.h"

namespace dobon::engine {

struct PointerEventData;

// Interfaces a component implements to receive pointer events from the event system. An
// event goes to the first object, from the one hit upwards, that has an enabled component
// on an active object implementing the interface; every such component of that object gets
// it.

class PointerDownHandler {
 public:
  virtual void OnPointerDown(PointerEventData& event) = 0;

 protected:
  ~PointerDownHandler() = default;
};

class PointerUpHandler {
 public:
  virtual void OnPointerUp(PointerEventData& event) = 0;

 protected:
  ~PointerUpHandler() = default;
};

// A press and release on the same object, with no drag taken by another object between.
class PointerClickHandler {
 public:
  virtual void OnPointerClick(PointerEventData& event) = 0;

 protected:
  ~PointerClickHandler() = default;
};

// Told at the press when this object would take a drag, before any movement.
class InitializePotentialDragHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;

 protected:
  ~InitializePotentialDragHandler() = default;
};

class BeginDragHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& event) = 0;

 protected:
  ~BeginDragHandler() = default;
};

// Taking drags: the object found for this interface at the press is the drag target.
class DragHandler {
 public:
  virtual void OnDrag(PointerEventData& event) = 0;

 protected:
  ~DragHandler() = default;
};

class EndDragHandler {
 public:
  virtual void OnEndDrag(PointerEventData& event) = 0;

 protected:
  ~EndDragHandler() = default;
};

// The selected object (the one text goes to) changes at each press.
class SelectHandler {
 public:
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

 protected:
  ~SelectHandler() = default;
};

// A turn of the mouse wheel over this object: `delta` in wheel steps, y positive away from the
// player (the content should move down, showing what lies above).
class ScrollHandler {
 public:
  virtual void OnScroll(PointerEventData& event, Vec2 delta) = 0;

 protected:
  ~ScrollHandler() = default;
};

// Typed text for the selected object.
class TextInputHandler {
 public:
  virtual void OnTextInput(std::string_view text) = 0;
  virtual void OnBackspace() = 0;
  virtual void OnSubmit() = 0;

 protected:
  ~TextInputHandler() = default;
};

}  // namespace dobon::engine
