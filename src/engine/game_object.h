#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace dobon::engine {

// A scene object: name, active flag, layer, transform, ordered children and components.
// Made by Engine::CreateObject or by instantiating a template; destroyed with
// engine::Destroy. Lookups (children, Find, GetComponent) never return dead objects or
// components, though their memory stays until the end of the frame.
class GameObject : public Object {
 public:
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return active_self_; }
  // Active itself and every ancestor active (and alive, and fully built).
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  GameObject* Parent() const { return parent_; }
  // Moves this object under `parent` (null: to the roots), as its last child. The local
  // transform is kept unless keep_world, which keeps the world position, rotation and scale.
  // False (nothing changes) for a dead object or parent, or a parent inside this object.
  bool SetParent(GameObject* parent, bool keep_world = false);
  // True when this is `ancestor` or lies below it.
  bool IsChildOf(const GameObject* ancestor) const;

  // Live children, in order.
  std::size_t ChildCount() const;
  GameObject* Child(std::size_t index) const;  // null when out of range
  std::vector<GameObject*> Children() const;
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);  // clamped to the last place
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // The first live child of that name.
  GameObject* FindChild(std::string_view name) const;
  // The first live descendant of that name, depth first.
  GameObject* FindDescendant(std::string_view name) const;
  // Follows a relative path of child names, "a/b/c"; inactive objects are found too.
  GameObject* Find(std::string_view path) const;

  // Adds a component; it wakes at once if this object is active. Null on a dead object or
  // when the component's waking destroyed the object.
  template <class T, class... Args>
  requires std::is_base_of_v<Component, T> T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->has_update_ = OwnsUpdate<T>();
    component->has_late_update_ = OwnsLateUpdate<T>();
    return static_cast<T*>(Attach(std::move(component)));
  }

  template <class T>
  T* GetComponent() const {
    T* found = nullptr;
    VisitComponents(false, true,
                    [&](Component* c) { return (found = dynamic_cast<T*>(c)) != nullptr; });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    return Collect<T>(false, true);
  }
  // This object first, then its descendants depth first; inactive objects only on request.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    T* found = nullptr;
    VisitComponents(true, include_inactive,
                    [&](Component* c) { return (found = dynamic_cast<T*>(c)) != nullptr; });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    return Collect<T>(true, include_inactive);
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }

 private:
  friend class Engine;

  GameObject(Engine& engine, std::string name);

  Component* Attach(std::unique_ptr<Component> component);
  // Whether T (or a class between it and Component) declares Update / LateUpdate. A
  // declaration this class may not name (protected or private in T) counts as its own too.
  template <class T>
  static constexpr bool OwnsUpdate() {
    if constexpr (requires { &T::Update; }) {
      return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    } else {
      return true;
    }
  }
  template <class T>
  static constexpr bool OwnsLateUpdate() {
    if constexpr (requires { &T::LateUpdate; }) {
      return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    } else {
      return true;
    }
  }
  // Calls fn for live components (of descendants too when deep) until it returns true.
  bool VisitComponents(bool deep, bool include_inactive,
                       const std::function<bool(Component*)>& fn) const;
  template <class T>
  std::vector<T*> Collect(bool deep, bool include_inactive) const {
    std::vector<T*> out;
    VisitComponents(deep, include_inactive, [&](Component* c) {
      if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
      return false;
    });
    return out;
  }
  std::vector<std::unique_ptr<GameObject>>& Siblings() const;

  std::string name_;
  int layer_ = 0;
  bool active_self_ = true;
  bool staged_ = false;  // being built; counts as inactive until the build is done
  bool kept_ = false;    // survives scene loads
  bool torn_down_ = false;
  GameObject* parent_ = nullptr;
  // Its place among its siblings: the keys rise along the sibling list, so that two objects'
  // order in the hierarchy is found by walking up, never by searching a list.
  std::uint64_t sibling_key_ = 0;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace dobon::engine
