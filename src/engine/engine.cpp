#include "engine/engine.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "engine/canvas.h"
#include "engine/web_backend.h"

namespace dobon::engine {
namespace {

Engine* g_current = nullptr;

// The current engine's queue, for PostToMainThread from any thread.
std::mutex g_queue_mutex;
std::weak_ptr<MainThreadQueue> g_queue;

void PublishQueue(const std::shared_ptr<MainThreadQueue>& queue) {
  std::lock_guard lock(g_queue_mutex);
  g_queue = queue;
}

template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& from, const T* item) {
  // From the back: what is destroyed was mostly made last.
  auto it =
      std::find_if(from.rbegin(), from.rend(), [&](const auto& p) { return p.get() == item; });
  if (it == from.rend()) return nullptr;
  std::unique_ptr<T> out = std::move(*it);
  from.erase(std::next(it).base());
  return out;
}

// Copies the items of `from` onto the top of `stack`; gives back, when it goes, the stretch it
// took. Calls made while it stands push above it.
template <class T>
class StackSnapshot {
 public:
  StackSnapshot(std::vector<T*>& stack, const std::vector<std::unique_ptr<T>>& from)
      : stack_(stack), base_(stack.size()) {
    for (const auto& p : from) stack_.push_back(p.get());
    end_ = stack_.size();
  }
  ~StackSnapshot() { stack_.resize(base_); }
  StackSnapshot(const StackSnapshot&) = delete;
  StackSnapshot& operator=(const StackSnapshot&) = delete;

  std::size_t size() const { return end_ - base_; }
  // By index into the stack: pushes above may move its storage.
  T* operator[](std::size_t i) const { return stack_[base_ + i]; }

 private:
  std::vector<T*>& stack_;
  std::size_t base_;
  std::size_t end_;
};

template <class T>
void InsertInOrder(std::vector<T*>& list, T* item,
                   bool (*before)(const Component*, const Component*)) {
  list.insert(std::upper_bound(list.begin(), list.end(), item,
                               [before](const T* a, const T* b) { return before(a, b); }),
              item);
}

template <class T>
void EraseInOrder(std::vector<T*>& list, T* item,
                  bool (*before)(const Component*, const Component*)) {
  auto at = std::lower_bound(list.begin(), list.end(), item,
                             [before](const T* a, const T* b) { return before(a, b); });
  // Never leave an entry behind, should the order have moved under it.
  if (at == list.end() || *at != item) at = std::find(list.begin(), list.end(), item);
  if (at != list.end()) list.erase(at);
}

// Puts the item in or takes it out so that the list holds it exactly when `wanted`.
template <class T>
bool SetListed(std::vector<T*>& list, T* item, bool& listed, bool wanted,
               bool (*before)(const Component*, const Component*)) {
  if (listed == wanted) return false;
  listed = wanted;
  if (wanted) {
    InsertInOrder(list, item, before);
  } else {
    EraseInOrder(list, item, before);
  }
  return true;
}

constexpr std::uint64_t kSiblingKeyGap = std::uint64_t{1} << 32;

template <class T>
std::vector<T*> Snapshot(const std::vector<std::unique_ptr<T>>& items) {
  std::vector<T*> out;
  out.reserve(items.size());
  for (const auto& p : items) out.push_back(p.get());
  return out;
}

}  // namespace

// Marks a stretch in which engine callbacks may run. Memory of destroyed objects is
// released only when the outermost scope ends outside a frame, so raw pointers held by any
// caller up the stack stay valid.
class Engine::DispatchScope {
 public:
  explicit DispatchScope(Engine& engine) : engine_(engine) { ++engine_.dispatch_depth_; }
  ~DispatchScope() {
    if (--engine_.dispatch_depth_ == 0 && !engine_.in_frame_) engine_.FreeGraveyard();
  }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  Engine& engine_;
};

Engine::Engine() : queue_(std::make_shared<MainThreadQueue>()) {
  previous_ = g_current;
  g_current = this;
  queue_->SetErrorHandler([this](std::string_view message) { ReportError(message); });
  PublishQueue(queue_);
}

Engine::~Engine() {
  DestroyEverything();
  queue_->Close();
  if (g_current == this) g_current = previous_;
  PublishQueue(g_current ? g_current->queue_ : nullptr);
}

Engine* Engine::Current() {
  return g_current;
}

void Engine::SetErrorReporter(std::function<void(std::string_view)> reporter) {
  reporter_ = std::move(reporter);
}

