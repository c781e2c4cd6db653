/*
 * Sets the camera's position and size from two inputs, the screen's shape and the current drag.
 * The drag handlers only store state, and LayOut applies it, once in Start and then at every
 * update. The resting position and size are kept apart from the dragged ones, so a drag leaves no
 * lasting shift.
 */
#include "ui/camera_setting.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/canvas_scaler.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "ui/touch_input.h"

namespace dobon::ui {
namespace {

constexpr float kPortraitAspect = 9.0f / 16.0f;
constexpr float kMaxDrag = 400.0f;
constexpr float kZoomRatio = 1400.0f;
constexpr float kSpringRate = 10.0f;

}  // namespace

void CameraSetting::Start() {
  camera_ = GetComponent<engine::Camera>();
  if (const engine::Camera* camera = camera_.Get()) {
    // Read before LayOut first moves the camera; read later, it could take a dragged position for
    // the resting one.
    camera_default_pos_ = camera->GetTransform().LocalPosition();
    orthographicSize_ = camera->OrthographicSize();
  }
  if (const engine::Canvas* c = canvas.Get()) scaler_ = c->GetComponent<engine::CanvasScaler>();
  if (TouchInput* input = touchInput.Get()) {
    input->onBeginDrag.Set(this, [this](engine::Vec2 p) { OnBeginDrag(p); });
    input->onEndDrag.Set(this, [this](engine::Vec2 p) { OnEndDrag(p); });
    input->onDraging.Set(this, [this](engine::Vec2 offset) { OnDraging(offset); });
  }
  LayOut();
}

void CameraSetting::LayOut() {
  const auto width = static_cast<float>(engine::Screen::Width());
  const auto height = static_cast<float>(engine::Screen::Height());
  // The stored sizes start at 0, so the first call computes the fit on a real screen; later ones
  // do so only after a change.
  if (width != screen_width_ || height != screen_height_) {
    screen_width_ = width;
    screen_height_ = height;
    float aspect = width / height;
    const bool wide = aspect > kPortraitAspect;
    if (wide) aspect = kPortraitAspect;
    if (engine::CanvasScaler* scaler = scaler_.Get()) {
      scaler->SetMatchWidthOrHeight(wide ? 1.0f : 0.0f);
    }
    const float design = default_ar.y != 0.0f ? default_ar.x / default_ar.y : kPortraitAspect;
    // A 1080 x 2160 screen has an aspect of 0.5, so 0.72 * 0.5625 / 0.5 gives 0.81. On a wide
    // screen the capped aspect equals the 9:16 design, and the size stays 0.72.
    orthographicSize_ = default_size * design / aspect;
  }
  engine::Camera* camera = camera_.Get();
  if (!camera) return;
  if (!dragging_) {
    const auto dt = static_cast<float>(GetEngine().GetClock().DeltaTime());
    // At 60 frames per second each frame takes away a sixth of the drag. The clamp matters for
    // frames longer than 0.1 s, which would otherwise swing the view past its resting place.
    drag_ = engine::Vec2::Lerp(drag_, {}, std::clamp(kSpringRate * dt, 0.0f, 1.0f));
  }
  // Counted from the resting position and not from the present one, or the shift would grow each
  // frame.
  camera->GetTransform().SetLocalPosition({camera_default_pos_.x - drag_.x / drag_ratio,
                                           camera_default_pos_.y - drag_.y / drag_ratio,
                                           camera_default_pos_.z});
  camera->SetOrthographicSize(orthographicSize_ - drag_.Length() / kZoomRatio);
}

void CameraSetting::OnBeginDrag(engine::Vec2) {
  dragging_ = true;
}

void CameraSetting::OnEndDrag(engine::Vec2) {
  dragging_ = false;
}

void CameraSetting::OnDraging(engine::Vec2 offset) {
  const float length = offset.Length();
  // The offset replaces the stored drag and is not added to it. Beyond 400 it is shortened to that
  // length in the same direction: (800, 0) becomes (400, 0).
  drag_ = length > kMaxDrag ? offset * (kMaxDrag / length) : offset;
}

}  // namespace dobon::ui
