#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/weak_ref.h"
#include "ui/ui_tab_group.h"

namespace dobon::social {

// A page is an object, or the object of a page component.
inline engine::GameObject& PageObject(engine::GameObject& page) {
  return page;
}
inline engine::GameObject& PageObject(engine::Component& page) {
  return page.Owner();
}

// Shows exactly the page at `page` (a page that is gone is skipped) and lights its toggle.
template <class T, std::size_t N>
void ShowOnlyPage(const std::array<engine::WeakRef<T>, N>& pages, std::int32_t page,
                  const engine::WeakRef<ui::UITabGroup>& toggles) {
  for (std::size_t i = 0; i < N; ++i) {
    if (T* object = pages[i].Get())
      PageObject(*object).SetActive(static_cast<std::int32_t>(i) == page);
  }
  if (ui::UITabGroup* group = toggles.Get()) group->Set(page);
}

// A page toggle's choice: true, after storing it and playing the button sound, when `index`
// names another of the `count` pages; a choice out of range or of the page shown changes
// nothing and is silent.
bool TakePage(std::int32_t& page, std::int32_t index, std::int32_t count);

}  // namespace dobon::social
