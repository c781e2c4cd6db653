#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace dobon::engine {

class Component;
class Engine;
namespace detail {
struct RoutineRun;
class RoutineRunner;
}  // namespace detail

// Names a started routine; empty when the routine could not start.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// A resumable routine, owned by the component that starts it (Component::StartCoroutine):
//
//   Routine Popup::FadeIn() {
//     co_await WaitForSeconds(0.2);          // scaled time
//     co_await WaitForSecondsRealtime(1.0);  // unscaled time
//     co_await NextFrame();
//     co_await WaitUntil([this] { return loaded_; });
//     co_await Slide();                      // nested; we go on in the frame it ends
//   }
//
// StartCoroutine runs the routine at once up to its first wait. After that, waits are checked
// in the routine phase of each later frame (see engine.h); a time wait is over once the time
// reaches its end, a frame wait in the next frame. WaitUntil / WaitWhile go on at once when
// their condition already holds. A routine ends when it returns, on StopCoroutine, when its
// component is destroyed or its object deactivated. An exception ends the routine (and the
// routines awaiting it, unless they catch it) and goes to the engine's error reporter.
// Write routines as member or free functions; a capturing lambda coroutine would outlive its
// captures. GCC 12 destroys a temporary with a destructor written inside a co_await twice, so
// WaitUntil and WaitWhile take a condition written in place only when it has no destructor
// (it captures `this`, pointers or references); any other condition must be named first
// (std::function<bool()> ready = [p = shared] {...}; co_await WaitUntil(ready);). The wrong
// form does not compile.
class [[nodiscard]] Routine {
 public:
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> done) noexcept {
      // Hand control back to the routine awaiting this one, in the same frame.
      if (auto parent = done.promise().parent) return parent;
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

  struct promise_type {
    promise_type() = default;
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;
    ~promise_type() {
      if (child) child.destroy();
    }
    Routine get_return_object() noexcept {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    detail::RoutineRun* run = nullptr;
    std::coroutine_handle<promise_type> parent;
    std::coroutine_handle<promise_type> child;  // owned while awaited
    std::exception_ptr exception;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  // Awaiting a routine runs it nested.
  bool await_ready() const noexcept { return !handle_; }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

 private:
  friend class detail::RoutineRunner;
  explicit Routine(Handle handle) : handle_(handle) {}

  Handle handle_;
  Handle parent_;
};

// Waits until the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits for scaled seconds (at least until the next frame).
struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
  double seconds;
};

// Waits for unscaled seconds (at least until the next frame).
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
  double seconds;
};

// A condition WaitUntil / WaitWhile may take: a named one (copied), or one written in place
// that has no destructor to be run twice (see Routine).
template <class F>
concept SafeRoutineCondition = std::is_invocable_r_v < bool,
        std::remove_cvref_t<F>
& > &&(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

// Waits until the condition holds (checked once per frame).
struct WaitUntil {
  template <SafeRoutineCondition F>
  explicit WaitUntil(F&& c) : condition(std::forward<F>(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
  std::function<bool()> condition;
};

// Waits while the condition holds (checked once per frame).
struct WaitWhile {
  template <SafeRoutineCondition F>
  explicit WaitWhile(F&& c) : condition(std::forward<F>(c)) {}
  bool await_ready() const { return !condition(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
  std::function<bool()> condition;
};

namespace detail {

struct Wait {
  enum class Kind { kNone, kFrame, kScaled, kUnscaled, kCondition };
  Kind kind = Kind::kNone;
  std::uint64_t frame = 0;  // the frame the wait began in
  double until = 0.0;
  std::function<bool()> condition;  // true when the routine may go on
};

struct RoutineRun {
  RoutineRunner* runner = nullptr;
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Routine::Handle root;
  Routine::Handle leaf;  // the innermost routine, the one waiting
  Wait wait;
  bool running = false;
  bool finished = false;
};

// The engine's set of running routines.
class RoutineRunner {
 public:
  explicit RoutineRunner(Engine& engine) : engine_(engine) {}
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner() { Clear(); }

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const Component* owner, RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(const Component* owner, RoutineHandle handle) const;
  // Resumes every routine whose wait is over (the frame's routine phase).
  void ResumeDue();
  // Ends every routine (engine shutdown).
  void Clear();

  // Records the wait of routine h; used by the awaitables.
  static void Suspend(Routine::Handle h, Wait wait);

 private:
  struct Guard;
  void Resume(RoutineRun& run);
  bool IsReady(const RoutineRun& run) const;
  void End(RoutineRun& run);
  void Report(const std::exception_ptr& error);
  void Sweep();

  Engine& engine_;
  std::vector<std::unique_ptr<RoutineRun>> runs_;
  std::uint64_t next_id_ = 1;
  int depth_ = 0;
};

}  // namespace detail
}  // namespace dobon::engine
