/*
 * Keeps the process-wide table of builders and the list of names asked for in vain. Instantiate
 * looks a name up and hands its builder to the engine; InstantiateFor adds a search for a
 * component and destroys the tree if there is none.
 */
#include "engine/template_registry.h"

#include <algorithm>
#include <map>

#include "engine/engine.h"

namespace dobon::engine {
namespace {

// A function-local static is created on first use, so a Register call from another file's static
// initializer finds it ready. std::less<> lets find and contains take a string_view without
// building a string.
std::map<std::string, TemplateRegistry::Builder, std::less<>>& Templates() {
  static std::map<std::string, TemplateRegistry::Builder, std::less<>> templates;
  return templates;
}

std::vector<std::string>& Unknown() {
  static std::vector<std::string> unknown;
  return unknown;
}

void NoteUnknown(std::string_view name) {
  std::vector<std::string>& unknown = Unknown();
  // A linear search over a vector, because a set would lose the order in which the names were
  // first asked.
  if (std::find(unknown.begin(), unknown.end(), name) == unknown.end()) unknown.emplace_back(name);
}

}  // namespace

void TemplateRegistry::Register(std::string name, Builder builder) {
  Templates()[std::move(name)] = std::move(builder);
}

void TemplateRegistry::Unregister(std::string_view name) {
  auto it = Templates().find(name);
  if (it != Templates().end()) Templates().erase(it);
}

bool TemplateRegistry::Has(std::string_view name) {
  return Templates().contains(name);
}

std::vector<std::string> TemplateRegistry::Names() {
  std::vector<std::string> names;
  names.reserve(Templates().size());
  for (const auto& [name, builder] : Templates()) names.push_back(name);
  return names;
}

const std::vector<std::string>& TemplateRegistry::UnknownAsked() {
  return Unknown();
}

void TemplateRegistry::ClearUnknownAsked() {
  Unknown().clear();
}

GameObject* TemplateRegistry::Instantiate(std::string_view name, GameObject* parent) {
  Engine* engine = parent ? &parent->GetEngine() : Engine::Current();
  auto it = Templates().find(name);
  // Noted even when there is no engine to report the error to.
  if (it == Templates().end()) NoteUnknown(name);
  if (!engine || it == Templates().end()) {
    if (engine) engine->ReportError("Unknown template: " + std::string(name));
    return nullptr;
  }
  const Builder builder = it->second;  // a copy: builders may register templates
  return engine->InstantiateTemplate(builder, std::string(name), parent);
}

Component* TemplateRegistry::InstantiateFor(std::string_view name, GameObject* parent,
                                            const std::function<Component*(GameObject&)>& pick) {
  GameObject* root = Instantiate(name, parent);
  if (!root) return nullptr;
  if (Component* found = pick(*root)) return found;
  // Reported before the destruction, because the engine is reached through the root.
  root->GetEngine().ReportError("Template " + std::string(name) + " lacks the component asked for");
  DestroyImmediate(root);
  return nullptr;
}

}  // namespace dobon::engine
