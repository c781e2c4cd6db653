/*
 * Finds the root of a canvas tree and fits root canvases to the screen. Whether a canvas is a root
 * depends only on the enabled canvases above its object, and the scale comes from the scaler on
 * the root's object. LayOut divides the screen size by that scale and then scales the transform up
 * by it, so the two cancel out and the canvas covers the screen.
 */
#include "engine/canvas.h"

#include "engine/canvas_scaler.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"

namespace dobon::engine {
namespace {

// Starts at the parent, so canvases on the object itself are not considered. Only the enabled flag
// counts here, not whether the object is active.
Canvas* EnabledCanvasAbove(const GameObject& object) {
  for (GameObject* o = object.Parent(); o; o = o->Parent()) {
    for (Canvas* c : o->GetComponents<Canvas>()) {
      if (c->Enabled()) return c;
    }
  }
  return nullptr;
}

}  // namespace

bool Canvas::IsRootCanvas() const {
  return EnabledCanvasAbove(Owner()) == nullptr;
}

Canvas* Canvas::RootCanvas() const {
  if (!IsAlive()) return nullptr;
  Canvas* root = const_cast<Canvas*>(this);
  while (Canvas* above = EnabledCanvasAbove(root->Owner())) root = above;
  return root;
}

float Canvas::ScaleFactor() const {
  const Canvas* root = RootCanvas();
  if (!root) return 1.0f;
  const auto* scaler = root->Owner().GetComponent<CanvasScaler>();
  return scaler && scaler->IsActiveAndEnabled() ? scaler->ScaleFactor() : 1.0f;
}

void Canvas::LayOut() {
  if (!IsAlive() || !IsRootCanvas()) return;
  RectTransform* rect = RectTransform::Of(Owner());
  if (!rect) return;
  const float scale = ScaleFactor();
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect->SetPivot({0.5f, 0.5f});
  // On a 1280 by 720 screen with scale 2 the rectangle is 640 by 360 units, which the world scale
  // of 2 stretches back to 1280 by 720 pixels.
  rect->SetSizeDelta({width / scale, height / scale});
  Transform& t = GetTransform();
  // The pivot is the middle, so this puts the lower-left corner on pixel (0, 0).
  t.SetPosition({width * 0.5f, height * 0.5f, 0.0f});
  t.SetRotation({});
  const GameObject* parent = Owner().Parent();
  const Vec3 world_scale{scale, scale, scale};
  // A parent's scale multiplies into this one, so it is divided out first: a wanted 2 under a
  // parent of 4 becomes 0.5.
  t.SetLocalScale(parent ? Vec3::Divide(world_scale, parent->GetTransform().LossyScale())
                         : world_scale);
}

void Canvas::LayOutRootCanvases() {
  if (Engine* engine = Engine::Current()) LayOutRootCanvases(*engine);
}

void Canvas::LayOutRootCanvases(Engine& engine) {
  // By index, re-reading the size: fitting a canvas may change the tree, which lists the
  // canvases anew (their memory stays until the frame ends).
  const std::vector<Canvas*>& canvases = engine.Canvases();
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    if (canvas->IsAlive() && canvas->Enabled() && canvas->IsRootCanvas()) canvas->LayOut();
  }
}

}  // namespace dobon::engine