void Engine::ReportError(std::string_view message) const {
  if (reporter_) reporter_(message);
}

// ---- the frame ----

namespace {

// Runs one phase of the frame; a throw out of it is reported and the frame goes on.
template <class Fn>
void RunPhase(const Engine& engine, const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine.ReportError(std::string(what) + " failed: " + e.what());
  } catch (...) {
    engine.ReportError(std::string(what) + " failed");
  }
}

// Clears a flag on every way out of a scope.
class ResetOnExit {
 public:
  explicit ResetOnExit(bool& flag) : flag_(flag) {}
  ~ResetOnExit() { flag_ = false; }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void Engine::Step(double dt) {
  if (in_frame_) {
    ReportError("Step called from inside a frame");
    return;
  }
  {
    in_frame_ = true;
    ResetOnExit frame_ends(in_frame_);
    DispatchScope scope(*this);
    clock_.BeginFrame(dt);
    RunPhase(*this, "Main-thread queue", [&] { queue_->Drain(); });  // 1
    RunPhase(*this, "Web poll", [] { WebBackend::PollCurrent(); });  //   1, finished requests
    RunPhase(*this, "Input", [&] {                                   // 2
      if (input_hook_) input_hook_();
    });
    RunPhase(*this, "Input dispatch", [&] { events_.Process(); });     //   2, the UI's input
    RunPhase(*this, "Update", [&] { RunStartAndUpdate(); });           // 3
    RunPhase(*this, "Routines", [&] { routines_.ResumeDue(); });       // 4
    RunPhase(*this, "Delayed calls", [&] { RunDelayedCalls(); });      //   4, after the routines
    RunPhase(*this, "LateUpdate", [&] { RunLateUpdate(); });           // 5
    RunPhase(*this, "Destruction", [&] { ProcessDestruction(); });     // 6
    RunPhase(*this, "Scene load", [&] { scenes_.ProcessPending(); });  // 6, after destruction
    // What the new scene destroyed while waking.
    RunPhase(*this, "Destruction", [&] { ProcessDestruction(); });
  }
  FreeGraveyard();
  if (present_hook_) {
    try {
      present_hook_();
    } catch (const std::exception& e) {
      ReportError(std::string("Presenting the frame failed: ") + e.what());
    } catch (...) {
      ReportError("Presenting the frame failed");
    }
  }
}

std::uint64_t Engine::Run(const RunOptions& options) {
  using SteadyClock = std::chrono::steady_clock;
  const double rate = options.display_rate > 0.0 ? options.display_rate : 60.0;
  const auto period =
      std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / rate));
  quit_requested_ = false;
  std::uint64_t frames = 0;
  auto last = SteadyClock::now();
  auto next = last + period;
  while (!quit_requested_ && (options.max_frames == 0 || frames < options.max_frames)) {
    if (options.unthrottled) {
      Step(1.0 / rate);
      ++frames;
      continue;
    }
    std::this_thread::sleep_until(next);
    const auto now = SteadyClock::now();
    Step(std::chrono::duration<double>(now - last).count());
    ++frames;
    last = now;
    next += period;
    if (next < now) next = now + period;  // fell behind: do not race to catch up
  }
  return frames;
}

// ---- the lists ----

bool Engine::HierarchyBefore(const Component* a, const Component* b) {
  const GameObject* x = a->owner_;
  const GameObject* y = b->owner_;
  if (x == y) return a->attach_order_ < b->attach_order_;
  auto depth = [](const GameObject* o) {
    int d = 0;
    for (; o->parent_ != nullptr; o = o->parent_) ++d;
    return d;
  };
  int dx = depth(x);
  int dy = depth(y);
  for (; dx > dy; --dx) x = x->parent_;
  for (; dy > dx; --dy) y = y->parent_;
  // One object lies below the other: the upper one's components come before its children.
  if (x == y) return x == a->owner_;
  while (x->parent_ != y->parent_) {
    x = x->parent_;
    y = y->parent_;
  }
  return x->sibling_key_ < y->sibling_key_;
}

void Engine::KeySibling(std::vector<std::unique_ptr<GameObject>>& siblings, std::size_t index) {
  const std::uint64_t low = index > 0 ? siblings[index - 1]->sibling_key_ : 0;
  const bool last = index + 1 == siblings.size();
  const std::uint64_t high = last ? ~std::uint64_t{0} : siblings[index + 1]->sibling_key_;
  if (last && low <= high - kSiblingKeyGap) {
    siblings[index]->sibling_key_ = low + kSiblingKeyGap;
  } else if (!last && high - low >= 2) {
    siblings[index]->sibling_key_ = low + (high - low) / 2;
  } else {
    for (std::size_t i = 0; i < siblings.size(); ++i) {
      siblings[i]->sibling_key_ = (i + 1) * kSiblingKeyGap;
    }
  }
}

