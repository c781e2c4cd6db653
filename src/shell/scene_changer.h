#pragma once

#include <string>
#include <string_view>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/weak_ref.h"

namespace dobon::shell {

// The curtain of a scene. Every scene that takes part in the flow has one: it starts closed,
// the scene opens it when its page or content is ready, and a scene change closes it (with
// input off) and loads the next scene by name once it is closed. Its pictures are the
// object's children. With an animation controller on the same object the moves are animated:
// the controller's "open" and "immidiate" bools drive it, and a move ends when the controller
// rests in the state named by state_name_stay_open or state_name_stay_close. Without one every
// move is immediate.
class SceneChanger : public engine::Component {
 public:
  enum class MODE : int { STAY_OPEN = 0, STAY_CLOSE = 1, OPEN = 2, CLOSE = 3 };

  // Scene data.
  std::string state_name_stay_open = "StayOpen";
  std::string state_name_stay_close = "StayClose";

  // The curtain of the scene created last; null when it is gone.
  static SceneChanger* Instance();

  bool isBusy() const { return isBusy_; }
  MODE mode() const { return mode_; }
  const std::string& nextScene() const { return nextScene_; }

  void Open(bool immidiate);
  void Close(bool immidiate);
  // Closes and then loads `nextScene` (none when empty).
  void CloseAndLoad(std::string_view nextScene);

 protected:
  void Awake() override;
  void Update() override;
  // A curtain gone while it held the input off (its scene replaced mid-move) gives it back.
  void OnDestroy() override;

 private:
  engine::Animator* Controller() const;
  void SetInput(bool enabled);
  void SetChildrenActive(bool active) const;
  void LoadNext();

  MODE mode_ = MODE::STAY_CLOSE;
  bool isBusy_ = false;
  bool inputOff_ = false;
  std::string nextScene_;
};

}  // namespace dobon::shell
