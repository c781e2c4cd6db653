#pragma once

#include <memory>
#include <type_traits>

#include "engine/object.h"

namespace dobon::engine {

// A reference to a scene object or component that reads null once the target is destroyed.
// Asynchronous answers capture one of these instead of a raw pointer:
//   [self = WeakRef<Popup>(this)] { if (auto* p = self.Get()) p->Close(); }
// Main thread only; copying it between threads (inside a posted closure) is fine.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  // Implicit so that a raw pointer can be captured directly.
  WeakRef(T* target)  // NOLINT(google-explicit-constructor)
      : target_(target), life_(target ? static_cast<const Object*>(target)->life_ : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> WeakRef(
      const WeakRef<U>& other)  // NOLINT(google-explicit-constructor)
      : target_(other.target_), life_(other.life_) {}

  T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    target_ = nullptr;
    life_.reset();
  }

 private:
  template <class U>
  friend class WeakRef;

  T* target_ = nullptr;
  std::shared_ptr<const detail::Life> life_;
};

}  // namespace dobon::engine
