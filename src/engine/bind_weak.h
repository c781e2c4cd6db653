#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/weak_ref.h"

namespace dobon::engine {

// A callback that calls `method` on `owner` while the owner lives, and does nothing once it
// is gone: the one way to hand out a callback of a scene object or component (held through
// WeakRef) or of an object owned by a shared_ptr (held through weak_ptr).
//   request->SetDone(BindWeak(this, &Popup::OnLoaded));
// The callback takes the method's arguments and returns nothing. Main thread only for scene
// objects.
template <class Owner, class Method>
requires std::is_member_function_pointer_v<Method> && std::is_base_of_v<Object, Owner>
auto BindWeak(Owner* owner, Method method) {
  return [self = WeakRef<Owner>(owner), method](auto&&... args) {
    if (Owner* alive = self.Get()) {
      std::invoke(method, alive, std::forward<decltype(args)>(args)...);
    }
  };
}

template <class Owner, class Method>
requires std::is_member_function_pointer_v<Method>
auto BindWeak(const std::shared_ptr<Owner>& owner, Method method) {
  return [self = std::weak_ptr<Owner>(owner), method](auto&&... args) {
    if (std::shared_ptr<Owner> alive = self.lock()) {
      std::invoke(method, alive.get(), std::forward<decltype(args)>(args)...);
    }
  };
}

}  // namespace dobon::engine
