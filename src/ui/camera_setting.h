#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/weak_ref.h"

namespace dobon::engine {
class Camera;
class Canvas;
class CanvasScaler;
}  // namespace dobon::engine

namespace dobon::ui {

class TouchInput;

// Fits the orthographic camera on its object to the screen: a screen as wide as 9:16 or
// wider keeps default_size and the canvas matches its height; a taller one widens the view in
// proportion and the canvas matches its width. A drag on touchInput pulls the view a little
// against the finger and zooms in (at most 0.2 units and about 0.29), springing back once the
// finger lets go. Follows screen size changes every frame.
class CameraSetting : public engine::Component {
 public:
  static constexpr float drag_ratio = 2000.0f;

  // Scene data.
  float default_size = 0.72f;
  engine::Vec2 default_ar{9.0f, 16.0f};
  engine::WeakRef<engine::Canvas> canvas;
  engine::WeakRef<TouchInput> touchInput;

  // Handlers of touchInput's drag callbacks.
  void OnBeginDrag(engine::Vec2 position);
  void OnEndDrag(engine::Vec2 position);
  void OnDraging(engine::Vec2 offset);

  float screen_width() const { return screen_width_; }
  float screen_height() const { return screen_height_; }
  engine::Vec3 camera_default_pos() const { return camera_default_pos_; }
  float orthographicSize() const { return orthographicSize_; }
  bool dragging() const { return dragging_; }
  engine::Vec2 drag() const { return drag_; }

 protected:
  void Start() override;
  void Update() override { LayOut(); }

 private:
  void LayOut();

  float screen_width_ = 0.0f;
  float screen_height_ = 0.0f;
  engine::WeakRef<engine::Camera> camera_;
  engine::WeakRef<engine::CanvasScaler> scaler_;
  engine::Vec3 camera_default_pos_;
  float orthographicSize_ = 0.0f;
  bool dragging_ = false;
  engine::Vec2 drag_;
};

}  // namespace dobon::ui