void Engine::Relist(Component* c) {
  const bool alive = c->IsAlive();
  const bool live = alive && c->live_;
  SetListed(to_start_, c, c->in_start_list_, live && !c->started_, &HierarchyBefore);
  if (SetListed(to_update_, c, c->in_update_list_, live && c->has_update_, &HierarchyBefore)) {
    ++update_version_;
  }
  if (SetListed(to_late_update_, c, c->in_late_list_, live && c->has_late_update_,
                &HierarchyBefore)) {
    ++late_update_version_;
  }
  if (c->is_canvas_ &&
      SetListed(canvases_, static_cast<Canvas*>(c), c->in_canvas_list_, alive, &HierarchyBefore)) {
    ++canvases_version_;
  }
}

void Engine::Unlist(Component* c) {
  SetListed(to_start_, c, c->in_start_list_, false, &HierarchyBefore);
  if (SetListed(to_update_, c, c->in_update_list_, false, &HierarchyBefore)) ++update_version_;
  if (SetListed(to_late_update_, c, c->in_late_list_, false, &HierarchyBefore)) {
    ++late_update_version_;
  }
  if (c->is_canvas_ &&
      SetListed(canvases_, static_cast<Canvas*>(c), c->in_canvas_list_, false, &HierarchyBefore)) {
    ++canvases_version_;
  }
}

void Engine::UnlistTree(GameObject* object) {
  for (const auto& c : object->components_) Unlist(c.get());
  for (const auto& child : object->children_) UnlistTree(child.get());
}

void Engine::RelistTree(GameObject* object) {
  for (const auto& c : object->components_) Relist(c.get());
  for (const auto& child : object->children_) RelistTree(child.get());
}

const std::vector<Canvas*>& Engine::Canvases() {
  if (canvases_given_version_ != canvases_version_) {
    canvases_given_.assign(canvases_.begin(), canvases_.end());
    canvases_given_version_ = canvases_version_;
  }
  return canvases_given_;
}

// The copies are taken as the lists stand at the start of the phase; what changes during it
// counts from the next phase on. Their entries stay valid while the phase runs, because
// memory is released only at the end of the frame, and each entry is checked before its call.
// A list that did not change since its last copy is not copied again.
void Engine::RunStartAndUpdate() {
  starting_.assign(to_start_.begin(), to_start_.end());
  if (updating_version_ != update_version_) {
    updating_.assign(to_update_.begin(), to_update_.end());
    updating_version_ = update_version_;
  }
  for (std::size_t i = 0, n = starting_.size(); i < n; ++i) {
    Component* c = starting_[i];
    if (c->IsAlive() && c->live_ && !c->started_) {
      c->started_ = true;
      Relist(c);
      Call(c, &Component::Start, "Start");
    }
  }
  for (std::size_t i = 0, n = updating_.size(); i < n; ++i) {
    Component* c = updating_[i];
    if (c->IsAlive() && c->live_ && c->started_) Call(c, &Component::Update, "Update");
  }
}

void Engine::RunLateUpdate() {
  if (late_updating_version_ != late_update_version_) {
    late_updating_.assign(to_late_update_.begin(), to_late_update_.end());
    late_updating_version_ = late_update_version_;
  }
  for (std::size_t i = 0, n = late_updating_.size(); i < n; ++i) {
    Component* c = late_updating_[i];
    if (c->IsAlive() && c->live_ && c->started_) Call(c, &Component::LateUpdate, "LateUpdate");
  }
}

void Engine::RunDelayedCalls() {
  std::function<void()> fn;
  while (delayed_.TakeNextDue(clock_.Time(), clock_.FrameCount(), fn)) {
    try {
      fn();
    } catch (const std::exception& e) {
      ReportError(std::string("Delayed call failed: ") + e.what());
    } catch (...) {
      ReportError("Delayed call failed");
    }
    fn = nullptr;
  }
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  // Rare, so the components are gathered afresh rather than from the frame's phase lists.
  std::vector<Component*> live;
  auto collect = [&live](auto& self, const GameObject& object) -> void {
    if (!object.IsAlive() || !object.active_self_ || object.staged_) return;
    for (const auto& c : object.components_)
      if (c->IsAlive() && c->live_) live.push_back(c.get());
    for (const auto& child : object.children_) self(self, *child);
  };
  for (const auto& root : roots_) collect(collect, *root);
  DispatchScope scope(*this);
  for (Component* c : live) {
    if (!c->IsAlive() || !c->live_) continue;
    try {
      c->OnApplicationPause(paused);
    } catch (const std::exception& e) {
      ReportError(std::string("OnApplicationPause failed: ") + e.what());
    } catch (...) {
      ReportError("OnApplicationPause failed");
    }
  }
}

