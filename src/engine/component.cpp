/*
 * Passes a component's requests on to the engine, which holds the routines and delayed calls. Each
 * request carries this component as its owner, so stopping or cancelling everything concerns its
 * own entries. Starting a routine needs an active object, while a delayed call needs only a live
 * component.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace dobon::engine {

Transform& Component::GetTransform() const {
  return owner_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GetEngine().RefreshComponent(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // The component's own enabled flag is not asked, so a disabled one on an active object can still
  // start routines.
  if (!IsAlive() || !owner_->ActiveInHierarchy()) {
    GetEngine().ReportError("Routine not started: its object is inactive or destroyed");
    return {};
  }
  return GetEngine().routines_.Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
  GetEngine().routines_.Stop(this, handle);
}

void Component::StopAllCoroutines() {
  GetEngine().routines_.StopAll(this);
}

bool Component::IsRunning(RoutineHandle handle) const {
  return GetEngine().routines_.IsRunning(this, handle);
}

DelayedCall Component::Invoke(std::function<void()> fn, double seconds) {
  if (!IsAlive()) return {};
  const Clock& clock = GetEngine().GetClock();
  // The due time is in scaled time, so it does not come nearer while the time scale is 0. A
  // negative or NaN delay counts as 0: at time 10, a delay of -1 is due at 10.
  return GetEngine().delayed_.Add(
      this, std::move(fn), clock.Time() + (seconds > 0.0 ? seconds : 0.0), clock.FrameCount());
}

void Component::CancelInvoke(DelayedCall call) {
  GetEngine().delayed_.Cancel(this, call);
}

void Component::CancelInvoke() {
  GetEngine().delayed_.CancelAll(this);
}

bool Component::IsInvoking() const {
  return GetEngine().delayed_.IsPending(this);
}

bool Component::IsInvoking(DelayedCall call) const {
  return GetEngine().delayed_.IsPending(this, call);
}

}  // namespace dobon::engine
