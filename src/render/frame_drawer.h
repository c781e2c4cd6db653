#pragma once

#include <functional>
#include <string_view>

#include "engine/color.h"
#include "render/painter.h"

namespace dobon::engine {
class Camera;
class Engine;
class Graphic;
class Transform;
}  // namespace dobon::engine

namespace dobon::render {

// What the game draws itself, filled in at start-up; each hook may stay empty.
struct DrawHooks {
  // A sprite that is not loaded, to be drawn over the quad (a card face from its card id, a
  // member's badge): true when the hook drew it, else the named placeholder box is drawn.
  std::function<bool(Painter&, std::string_view sprite, const Quad&, engine::Color tint)>
      missingSprite;
  // A graphic of a kind the renderer does not know: true when the hook drew it.
  std::function<bool(Painter&, engine::Graphic&, float alpha)> graphic;
  // The scene under the canvases (the card table), after the sprite renderers.
  std::function<void(Painter&, engine::Engine&)> world;
};

// Draws one frame of the engine's objects: first the world (sprite renderers through the
// main camera, then the world hook), then every active canvas in its sorting order (within
// one order, in hierarchy order): images, raw images and texts at their world rectangles,
// with their colour and the alpha of their canvas groups, clipped by their RectMask2Ds.
void DrawFrame(engine::Engine& engine, Painter& painter, const DrawHooks& hooks);

// A missing sprite: a box of a colour of its own, tinted, framed, with the sprite's name.
void DrawPlaceholder(Painter& painter, std::string_view name, const Quad& quad, engine::Color tint);

// The first enabled camera on an active object, in hierarchy order; null when none.
engine::Camera* MainCamera(engine::Engine& engine);
// A rectangle of an object's local x-y plane, seen through the camera, in screen pixels.
Quad ProjectQuad(const engine::Camera& camera, const engine::Transform& transform,
                 engine::Rect local);

}  // namespace dobon::render