void Engine::Call(Component* component, void (Component::*fn)(), const char* what) {
  DispatchScope scope(*this);
  try {
    (component->*fn)();
  } catch (const std::exception& e) {
    ReportError(std::string(what) + " failed: " + e.what());
  } catch (...) {
    ReportError(std::string(what) + " failed");
  }
}

// ---- objects and the life cycle ----

GameObject* Engine::NewObject(std::string name, GameObject* parent, bool staged) {
  if (parent && !parent->IsAlive()) return nullptr;
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
  GameObject* raw = object.get();
  raw->parent_ = parent;
  raw->staged_ = staged;
  if (!parent && staging_depth_ > 0) {
    // A root made while a scene is built wakes with the rest of the scene.
    raw->staged_ = true;
    staged_roots_.push_back(raw);
  }
  auto& siblings = parent ? parent->children_ : roots_;
  siblings.push_back(std::move(object));
  KeySibling(siblings, siblings.size() - 1);
  return raw;
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  return NewObject(std::move(name), parent, false);
}

std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& r : roots_) {
    if (r->IsAlive()) out.push_back(r.get());
  }
  return out;
}

GameObject* Engine::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (!r->IsAlive() || r->name_ != first) continue;
    if (slash == std::string_view::npos) return r.get();
    if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Component* Engine::AttachComponent(GameObject* object, std::unique_ptr<Component> component) {
  if (!object->IsAlive()) return nullptr;
  DispatchScope scope(*this);
  Component* raw = component.get();
  raw->engine_ = this;
  raw->owner_ = object;
  raw->attach_order_ = ++attach_count_;
  raw->is_canvas_ = dynamic_cast<Canvas*>(raw) != nullptr;
  object->components_.push_back(std::move(component));
  Relist(raw);
  ReconcileComponent(raw);
  return raw->IsAlive() ? raw : nullptr;
}

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
  if (!owner->IsAlive() || !owner->owner_->ActiveInHierarchy()) {
    ReportError("Routine not started: its object is inactive or destroyed");
    return {};
  }
  // The routine runs at once; its owner must outlive that run even if it destroys itself.
  DispatchScope scope(*this);
  return routines_.Start(owner, std::move(routine));
}

void Engine::RefreshTree(GameObject* object) {
  DispatchScope scope(*this);
  ReconcileTree(object);
}

void Engine::RefreshComponent(Component* component) {
  DispatchScope scope(*this);
  ReconcileComponent(component);
}

// Brings every component below `object` to the state its flags ask for. Snapshots make this
// safe against callbacks that add, move or destroy objects.
void Engine::ReconcileTree(GameObject* object) {
  {
    const StackSnapshot<Component> components(component_stack_, object->components_);
    for (std::size_t i = 0; i < components.size(); ++i) {
      if (!object->IsAlive()) return;
      Component* c = components[i];
      if (c->owner_ == object) ReconcileComponent(c);
    }
  }
  const StackSnapshot<GameObject> children(object_stack_, object->children_);
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (!object->IsAlive()) return;
    GameObject* child = children[i];
    if (child->parent_ == object) ReconcileTree(child);
  }
}

void Engine::ReconcileComponent(Component* c) {
  if (!c->IsAlive()) return;
  GameObject* object = c->owner_;
  if (!object->ActiveInHierarchy()) {
    routines_.StopAll(c);  // routines end when their object is deactivated
  } else if (!c->awoken_) {
    if (!c->ClaimSingleInstance()) {
      DestroyImmediate(object);
      return;
    }
    c->awoken_ = true;
    Call(c, &Component::Awake, "Awake");
    if (!c->IsAlive()) return;
  }
  const bool want = c->awoken_ && c->enabled_ && object->ActiveInHierarchy();
  if (want == c->live_) return;
  c->live_ = want;
  Relist(c);
  if (want) {
    Call(c, &Component::OnEnable, "OnEnable");
  } else {
    Call(c, &Component::OnDisable, "OnDisable");
  }
}

