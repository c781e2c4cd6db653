#pragma once

#include <memory>

namespace dobon::ui {

// Where the dialogs send the player next: the menu scene, reloaded behind its curtain, then
// opens the page stored in the user state. The run controller implements it and installs
// itself at start-up; the dialogs never include it.
class SceneFlow {
 public:
  // The menu pages a dialog may send the player to (the user state's selectScene).
  static constexpr int kTitle = 0;
  static constexpr int kHome = 1;

  virtual ~SceneFlow() = default;
  // Reloads the menu scene behind the curtain.
  virtual void LoadMenu() = 0;

  // The installed flow, or null. Main thread only.
  static void Install(std::shared_ptr<SceneFlow> flow);
  static std::shared_ptr<SceneFlow> Current();

  // Stores the page and reloads the menu. Without a flow the page is stored and the gap is
  // reported to the engine.
  static void GoToTitle();
  static void GoHome();
};

}  // namespace dobon::ui
