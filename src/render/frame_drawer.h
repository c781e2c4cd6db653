#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "render/painter.h"

namespace dobon::engine {
class Camera;
class Engine;
class GameObject;
class Graphic;
class Transform;
}  // namespace dobon::engine

namespace dobon::render {

// What the game draws itself, filled in at start-up; each hook may stay empty.
struct DrawHooks {
  // A sprite that is not loaded, to be drawn over the quad (a card face from its card id, a
  // member's badge): true when the hook drew it, else a stand-in panel is drawn.
  std::function<bool(Painter&, std::string_view sprite, const Quad&, engine::Color tint)>
      missingSprite;
  // An image that names no sprite, drawn by the game itself (the header's hearts): true when
  // the hook drew it, else a stand-in panel is drawn.
  std::function<bool(Painter&, const engine::GameObject&, const Quad&, engine::Color tint)>
      bareImage;
  // The words written on an image that has no picture to show (a button with no label of its
  // own, a missing title picture), from the object and the sprite it names; empty for none.
  std::function<std::string(const engine::GameObject&, std::string_view sprite)> caption;
  // Whether the object stands over the page as a popup, which dims everything under it.
  std::function<bool(const engine::GameObject&)> dimsBelow;
  // A graphic of a kind the renderer does not know: true when the hook drew it.
  std::function<bool(Painter&, engine::Graphic&, float alpha)> graphic;
  // The scene under the canvases (the card table), after the sprite renderers.
  std::function<void(Painter&, engine::Engine&)> world;
};

// Draws one frame of the engine's objects: first the world (sprite renderers through the
// main camera, then the world hook), then every active canvas in its sorting order (within
// one order, in hierarchy order): images, raw images and texts at their world rectangles,
// with their colour and the alpha of their canvas groups, clipped by their RectMask2Ds.
// Toggles, sliders and input fields show their state over their images.
//
// An image with no picture to show is drawn so that light writing on it stays legible: a
// dark panel framed in its colour (a raised one for a control, greyed while it cannot be
// used), with its caption. A filling gauge, a thin line, a see-through or a dark colour is
// filled plainly, as such images mean it.
void DrawFrame(engine::Engine& engine, Painter& painter, const DrawHooks& hooks);

// How an image without a picture is drawn.
enum class StandIn { kFill, kPanel, kControl };
StandIn StandInFor(engine::Color color, engine::Rect box, bool control, bool gauge);
// The stand-in itself, `enabled` for a control that can be used now.
void DrawStandIn(Painter& painter, StandIn look, const Quad& quad, engine::Color tint,
                 bool enabled = true);
// Light words centred in a box, fitted to its height.
void DrawCaption(Painter& painter, std::string_view words, engine::Rect box, float alpha);
// The relative luminance of a colour (0 black to 1 white), for contrast between two.
float Luminance(engine::Color color);

// The first enabled camera on an active object, in hierarchy order; null when none.
engine::Camera* MainCamera(engine::Engine& engine);
// A rectangle of an object's local x-y plane, seen through the camera, in screen pixels.
Quad ProjectQuad(const engine::Camera& camera, const engine::Transform& transform,
                 engine::Rect local);

}  // namespace dobon::render
