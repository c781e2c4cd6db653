#pragma once

#include "engine/component.h"

namespace dobon::engine {

// Base for long-lived components of which one copy may exist:
//   class Sound : public Singleton<Sound> { ... };   Sound::Instance()->Play(...)
// The first copy to wake becomes the instance. A later copy destroys its whole object at
// once, before its Awake, so it never runs Start or Update. Instance() reads null from the
// moment the instance is destroyed.
template <class T>
class Singleton : public Component {
 public:
  static T* Instance() {
    return instance_ && instance_->IsAlive() ? static_cast<T*>(instance_) : nullptr;
  }

 protected:
  Singleton() = default;
  ~Singleton() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  bool ClaimSingleInstance() override {
    if (instance_ && instance_ != this && instance_->IsAlive()) return false;
    instance_ = this;
    return true;
  }

  static inline Singleton* instance_ = nullptr;
};

}  // namespace dobon::engine
