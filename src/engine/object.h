#pragma once

#include <memory>

namespace dobon::engine {

class Engine;
template <class T>
class WeakRef;

namespace detail {
// Shared with every WeakRef to an object; outlives the object itself.
struct Life {
  bool alive = true;
};
}  // namespace detail

// Base of scene objects and components: knows its engine and whether it is still alive.
// An object is dead from the moment it is destroyed, even though its memory stays until the
// end of the frame, so raw pointers taken earlier in the frame remain safe to test.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool IsAlive() const { return life_->alive; }
  Engine& GetEngine() const { return *engine_; }

 protected:
  Object() = default;
  virtual ~Object() = default;

 private:
  friend class Engine;
  friend class GameObject;
  template <class T>
  friend class WeakRef;

  void MarkDead() { life_->alive = false; }

  std::shared_ptr<detail::Life> life_ = std::make_shared<detail::Life>();
  Engine* engine_ = nullptr;
};

}  // namespace dobon::engine
