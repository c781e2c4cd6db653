#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/delayed_call.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/main_thread_queue.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/weak_ref.h"

namespace dobon::engine {

class Canvas;

struct RunOptions {
  double display_rate = 60.0;    // frames per second
  std::uint64_t max_frames = 0;  // 0: until Quit()
  // Frames back to back without sleeping, each stepping one display period of virtual time
  // (a headless run of many frames).
  bool unthrottled = false;
};

// The headless engine: owns the root objects, the clock, routines, delayed calls, the
// main-thread queue and the scenes. One engine is Engine::Current() while it lives (tests
// make one on the stack); destroying it destroys every object (OnDisable / OnDestroy run)
// and drops pending work.
//
// THE FRAME. Step(dt) runs one frame, in this order:
//   0. the clock advances by dt (scaled delta clamped to MaximumDeltaTime)
//   1. the main-thread queue is drained (work posted before this point), then the installed
//      web backend hands over the requests that finished (their completions run here)
//   2. input: the input hook runs, then the event system dispatches the pointer and text
//      input queued before this point to the UI (root canvases are fitted to the screen
//      first; see EventSystem)
//   3. Start, then Update: every component that is enabled on an active object at the start
//      of this phase and not yet started gets Start, then each of them (if still enabled)
//      gets Update, in hierarchy order (roots in order, an object's components before its
//      children). Components made during this phase start in the next frame.
//   4. routine resumptions (routines whose wait is over, in start order), then delayed calls
//      that are due (by due time)
//   5. LateUpdate of every started, enabled component on an active object
//   6. destruction: OnDisable / OnDestroy of what was destroyed (by Destroy) during the
//      frame, then their memory is released; then a scene load requested during the frame
//      is carried out (see SceneManager)
// After the frame, the present hook runs (a window draws what the frame left and the sound
// output follows the sources); headless runs have none.
// Audio sources have no phase of their own: their positions follow the audio clock set in
// step 0 (see audio_source.h), so every phase reads the same audio time.
// Exceptions from component calls, routines, delayed calls and queued work are reported to
// the error reporter; they never stop the frame. Every phase above is guarded the same way (a
// throw out of the input hook or a web chunk handler is reported as well), so one throw never
// stops later frames.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine, or nullptr. Main thread only.
  static Engine* Current();

  std::shared_ptr<MainThreadQueue> MainQueue() { return queue_; }
  Clock& GetClock() { return clock_; }
  const Clock& GetClock() const { return clock_; }
  SceneManager& Scenes() { return scenes_; }
  EventSystem& Events() { return events_; }

  // Runs exactly one frame of dt seconds.
  void Step(double dt);
  // Steps at the display rate with real time (or, unthrottled, at once with the display
  // period) until Quit() or max_frames; returns the number of frames run.
  std::uint64_t Run(const RunOptions& options = {});
  // Ends Run after the current frame.
  void Quit() { quit_requested_ = true; }
  bool InFrame() const { return in_frame_; }

  // The app goes to the background (true) or comes back (false), as the window loses or
  // gains focus or the process is stopped and continued. A change calls OnApplicationPause
  // at once on every enabled component of an active object, in hierarchy order; setting the
  // state it has already does nothing.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return paused_; }

  // Errors (routine exceptions and the like) go here; by default they are dropped.
  void SetErrorReporter(std::function<void(std::string_view)> reporter);
  void ReportError(std::string_view message) const;
  // Phase 2 of the frame: where input is read (before the UI gets what was queued).
  void SetInputHook(std::function<void()> hook) { input_hook_ = std::move(hook); }
  // After each frame, outside it: where the frame is shown. Its errors are reported.
  void SetPresentHook(std::function<void()> hook) { present_hook_ = std::move(hook); }

  // A new active object, last child of `parent` (null: a new root). Null if the parent is
  // dead. It has no components yet, so nothing wakes.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  std::vector<GameObject*> RootObjects() const;
  // Path from the roots, "Root/Child/Leaf"; inactive objects are found too.
  GameObject* Find(std::string_view path) const;

