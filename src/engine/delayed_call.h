#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/weak_ref.h"

namespace dobon::engine {

class Component;

// Names a delayed call made with Component::Invoke; empty when nothing was scheduled.
struct DelayedCall {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(DelayedCall, DelayedCall) = default;
};

namespace detail {

// The engine's pending delayed calls. A call is due once scaled time reaches its time, and
// never earlier than the frame after the one it was made in; due calls run in the order of
// their due time, then of scheduling. A call whose owner is dead is dropped unrun.
class DelayedCalls {
 public:
  DelayedCall Add(Component* owner, std::function<void()> fn, double due_time, std::uint64_t frame);
  void Cancel(const Component* owner, DelayedCall call);
  void CancelAll(const Component* owner);
  bool IsPending(const Component* owner) const;
  bool IsPending(const Component* owner, DelayedCall call) const;
  // Takes out the next call due by `time` in `frame`; false when none is left.
  bool TakeNextDue(double time, std::uint64_t frame, std::function<void()>& fn);
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::uint64_t id;
    WeakRef<Component> owner;
    double due_time;
    std::uint64_t frame;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
  std::uint64_t next_id_ = 1;
};

}  // namespace detail
}  // namespace dobon::engine
