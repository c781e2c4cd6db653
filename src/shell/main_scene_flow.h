#pragma once

#include "ui/scene_flow.h"

namespace dobon::shell {

// The dialogs' way back to the menu scene, through the run controller alive at the time of
// the call; none alive is reported and does nothing.
class MainSceneFlow : public ui::SceneFlow {
 public:
  void LoadMenu() override;

  // Makes this the app's scene flow.
  static void Install();
};

}  // namespace dobon::shell
