#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"

namespace dobon::engine {

// Named builders of object trees: what the phone app kept as prefabs. A builder fills in the
// root it is given (named after the template): its local transform, children, components.
// Builders are registered once for the process (main thread).
class TemplateRegistry {
 public:
  // The builder returns false when it cannot build; the half-built tree is then discarded.
  using Builder = std::function<bool(GameObject& root)>;

  // Replaces a template of the same name.
  static void Register(std::string name, Builder builder);
  static void Unregister(std::string_view name);
  static bool Has(std::string_view name);
  // Every registered name, in order.
  static std::vector<std::string> Names();

  // The names asked of Instantiate that were not registered, each once, in the order first
  // asked; a screen tour reads it to name a template the app never registered.
  static const std::vector<std::string>& UnknownAsked();
  static void ClearUnknownAsked();

  // Builds the template as the last child of `parent` (null: a new root of the current
  // engine), keeping the local transform the builder gave its root. The whole tree wakes
  // once it is complete (or with the scene, when built by a scene builder). Null for an
  // unknown name, a dead parent, no engine, or a failed builder.
  static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
  // As above, returning the root's component T; an instance without one is destroyed at
  // once and null returned.
  template <class T>
  static T* Instantiate(std::string_view name, GameObject* parent = nullptr) {
    return dynamic_cast<T*>(InstantiateFor(
        name, parent, [](GameObject& root) -> Component* { return root.GetComponent<T>(); }));
  }

 private:
  static Component* InstantiateFor(std::string_view name, GameObject* parent,
                                   const std::function<Component*(GameObject&)>& pick);
};

}  // namespace dobon::engine
