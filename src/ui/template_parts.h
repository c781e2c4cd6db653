#pragma once

// Small builders that screen templates share when they lay out their object trees.

#include <string>
#include <utility>

#include "engine/button.h"
#include "engine/content_size_fitter.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/rect_mask_2d.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "ui/ui_custom_grid_layout_group.h"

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

// A button of `size` at `position` whose tap calls `handler(*owner)` while the owner lives.
template <class Owner, class Handler>
engine::Button* TapButton(engine::GameObject& parent, std::string name, engine::Vec2 size,
                          engine::Vec2 position, Owner* owner, Handler handler) {
  engine::GameObject& object = Child(parent, std::move(name), size, position);
  object.AddComponent<engine::Image>();
  engine::Button* button = object.AddComponent<engine::Button>();
  button->onClick.AddListener(owner, [owner, handler] { handler(*owner); });
  return button;
}

// A full-screen root that catches the touches meant for what lies beneath.
inline void ScreenRoot(engine::GameObject& root) {
  engine::RectTransform::Of(root)->SetStretched();
  root.AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
}

// A full-screen root of a window over a screen: it dims the screen beneath, so that the two do
// not mix, and catches its touches.
inline void WindowRoot(engine::GameObject& root) {
  engine::RectTransform::Of(root)->SetStretched();
  root.AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.8f});
}

// A hidden full-screen dimming of `alpha` black over what lies beneath.
inline engine::GameObject& Dimming(engine::GameObject& parent, std::string name, float alpha) {
  engine::GameObject& dark = Child(parent, std::move(name), {640.0f, 1136.0f});
  engine::RectTransform::Of(dark)->SetStretched();
  dark.AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, alpha});
  dark.SetActive(false);
  return dark;
}

// A vertical scroll view "Scroll" of `size` whose content is a recycling grid list of cells
// from `cellTemplate`, `columns` to a row.
inline UICustomGridLayoutGroup* GridScrollView(engine::GameObject& parent, engine::Vec2 size,
                                               std::string cellTemplate, engine::Vec2 cell,
                                               engine::Vec2 spacing, int columns) {
  engine::GameObject& view = Child(parent, "Scroll", size);
  view.AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
  view.AddComponent<engine::RectMask2D>();  // rows scrolled out are neither drawn nor tapped
  auto* scroll = view.AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  engine::GameObject& content = *parent.GetEngine().CreateObject("Content", &view);
  content.SetActive(false);
  engine::RectTransform* rect = engine::RectTransform::Of(content);
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.0f, 1.0f});
  rect->SetSizeDelta({});
  rect->SetAnchoredPosition({});
  scroll->SetContent(rect);
  auto* grid = content.AddComponent<UICustomGridLayoutGroup>();
  grid->cellTemplate = std::move(cellTemplate);
  grid->SetCellSize(cell);
  grid->SetCellSpacing(spacing);
  grid->SetLineCount(columns);
  // Active again only once set up, so the grid wakes with its cells known.
  content.SetActive(true);
  return grid;
}

// A vertical scroll view "name" of `size` at `position` and its content, named `contentName`,
// which spans the view's width, hangs from its top and grows with what its layout holds.
inline engine::GameObject& VerticalScroll(engine::GameObject& parent, std::string name,
                                          engine::Vec2 size, engine::Vec2 position,
                                          std::string contentName) {
  engine::GameObject& view = Child(parent, std::move(name), size, position);
  view.AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
  view.AddComponent<engine::RectMask2D>();  // rows scrolled out are neither drawn nor tapped
  auto* scroll = view.AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  engine::GameObject& content = Child(view, std::move(contentName), {size.x, 0.0f});
  engine::RectTransform* rect = engine::RectTransform::Of(content);
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetAnchoredPosition({});
  rect->SetSizeDelta({});
  content.AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::kPreferredSize);
  scroll->SetContent(rect);
  return content;
}

}  // namespace dobon::ui::template_parts