  // Dead at once (lookups skip it, weak references read null, routines stop); OnDisable /
  // OnDestroy and the release happen in phase 6 of this frame (or of the next frame, when
  // called between frames). Children go with their parent.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // OnDisable / OnDestroy now, and out of the hierarchy now. The memory goes as soon as no
  // engine call is on the stack (at the latest at the end of the frame).
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);
  // Keeps the root of `object` across scene loads.
  void DontDestroyOnLoad(GameObject* object);

  // Every live canvas in hierarchy order, on inactive objects too. The list follows each
  // change as it is made, so that fitting the root canvases every frame walks no tree; the
  // vector given stays as it is while its caller goes through it, until the next call.
  const std::vector<Canvas*>& Canvases();
  // How many components take part in Update and in LateUpdate now (benchmarks build trees of
  // the same per-frame work).
  std::size_t UpdatingCount() const { return to_update_.size(); }
  std::size_t LateUpdatingCount() const { return to_late_update_.size(); }

 private:
  friend class Component;
  friend class GameObject;
  friend class SceneManager;
  friend class TemplateRegistry;
  friend class detail::RoutineRunner;
  class DispatchScope;

  // Life-cycle bookkeeping (engine.cpp).
  void RefreshTree(GameObject* object);
  void RefreshComponent(Component* component);
  void ReconcileTree(GameObject* object);
  void ReconcileComponent(Component* component);
  Component* AttachComponent(GameObject* object, std::unique_ptr<Component> component);
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void Call(Component* component, void (Component::*fn)(), const char* what);
  GameObject* NewObject(std::string name, GameObject* parent, bool staged);
  GameObject* InstantiateTemplate(const std::function<bool(GameObject&)>& builder, std::string name,
                                  GameObject* parent);
  void LoadSceneNow(const std::string& name, const std::function<void(Engine&)>& builder);

  void MarkDead(GameObject* object);
  void MarkDead(Component* component);
  void TearDown(GameObject* object);
  void TearDown(Component* component);
  void ProcessDestruction();
  void FreeGraveyard();
  void DestroyEverything();

  void RunStartAndUpdate();
  void RunLateUpdate();
  void RunDelayedCalls();

  // THE LISTS. Who takes part in phases 3 and 5, and the canvases, are kept in sorted lists
  // that follow each change as it is made: a component attached, enabled, disabled, started or
  // destroyed, an object activated, moved or reordered. Each list is in hierarchy order, so a
  // change costs a binary search and an insert, never a walk of the tree; a phase goes through
  // a copy taken as it begins (made again only when its list changed), so what changes during
  // the phase counts from the next one on.
  //
  // Brings the component's entries in line with its state.
  void Relist(Component* component);
  // Takes the component out of every list, or every component below `object` (before the
  // object moves: the entries are found by their place in the hierarchy).
  void Unlist(Component* component);
  void UnlistTree(GameObject* object);
  void RelistTree(GameObject* object);
  // Whether a comes before b in hierarchy order: roots in order, an object's components (in
  // the order attached) before its children.
  static bool HierarchyBefore(const Component* a, const Component* b);
  // Gives siblings[index] a key between its neighbours', renumbering the siblings when there
  // is no room (which keeps their order, and so every list).
  static void KeySibling(std::vector<std::unique_ptr<GameObject>>& siblings, std::size_t index);

  Engine* previous_ = nullptr;
  Clock clock_;
  std::shared_ptr<MainThreadQueue> queue_;
  std::function<void(std::string_view)> reporter_;
  std::function<void()> input_hook_;
  std::function<void()> present_hook_;
  EventSystem events_{*this};
  std::vector<std::unique_ptr<GameObject>> roots_;
  detail::RoutineRunner routines_{*this};
  detail::DelayedCalls delayed_;
  SceneManager scenes_{*this};

  std::vector<GameObject*> pending_objects_;
  std::vector<Component*> pending_components_;
  std::vector<std::unique_ptr<GameObject>> graveyard_objects_;
  std::vector<std::unique_ptr<Component>> graveyard_components_;
  std::vector<GameObject*> staged_roots_;
  // Storage reused from one use to the next, so that destruction allocates nothing once grown.
  std::vector<GameObject*> destroying_objects_;
  std::vector<Component*> destroying_components_;
  std::vector<std::unique_ptr<GameObject>> releasing_objects_;
  std::vector<std::unique_ptr<Component>> releasing_components_;
  bool destroying_ = false;
  bool releasing_ = false;
  // Snapshots of components and children while their callbacks run (which may add, move or
  // destroy): each call uses the stretch above what its callers hold, and gives it back.
  std::vector<Component*> component_stack_;
  std::vector<GameObject*> object_stack_;
  // The live components in hierarchy order: those not yet started, and those whose class has
  // an Update or a LateUpdate of its own. An idle frame walks no tree.
  std::vector<Component*> to_start_;
  std::vector<Component*> to_update_;
  std::vector<Component*> to_late_update_;
  std::uint64_t update_version_ = 0;
  std::uint64_t late_update_version_ = 0;
  // The phases' copies, and the versions they were taken at.
  std::vector<Component*> starting_;
  std::vector<Component*> updating_;
  std::vector<Component*> late_updating_;
  std::uint64_t updating_version_ = ~std::uint64_t{0};
  std::uint64_t late_updating_version_ = ~std::uint64_t{0};
  std::vector<Canvas*> canvases_;
  std::uint64_t canvases_version_ = 0;
  std::vector<Canvas*> canvases_given_;
  std::uint64_t canvases_given_version_ = ~std::uint64_t{0};
  std::uint64_t attach_count_ = 0;
  int staging_depth_ = 0;
  int dispatch_depth_ = 0;
  bool in_frame_ = false;
  bool quit_requested_ = false;
  bool paused_ = false;
};

// Shorthands for the object's own engine; null is ignored.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
void DontDestroyOnLoad(GameObject* object);

// Posts to the current engine's queue; false when there is no engine. Any thread.
bool PostToMainThread(std::function<void()> fn);

}  // namespace dobon::engine
