/*
 * Keeps the scene tree: each parent owns its children, the engine owns the roots, and every change
 * of place moves the owning pointer between or within those lists. Such a move takes the subtree
 * out of the engine's lists, changes the sibling list, renews the object's sibling key and lists
 * the subtree again, in that order. Destroyed objects can remain in a list for a while, so lookups
 * and indices skip them.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/engine.h"

namespace dobon::engine {

GameObject::GameObject(Engine& engine, std::string name) : name_(std::move(name)) {
  // The field belongs to the base class, so it cannot be set in the initializer list.
  engine_ = &engine;
}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->IsAlive() || !o->active_self_ || o->staged_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  // Setting the same value again must not refresh the tree.
  if (active_self_ == active) return;
  active_self_ = active;
  GetEngine().RefreshTree(this);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

// Reads parent_ at the time of the call, so the result changes once the parent does.
std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
  return parent_ ? parent_->children_ : GetEngine().roots_;
}

bool GameObject::SetParent(GameObject* parent, bool keep_world) {
  // IsChildOf counts the object itself, so this refuses both itself and its descendants as parent;
  // either would close a loop in the tree.
  if (!IsAlive() || (parent && (!parent->IsAlive() || parent->IsChildOf(this) ||
                                &parent->GetEngine() != &GetEngine()))) {
    return false;
  }
  // Counts as success but does not move the object to the last place.
  if (parent == parent_) return true;
  // The world values have to be read before the parent changes, as they depend on it.
  const Vec3 position = transform_.Position();
  const Quaternion rotation = transform_.Rotation();
  const Vec3 scale = transform_.LossyScale();

  Engine& engine = GetEngine();
  // Out of the engine's lists while its place changes; back in at the new place.
  engine.UnlistTree(this);
  auto& from = Siblings();
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  auto& to = Siblings();
  to.push_back(std::move(self));
  Engine::KeySibling(to, to.size() - 1);
  engine.RelistTree(this);

  if (keep_world) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    // Undoes the new parent's scale: a world scale of 2 under a parent of scale 4 becomes a local
    // 0.5.
    transform_.SetLocalScale(parent ? Vec3::Divide(scale, parent->GetTransform().LossyScale())
                                    : scale);
  }
  // Runs last, once place and transform are final, because new ancestors can change whether the
  // subtree is active.
  GetEngine().RefreshTree(this);
  return true;
}

std::size_t GameObject::ChildCount() const {
  return static_cast<std::size_t>(std::count_if(children_.begin(), children_.end(),
                                                [](const auto& c) { return c->IsAlive(); }));
}

GameObject* GameObject::Child(std::size_t index) const {
  for (const auto& c : children_) {
    if (!c->IsAlive()) continue;
    if (index == 0) return c.get();
    --index;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> out;
  for (const auto& c : children_) {
    if (c->IsAlive()) out.push_back(c.get());
  }
  return out;
}

std::size_t GameObject::SiblingIndex() const {
  std::size_t index = 0;
  // Counts live siblings ahead of this one: in [A, dead, B], B has index 1.
  for (const auto& s : Siblings()) {
    if (s.get() == this) break;
    if (s->IsAlive()) ++index;
  }
  return index;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  // A torn-down object is out of its sibling list already.
  if (!IsAlive()) return;
  auto& siblings = Siblings();
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& p) { return p.get() == this; });
  if (it == siblings.end()) return;
  Engine& engine = GetEngine();
  engine.UnlistTree(this);
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  // Insert before the index-th live sibling; dead ones pending destruction do not count.
  auto pos = siblings.begin();
  // Moving C to index 1 in [A, dead, B, C]: with C taken out, A uses up the count, the dead one is
  // skipped and C lands before B. An index past the end stops at end(), the last place.
  for (; pos != siblings.end(); ++pos) {
    if (!(*pos)->IsAlive()) continue;
    if (index == 0) break;
    --index;
  }
  pos = siblings.insert(pos, std::move(self));
  Engine::KeySibling(siblings, static_cast<std::size_t>(pos - siblings.begin()));
  engine.RelistTree(this);
}

void GameObject::SetAsLastSibling() {
  if (!IsAlive()) return;
  auto& siblings = Siblings();
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& p) { return p.get() == this; });
  if (it == siblings.end()) return;
  Engine& engine = GetEngine();
  engine.UnlistTree(this);
  // Shifts the later siblings forward one place and keeps their order: A in [A, B, C] gives [B, C,
  // A].
  std::rotate(it, it + 1, siblings.end());
  Engine::KeySibling(siblings, siblings.size() - 1);
  engine.RelistTree(this);
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->IsAlive() && c->name_ == name) return c.get();
  }
  return nullptr;
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (const auto& c : children_) {
    if (!c->IsAlive()) continue;
    if (c->name_ == name) return c.get();
    // A match deep under an earlier child wins over a later direct child.
    if (GameObject* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  std::size_t slash = path.find('/');
  GameObject* at = FindChild(path.substr(0, slash));
  // For "a/b" the first lookup takes "a"; the loop then cuts "a/" off and looks up "b". A missing
  // step ends it with null, and a trailing slash asks for a child with an empty name.
  while (at && slash != std::string_view::npos) {
    path.remove_prefix(slash + 1);
    slash = path.find('/');
    at = at->FindChild(path.substr(0, slash));
  }
  return at;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  return GetEngine().AttachComponent(this, std::move(component));
}

bool GameObject::VisitComponents(bool deep, bool include_inactive,
                                 const std::function<bool(Component*)>& fn) const {
  // An inactive object ends the walk for its whole subtree. ActiveInHierarchy looks at ancestors
  // too, so a deep search from below an inactive parent finds nothing unless inactive ones are
  // included.
  if (!IsAlive() || (deep && !include_inactive && !ActiveInHierarchy())) return false;
  for (const auto& c : components_) {
    // Iterates the member vector itself, so fn must not add or remove components here.
    if (c->IsAlive() && fn(c.get())) return true;
  }
  if (!deep) return false;
  for (const auto& child : children_) {
    if (child->VisitComponents(true, include_inactive, fn)) return true;
  }
  return false;
}

}  // namespace dobon::engine
