#pragma once

#include "render/frame_drawer.h"

namespace dobon::engine {
class Engine;
class GameObject;
}  // namespace dobon::engine

namespace dobon::game_view {

// The card table's cards through the table camera (the main camera), farthest first: faces
// drawn from their card ids, backs for cards turned down, darker for the looks that say a
// card may not be played or lies under the newest one.
void DrawCardTable(render::Painter& painter, engine::Engine& engine);

// A member's face ("icon_" and eight digits, the member's id in the first four): a badge of
// the member's colour with the member's name from the master data, or the id without it.
bool DrawMemberBadge(render::Painter& painter, std::string_view sprite, const render::Quad& quad,
                     engine::Color tint);

// The game's own drawing of an image that names no sprite, by the object's name: the header's
// hearts, the "new" badge, the frame of the seat in turn. False for any other.
bool DrawBareImage(render::Painter& painter, const engine::GameObject& object,
                   const render::Quad& quad, engine::Color tint);

// The window's hooks for the game: the table, member badges, and digit numbers written as
// text while their digit pictures are missing.
render::DrawHooks GameDrawHooks();

}  // namespace dobon::game_view
