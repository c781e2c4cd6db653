#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/delayed_call.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace dobon::engine {

class GameObject;
class Transform;

// A behaviour attached to a scene object; derive and override the life-cycle calls.
// Components are made only by GameObject::AddComponent<T>(...); the owner is known from
// Awake on (not in the constructor). Include engine/game_object.h for the templates below.
//
// Life cycle, for each component:
//   Awake      once, the first time its object is active in the hierarchy (even if the
//              component itself is disabled)
//   OnEnable   each time it becomes enabled while its object is active
//   Start      once, just before its first Update
//   Update, LateUpdate   each frame while enabled and active (see engine.h for the order)
//   OnDisable  each time it stops being enabled-and-active, and before OnDestroy
//   OnDestroy  once at its destruction, if it ever woke
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& Owner() const { return *owner_; }
  Transform& GetTransform() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy (it receives Update).
  bool IsActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component. Fails (empty handle, error reported) when
  // this component is dead or its object is not active.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  bool IsRunning(RoutineHandle handle) const;

  // Calls fn after `seconds` of scaled time, unless cancelled or this component dies first.
  // Delayed calls run also while the object is inactive.
  DelayedCall Invoke(std::function<void()> fn, double seconds);
  template <class T>
  requires std::is_base_of_v<Component, T> DelayedCall Invoke(void (T::*method)(), double seconds) {
    T* self = static_cast<T*>(this);
    return Invoke([self, method] { (self->*method)(); }, seconds);
  }
  void CancelInvoke(DelayedCall call);
  void CancelInvoke();  // every pending call of this component
  bool IsInvoking() const;
  bool IsInvoking(DelayedCall call) const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The app went to the background (true) or came back to the foreground (false); see
  // Engine::SetApplicationPaused.
  virtual void OnApplicationPause(bool pause) { (void)pause; }

 private:
  friend class Engine;
  friend class GameObject;

  // Asked just before Awake; false destroys the object at once (single-instance helpers).
  virtual bool ClaimSingleInstance() { return true; }

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  bool torn_down_ = false;
  // Whether the class has an Update / LateUpdate of its own (set by AddComponent); the frame
  // lists only those that do.
  bool has_update_ = true;
  bool has_late_update_ = true;
  bool is_canvas_ = false;  // set when attached
  // Which of the engine's lists hold it now (see Engine::Relist).
  bool in_start_list_ = false;
  bool in_update_list_ = false;
  bool in_late_list_ = false;
  bool in_canvas_list_ = false;
  // Its place among its object's components: later attached, later listed.
  std::uint64_t attach_order_ = 0;
};

}  // namespace dobon::engine
