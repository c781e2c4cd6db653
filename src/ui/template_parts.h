#pragma once

// Small builders that screen templates share when they lay out their object trees.

#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/rect_transform.h"
#include "engine/text.h"

namespace dobon::ui::template_parts {

// A child of `parent` with a centred rectangle of `size` at `position`.
inline engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vec2 size,
                                 engine::Vec2 position = {}) {
  engine::GameObject& object = *parent.GetEngine().CreateObject(std::move(name), &parent);
  engine::RectTransform::Of(object)->SetCentered(size, position);
  return object;
}

// A child that shows text and lets taps through to what lies beneath.
inline engine::Text* AddText(engine::GameObject& parent, std::string name, engine::Vec2 size,
                             engine::Vec2 position) {
  engine::Text* text = Child(parent, std::move(name), size, position).AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  return text;
}

}  // namespace dobon::ui::template_parts
