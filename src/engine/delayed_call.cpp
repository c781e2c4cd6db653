/*
 * Holds pending calls in one unsorted list and hands them out one at a time. The engine's frame
 * asks TakeNextDue until it returns false and runs each function itself, so a running call may add
 * or cancel others.
 */
#include "engine/delayed_call.h"

#include <algorithm>
#include <utility>

#include "engine/component.h"

namespace dobon::engine::detail {

DelayedCall DelayedCalls::Add(Component* owner, std::function<void()> fn, double due_time,
                              std::uint64_t frame) {
  // The empty result has id 0, which real ids, counted from 1, do not use.
  if (!fn) return {};
  const std::uint64_t id = next_id_++;
  entries_.push_back({id, WeakRef<Component>(owner), due_time, frame, std::move(fn)});
  return {id};
}

void DelayedCalls::Cancel(const Component* owner, DelayedCall call) {
  std::erase_if(entries_,
                [&](const Entry& e) { return e.id == call.id && e.owner.Get() == owner; });
}

void DelayedCalls::CancelAll(const Component* owner) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner.Get() == owner; });
}

bool DelayedCalls::IsPending(const Component* owner) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner.Get() == owner; });
}

bool DelayedCalls::IsPending(const Component* owner, DelayedCall call) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == call.id && e.owner.Get() == owner; });
}

bool DelayedCalls::TakeNextDue(double time, std::uint64_t frame, std::function<void()>& fn) {
  constexpr double kSlack = 1e-9;  // as for routine waits
  std::erase_if(entries_, [](const Entry& e) { return !e.owner.Get(); });
  auto next = entries_.end();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    // A call made in frame 7 waits for frame 8 even with no delay, so one that reschedules itself
    // cannot keep the engine's loop running.
    if (it->frame >= frame || it->due_time > time + kSlack) continue;
    if (next == entries_.end() || it->due_time < next->due_time ||
        (it->due_time == next->due_time && it->id < next->id)) {
      next = it;
    }
  }
  if (next == entries_.end()) return false;
  // Taken out before it runs, so IsPending no longer counts it from inside the call.
  fn = std::move(next->fn);
  entries_.erase(next);
  return true;
}

}  // namespace dobon::engine::detail
