/*
 * Shows a tap effect and a drag effect at the primary pointer, both created idle as children in
 * Awake. Each frame moves the drag effect; a press restarts the tap effect and starts the
 * particles, and a release stops them. vecBefore_ keeps the last accepted position for frames that
 * yield none.
 */
#include "ui/tap_effect.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/template_registry.h"
#include "ui/drag_effect.h"

namespace dobon::ui {
namespace {

// Where the effects sit in depth, in front of what they cover.
constexpr float kEffectZ = -10.0f;

}  // namespace

void TapEffect::Awake() {
  if (engine::GameObject* tap =
          engine::TemplateRegistry::Instantiate(tapEffectTemplate, &Owner())) {
    tap->SetActive(false);
    instance_ = tap;
  }
  if (auto* drag =
          engine::TemplateRegistry::Instantiate<DragEffect>(dragEffectTemplate, &Owner())) {
    drag->Owner().SetActive(true);
    drag->StopParticle();
    instanceDrag_ = drag;
  }
}

void TapEffect::Update() {
  engine::GameObject* tap = instance_.Get();
  // The drag effect depends on the tap object too: without it, neither is updated.
  if (!tap) return;
  const engine::EventSystem& events = GetEngine().Events();
  DragEffect* drag = instanceDrag_.Get();
  if (drag) drag->GetTransform().SetLocalPosition(GetEffectPosition());
  if (events.PrimaryPointerWentDown()) {
    // Shown again, so that its animation starts over.
    tap->SetActive(false);
    tap->GetTransform().SetLocalPosition(GetEffectPosition());
    tap->SetActive(true);
    if (drag) drag->PlayParticle();
  }
  if (events.PrimaryPointerWentUp() && drag) drag->StopParticle();
}

engine::Vec3 TapEffect::GetEffectPosition() {
  const engine::Camera* camera = targetCamera.Get();
  if (camera) {
    const engine::Vec2 screen = GetEngine().Events().PrimaryPointerPosition();
    const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    engine::Vec3 local = GetTransform().InverseTransformPoint(world);
    local.z = 0.0f;
    // Only points within 1 local unit on both axes are accepted; at x = 1.2 the previous position
    // is returned instead.
    if (local.x >= -1.0f && local.x <= 1.0f && local.y >= -1.0f && local.y <= 1.0f) {
      vecBefore_ = local;
    }
  }
  // Without a camera the finger cannot be placed; the effects stay where they were.
  return {vecBefore_.x, vecBefore_.y, kEffectZ};
}

void TapEffect::OnApplicationPause(bool pause) {
  if (!pause) return;
  if (const engine::GameObject* tap = instance_.Get()) {
    // Falls back to the last tap and drops any dragging since; GetEffectPosition ignores the
    // copied z.
    vecBefore_ = tap->GetTransform().LocalPosition();
  }
}

}  // namespace dobon::ui
