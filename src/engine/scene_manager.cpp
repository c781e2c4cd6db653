#include "engine/scene_manager.h"

#include "engine/engine.h"

namespace dobon::engine {

void SceneManager::Register(std::string name, Builder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool SceneManager::Has(std::string_view name) const {
  return scenes_.contains(name);
}

bool SceneManager::Load(std::string_view name) {
  if (!Has(name)) {
    engine_.ReportError("Unknown scene: " + std::string(name));
    return false;
  }
  pending_ = std::string(name);
  if (!engine_.InFrame()) ProcessPending();
  return true;
}

void SceneManager::ProcessPending() {
  if (loading_) return;  // a load asked for by a scene builder follows this one
  loading_ = true;
  while (pending_) {
    const std::string name = std::move(*pending_);
    pending_.reset();
    const Builder builder = scenes_.find(name)->second;  // a copy: builders may register
    active_ = name;
    engine_.LoadSceneNow(name, builder);
  }
  loading_ = false;
}

}  // namespace dobon::engine
