#pragma once

#include "engine/event.h"
#include "engine/selectable.h"

namespace dobon::engine {

// A button: a click on it while it is interactable raises onClick.
class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& event) override;
};

}  // namespace dobon::engine
