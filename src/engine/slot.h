#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/object.h"
#include "engine/weak_ref.h"

namespace dobon::engine {

// One assignable handler: a callback of a component that its owner sets, replacing whatever
// was set before (unlike an Event, which keeps a list):
//   touch->onTap.Set(this, [this](Vec2 p) { OnTap(p); });
// A handler set with a receiver is skipped once the receiver is destroyed, so a callback never
// reaches an owner that is gone. Invoking an empty slot does nothing. The handler may replace
// or clear the slot while it runs. An exception goes to the caller. Main thread only.
template <class... Args>
class Slot {
 public:
  using Handler = std::function<void(Args...)>;

  void Set(Handler fn) { Assign(nullptr, std::move(fn)); }
  // A null receiver clears the slot: a handler for no one is never called.
  void Set(const Object* receiver, Handler fn) {
    if (receiver) {
      Assign(receiver, std::move(fn));
    } else {
      Clear();
    }
  }
  void Clear() { Assign(nullptr, nullptr); }
  bool IsSet() const { return fn_ && *fn_ && (!has_receiver_ || receiver_.Get() != nullptr); }

  void Invoke(Args... args) const {
    if (!IsSet()) return;
    // Kept alive here in case the handler replaces itself.
    const std::shared_ptr<const Handler> keep = fn_;
    (*keep)(args...);
  }

 private:
  void Assign(const Object* receiver, Handler fn) {
    has_receiver_ = receiver != nullptr;
    receiver_ = receiver;
    fn_ = fn ? std::make_shared<const Handler>(std::move(fn)) : nullptr;
  }

  std::shared_ptr<const Handler> fn_;
  WeakRef<const Object> receiver_;
  bool has_receiver_ = false;
};

}  // namespace dobon::engine
