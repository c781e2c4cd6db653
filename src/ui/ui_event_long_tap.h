#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/pointer_handlers.h"

namespace dobon::ui {

// Gives a control either a plain click or, when it is held for logtapThreshold seconds
// (unscaled), a long tap instead; the release after a long tap raises nothing, and neither
// does a press that turned into a scroll.
class UIEventLongTap : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler {
 public:
  engine::Event<> onClick;
  engine::Event<> onLongtap;
  float logtapThreshold = 0.3f;

  bool bTapped() const { return bTapped_; }
  float timeTapStart() const { return timeTapStart_; }

  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;

 protected:
  void Update() override;
  // A press held while the control goes away is forgotten: no long tap fires later.
  void OnDisable() override { bTapped_ = false; }

 private:
  bool bTapped_ = false;
  float timeTapStart_ = 0.0f;
};

}  // namespace dobon::ui
