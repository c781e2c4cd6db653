#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/weak_ref.h"

namespace dobon::engine {
class Camera;
}  // namespace dobon::engine

namespace dobon::ui {

class DragEffect;

// Shows a tap effect where the player touches and draws a trail (DragEffect) along with the
// finger, over the whole screen, whatever lies under the finger. Both are copied from their
// templates under this object when it wakes. The finger's position is taken through
// targetCamera into this object's space; a touch outside -1 to 1 there leaves the effects
// where they were.
class TapEffect : public engine::Component {
 public:
  // Scene data: the camera, and the names of the two templates.
  engine::WeakRef<engine::Camera> targetCamera;
  std::string tapEffectTemplate;
  std::string dragEffectTemplate;

  // The app going to the background (true) or coming back; the owner of the app's life cycle
  // calls it.
  void OnApplicationPause(bool pause) override;

  engine::GameObject* instance() const { return instance_.Get(); }
  DragEffect* instanceDrag() const { return instanceDrag_.Get(); }
  engine::Vec3 vecBefore() const { return vecBefore_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Vec3 GetEffectPosition();

  engine::WeakRef<engine::GameObject> instance_;
  engine::WeakRef<DragEffect> instanceDrag_;
  engine::Vec3 vecBefore_;
};

}  // namespace dobon::ui
