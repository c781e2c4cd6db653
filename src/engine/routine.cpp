#include "engine/routine.h"

#include <algorithm>
#include <string>

#include "engine/component.h"
#include "engine/engine.h"

namespace dobon::engine {

// Runs are erased only when no call into the runner is on the stack, so a RoutineRun& held
// by an outer call stays valid while routine code starts or stops other routines.
struct detail::RoutineRunner::Guard {
  explicit Guard(RoutineRunner& r) : runner(r) { ++runner.depth_; }
  ~Guard() {
    if (--runner.depth_ == 0) runner.Sweep();
  }
  RoutineRunner& runner;
};

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  Handle child = std::exchange(handle_, {});
  parent_ = parent;
  auto& pp = parent.promise();
  child.promise().parent = parent;
  child.promise().run = pp.run;
  pp.child = child;
  pp.run->leaf = child;
  return child;
}

void Routine::await_resume() {
  if (!parent_) return;
  auto& pp = parent_.promise();
  Handle child = std::exchange(pp.child, {});
  pp.run->leaf = parent_;
  std::exception_ptr error = child.promise().exception;
  child.destroy();
  if (error) std::rethrow_exception(error);
}

namespace {

detail::Wait MakeWait(detail::Wait::Kind kind, double seconds = 0.0,
                      std::function<bool()> condition = nullptr) {
  detail::Wait wait;
  wait.kind = kind;
  wait.until = seconds;
  wait.condition = std::move(condition);
  return wait;
}

}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
  detail::RoutineRunner::Suspend(h, MakeWait(detail::Wait::Kind::kFrame));
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  detail::RoutineRunner::Suspend(h, MakeWait(detail::Wait::Kind::kScaled, seconds));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  detail::RoutineRunner::Suspend(h, MakeWait(detail::Wait::Kind::kUnscaled, seconds));
}

void WaitUntil::await_suspend(Routine::Handle h) {
  detail::RoutineRunner::Suspend(
      h, MakeWait(detail::Wait::Kind::kCondition, 0.0, std::move(condition)));
}

void WaitWhile::await_suspend(Routine::Handle h) {
  detail::RoutineRunner::Suspend(h, MakeWait(detail::Wait::Kind::kCondition, 0.0,
                                             [c = std::move(condition)] { return !c(); }));
}

namespace detail {

void RoutineRunner::Suspend(Routine::Handle h, Wait wait) {
  RoutineRun* run = h.promise().run;
  const Clock& clock = run->runner->engine_.GetClock();
  wait.frame = clock.FrameCount();
  // Time waits carry their length in `until`; turn it into an end time.
  if (wait.kind == Wait::Kind::kScaled) wait.until += clock.Time();
  if (wait.kind == Wait::Kind::kUnscaled) wait.until += clock.UnscaledTime();
  run->leaf = h;
  run->wait = std::move(wait);
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
  if (!routine.handle_) return {};
  Guard guard(*this);
  auto run = std::make_unique<RoutineRun>();
  run->runner = this;
  run->id = next_id_++;
  run->owner = owner;
  run->root = std::exchange(routine.handle_, {});
  run->leaf = run->root;
  run->root.promise().run = run.get();
  RoutineRun& ref = *run;
  runs_.push_back(std::move(run));
  Resume(ref);
  return {ref.id};
}

void RoutineRunner::Stop(const Component* owner, RoutineHandle handle) {
  Guard guard(*this);
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    RoutineRun& run = *runs_[i];
    if (run.id == handle.id && run.owner == owner && !run.finished) End(run);
  }
}

void RoutineRunner::StopAll(const Component* owner) {
  Guard guard(*this);
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    if (runs_[i]->owner == owner && !runs_[i]->finished) End(*runs_[i]);
  }
}

bool RoutineRunner::IsRunning(const Component* owner, RoutineHandle handle) const {
  return std::any_of(runs_.begin(), runs_.end(), [&](const auto& run) {
    return run->id == handle.id && run->owner == owner && !run->finished;
  });
}

void RoutineRunner::ResumeDue() {
  Guard guard(*this);
  // The runs there are now, by index: the guard keeps them in place (routines started while
  // these resume are only appended, and wait for the next frame), and no list is copied.
  const std::size_t due = runs_.size();
  for (std::size_t i = 0; i < due; ++i) {
    RoutineRun* run = runs_[i].get();
    if (run->finished) continue;
    bool ready = false;
    try {
      ready = IsReady(*run);
    } catch (...) {
      Report(std::current_exception());
      End(*run);
      continue;
    }
    if (ready) Resume(*run);
  }
}

void RoutineRunner::Clear() {
  Guard guard(*this);
  for (std::size_t i = 0; i < runs_.size(); ++i) End(*runs_[i]);
}

bool RoutineRunner::IsReady(const RoutineRun& run) const {
  const Clock& clock = engine_.GetClock();
  // Sub-microsecond slack so that sums of frame times reach a wait's exact end.
  constexpr double kSlack = 1e-9;
  const bool later_frame = clock.FrameCount() > run.wait.frame;
  switch (run.wait.kind) {
    case Wait::Kind::kNone:
      return true;
    case Wait::Kind::kFrame:
      return later_frame;
    case Wait::Kind::kScaled:
      return later_frame && clock.Time() + kSlack >= run.wait.until;
    case Wait::Kind::kUnscaled:
      return later_frame && clock.UnscaledTime() + kSlack >= run.wait.until;
    case Wait::Kind::kCondition:
      return run.wait.condition();
  }
  return false;
}

void RoutineRunner::Resume(RoutineRun& run) {
  run.wait = {};
  run.running = true;
  ++depth_;
  run.leaf.resume();
  --depth_;
  run.running = false;
  if (run.finished) {
    End(run);  // stopped while it ran
  } else if (run.root.done()) {
    std::exception_ptr error = run.root.promise().exception;
    End(run);
    if (error) Report(error);
  }
}

void RoutineRunner::End(RoutineRun& run) {
  run.finished = true;
  // A routine that stops itself is destroyed once it has suspended again.
  if (run.running || !run.root) return;
  Routine::Handle root = std::exchange(run.root, {});
  run.leaf = {};
  run.wait = {};
  // Innermost first: a nested routine may hold references to its parents' locals (the
  // bundle loader's waits do), and a parent's frame destroys its locals before its promise.
  std::vector<Routine::Handle> chain;
  for (Routine::Handle h = root; h; h = h.promise().child) chain.push_back(h);
  while (!chain.empty()) {
    Routine::Handle h = chain.back();
    chain.pop_back();
    if (!chain.empty()) chain.back().promise().child = {};
    h.destroy();
  }
}

void RoutineRunner::Report(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    engine_.ReportError(std::string("Routine failed: ") + e.what());
  } catch (...) {
    engine_.ReportError("Routine failed: unknown exception");
  }
}

void RoutineRunner::Sweep() {
  std::erase_if(runs_, [](const auto& run) { return run->finished && !run->root; });
}

}  // namespace detail
}  // namespace dobon::engine
