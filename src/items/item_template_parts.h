#pragma once

// Pieces the item screens' templates share: a tile of an owned item with its icon and count
// box, images that let taps through, a full-screen popup root.

#include <functional>
#include <string>
#include <utility>

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "ui/template_parts.h"

namespace dobon::items::template_parts {

inline engine::Image* AddImage(engine::GameObject& parent, std::string name, engine::Vec2 size,
                               engine::Vec2 position = {}) {
  engine::Image* image = ui::template_parts::Child(parent, std::move(name), size, position)
                             .AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  return image;
}

// A button at `position` whose tap calls `handler` on `owner`, as a member function
// (`&Popup::OnClose`) or as a function of the owner.
template <class Owner, class Handler>
engine::Button* AddButton(engine::GameObject& parent, std::string name, engine::Vec2 size,
                          engine::Vec2 position, Owner* owner, Handler handler) {
  engine::GameObject& object = ui::template_parts::Child(parent, std::move(name), size, position);
  object.AddComponent<engine::Image>();
  engine::Button* button = object.AddComponent<engine::Button>();
  button->onClick.AddListener(owner, [owner, handler] { std::invoke(handler, *owner); });
  return button;
}

// The object, hidden.
inline engine::GameObject& Hidden(engine::GameObject& object) {
  object.SetActive(false);
  return object;
}

// A full-screen root that catches the touches meant for what lies beneath.
inline void ScreenRoot(engine::GameObject& root) {
  engine::RectTransform::Of(root)->SetStretched();
  root.AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
}

struct ItemTileParts {
  engine::Image* icon = nullptr;
  engine::GameObject* countBox = nullptr;  // hidden
  engine::Text* countText = nullptr;
};

// The root of a tappable item tile carrying component T, whose OnSelect the tap calls, with
// the icon and a hidden count box; the tile starts hidden.
template <class T>
T* ItemTile(engine::GameObject& root, ItemTileParts& parts) {
  const engine::Vec2 size{100.0f, 100.0f};
  engine::RectTransform::Of(root)->SetCentered(size);
  auto* tile = root.AddComponent<T>();
  root.AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
  root.AddComponent<engine::Button>()->onClick.AddListener(tile, [tile] { tile->OnSelect(); });
  parts.icon = AddImage(root, "Icon", size);
  engine::GameObject& count =
      ui::template_parts::Child(root, "Count", {50.0f, 24.0f}, {25.0f, -38.0f});
  // A dark band, so that the count reads on any icon picture.
  auto* band = count.AddComponent<engine::Image>();
  band->SetColor({0.0f, 0.0f, 0.0f, 0.7f});
  band->SetRaycastTarget(false);
  parts.countText = ui::template_parts::AddText(count, "Text", {50.0f, 24.0f}, {});
  count.SetActive(false);
  parts.countBox = &count;
  root.SetActive(false);
  return tile;
}

}  // namespace dobon::items::template_parts