GameObject* Engine::InstantiateTemplate(const std::function<bool(GameObject&)>& builder,
                                        std::string name, GameObject* parent) {
  if (parent && !parent->IsAlive()) return nullptr;
  DispatchScope scope(*this);
  GameObject* root = NewObject(std::move(name), parent, true);
  // A root made while a scene is built is left to wake with the scene.
  const bool wakes_with_scene = !parent && staging_depth_ > 0;
  bool built = false;
  try {
    built = builder(*root);
  } catch (const std::exception& e) {
    ReportError(std::string("Template failed: ") + e.what());
  } catch (...) {
    ReportError("Template failed");
  }
  if (!built || !root->IsAlive()) {
    DestroyImmediate(root);
    return nullptr;
  }
  if (!wakes_with_scene) {
    root->staged_ = false;
    ReconcileTree(root);
  }
  return root->IsAlive() ? root : nullptr;
}

void Engine::LoadSceneNow(const std::string& name, const std::function<void(Engine&)>& builder) {
  DispatchScope scope(*this);
  std::vector<GameObject*> leaving;
  for (const auto& r : roots_) {
    if (r->IsAlive() && !r->kept_) leaving.push_back(r.get());
  }
  for (GameObject* r : leaving) MarkDead(r);
  for (GameObject* r : leaving) TearDown(r);
  ProcessDestruction();

  ++staging_depth_;
  try {
    builder(*this);
  } catch (const std::exception& e) {
    ReportError("Scene " + name + " failed: " + e.what());
  } catch (...) {
    ReportError("Scene " + name + " failed");
  }
  --staging_depth_;
  if (staging_depth_ > 0) return;
  std::vector<GameObject*> built = std::move(staged_roots_);
  staged_roots_.clear();
  for (GameObject* r : built) r->staged_ = false;
  for (GameObject* r : built) {
    if (r->IsAlive()) ReconcileTree(r);
  }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  while (object->parent_) object = object->parent_;
  object->kept_ = true;
}

// ---- destruction ----

void Engine::MarkDead(GameObject* object) {
  object->MarkDead();
  for (const auto& c : object->components_) MarkDead(c.get());
  for (const auto& child : object->children_) MarkDead(child.get());
}

void Engine::MarkDead(Component* component) {
  component->MarkDead();
  Relist(component);
  routines_.StopAll(component);
}

void Engine::Destroy(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  MarkDead(object);
  pending_objects_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || !component->IsAlive()) return;
  MarkDead(component);
  pending_components_.push_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
  if (!object || object->torn_down_) return;
  DispatchScope scope(*this);
  MarkDead(object);
  TearDown(object);
}

void Engine::DestroyImmediate(Component* component) {
  if (!component || component->torn_down_ || component->owner_->torn_down_) return;
  DispatchScope scope(*this);
  MarkDead(component);
  TearDown(component);
}

