#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/weak_ref.h"

namespace dobon::engine {
class RectTransform;
}  // namespace dobon::engine

namespace dobon::ui {

class UICustomGridLayoutGroup;

// The record on every cell of a recycling grid list: the data index it shows and how far its
// content has loaded. A hidden cell becomes reusable exactly when its load has completed.
class ListItemContent : public engine::Component {
 public:
  enum class eState {
    Ready = 0,          // free to reuse
    Loading = 1,        // being filled
    LoadCompleted = 2,  // filled and shown
  };

  int index() const { return _index; }
  void SetIndex(int value) { _index = value; }
  eState state() const { return _state; }
  // A load that completes while the cell is hidden leaves it Ready.
  void SetState(eState value);
  bool isHide() const { return _isHide; }
  // Hiding a loaded cell makes it Ready.
  void SetIsHide(bool value);
  // The cell's rectangle (looked up once).
  engine::RectTransform* rectTransform();

 private:
  friend class UICustomGridLayoutGroup;

  int _index = 0;
  eState _state = eState::Ready;
  bool _isHide = false;
  engine::WeakRef<engine::RectTransform> rect_;
  bool rect_looked_up_ = false;
  // Counts the fills, so that a completion action only ever completes its own fill.
  std::uint64_t load_ = 0;
};

}  // namespace dobon::ui
