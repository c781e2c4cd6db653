#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace dobon::engine {

class Engine;

// Scenes by name, each a builder that creates the scene's root objects.
// Loading destroys every root not kept with DontDestroyOnLoad (OnDisable / OnDestroy run),
// then runs the builder; the new objects wake (Awake, OnEnable) when the builder is done, and
// Start in the next frame. A load requested during a frame is carried out at its very end,
// after the destruction phase (the last request of the frame wins); one requested between
// frames is carried out at once.
class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;

  explicit SceneManager(Engine& engine) : engine_(engine) {}
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void Register(std::string name, Builder builder);
  bool Has(std::string_view name) const;
  // False, and nothing destroyed, for an unknown name.
  bool Load(std::string_view name);
  bool LoadPending() const { return pending_.has_value(); }
  // The last scene loaded; empty before the first load.
  const std::string& ActiveSceneName() const { return active_; }

 private:
  friend class Engine;
  void ProcessPending();

  Engine& engine_;
  std::map<std::string, Builder, std::less<>> scenes_;
  std::optional<std::string> pending_;
  std::string active_;
  bool loading_ = false;
};

}  // namespace dobon::engine