// Runs OnDisable, then OnDestroy, for the whole subtree (parents first) and moves it out of
// the hierarchy into the graveyard.
void Engine::TearDown(GameObject* object) {
  if (object->torn_down_) return;
  // The subtree, parents first, on top of the object stack (callbacks below push above it).
  const std::size_t base = object_stack_.size();
  object_stack_.push_back(object);
  for (std::size_t i = base; i < object_stack_.size(); ++i) {
    for (const auto& child : object_stack_[i]->children_) object_stack_.push_back(child.get());
  }
  const std::size_t end = object_stack_.size();
  for (std::size_t i = base; i < end; ++i) object_stack_[i]->torn_down_ = true;
  for (std::size_t i = base; i < end; ++i) {
    const StackSnapshot<Component> components(component_stack_, object_stack_[i]->components_);
    for (std::size_t k = 0; k < components.size(); ++k) {
      Component* c = components[k];
      if (!c->live_) continue;
      c->live_ = false;
      Call(c, &Component::OnDisable, "OnDisable");
    }
  }
  for (std::size_t i = base; i < end; ++i) {
    const StackSnapshot<Component> components(component_stack_, object_stack_[i]->components_);
    for (std::size_t k = 0; k < components.size(); ++k) {
      Component* c = components[k];
      if (c->torn_down_) continue;
      c->torn_down_ = true;
      if (c->awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
    }
  }
  object_stack_.resize(base);
  auto& siblings = object->parent_ ? object->parent_->children_ : roots_;
  if (auto owned = TakeOut(siblings, object)) graveyard_objects_.push_back(std::move(owned));
}

void Engine::TearDown(Component* component) {
  if (component->torn_down_ || component->owner_->torn_down_) return;
  component->torn_down_ = true;
  if (component->live_) {
    component->live_ = false;
    Call(component, &Component::OnDisable, "OnDisable");
  }
  if (component->awoken_) Call(component, &Component::OnDestroy, "OnDestroy");
  if (auto owned = TakeOut(component->owner_->components_, component)) {
    graveyard_components_.push_back(std::move(owned));
  }
}

void Engine::ProcessDestruction() {
  DispatchScope scope(*this);
  if (destroying_) {
    // Called from a callback of the round below: it takes its own copies.
    while (!pending_objects_.empty() || !pending_components_.empty()) {
      std::vector<Component*> components = std::move(pending_components_);
      std::vector<GameObject*> objects = std::move(pending_objects_);
      pending_components_.clear();
      pending_objects_.clear();
      for (Component* c : components) TearDown(c);
      for (GameObject* o : objects) TearDown(o);
    }
    return;
  }
  destroying_ = true;
  ResetOnExit done(destroying_);
  while (!pending_objects_.empty() || !pending_components_.empty()) {
    // Swapped with storage kept for this, not moved out: no allocation once grown. Tearing
    // down may destroy more, which goes to the emptied pending lists for the next round.
    destroying_components_.swap(pending_components_);
    destroying_objects_.swap(pending_objects_);
    for (std::size_t i = 0; i < destroying_components_.size(); ++i) {
      TearDown(destroying_components_[i]);
    }
    for (std::size_t i = 0; i < destroying_objects_.size(); ++i) {
      TearDown(destroying_objects_[i]);
    }
    destroying_components_.clear();
    destroying_objects_.clear();
  }
}

void Engine::FreeGraveyard() {
  // Pending entries that were torn down already live in the graveyard; forget them first.
  std::erase_if(pending_objects_, [](GameObject* o) { return o->torn_down_; });
  std::erase_if(pending_components_,
                [](Component* c) { return c->torn_down_ || c->owner_->torn_down_; });
  std::erase_if(staged_roots_, [](GameObject* o) { return o->torn_down_; });
  // Releasing may run component destructors that destroy more; loop until quiet.
  // What is released was taken out of every list when it died. A release from inside a
  // destructor leaves the rest to the loop already running.
  if (releasing_) return;
  releasing_ = true;
  while (!graveyard_objects_.empty() || !graveyard_components_.empty()) {
    releasing_objects_.swap(graveyard_objects_);
    releasing_components_.swap(graveyard_components_);
    releasing_components_.clear();
    releasing_objects_.clear();
  }
  releasing_ = false;
}

void Engine::DestroyEverything() {
  {
    DispatchScope scope(*this);
    routines_.Clear();
    delayed_.Clear();
    // OnDestroy may create objects; a few rounds settle it, the last drops what is left.
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
      std::vector<GameObject*> roots = Snapshot(roots_);
      for (GameObject* r : roots) MarkDead(r);
      for (GameObject* r : roots) TearDown(r);
      ProcessDestruction();
      routines_.Clear();
      delayed_.Clear();
    }
  }
  pending_objects_.clear();
  pending_components_.clear();
  staged_roots_.clear();
  // What the last rounds left alive goes without its callbacks; no list may point at it.
  to_start_.clear();
  to_update_.clear();
  to_late_update_.clear();
  canvases_.clear();
  ++update_version_;
  ++late_update_version_;
  ++canvases_version_;
  roots_.clear();
  FreeGraveyard();
}

// ---- shorthands ----

void Destroy(GameObject* object) {
  if (object) object->GetEngine().Destroy(object);
}

void Destroy(Component* component) {
  if (component) component->GetEngine().Destroy(component);
}

void DestroyImmediate(GameObject* object) {
  if (object) object->GetEngine().DestroyImmediate(object);
}

void DestroyImmediate(Component* component) {
  if (component) component->GetEngine().DestroyImmediate(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) object->GetEngine().DontDestroyOnLoad(object);
}

bool PostToMainThread(std::function<void()> fn) {
  std::shared_ptr<MainThreadQueue> queue;
  {
    std::lock_guard lock(g_queue_mutex);
    queue = g_queue.lock();
  }
  if (!queue) return false;
  queue->Post(std::move(fn));
  return true;
}

}  // namespace dobon::engine
