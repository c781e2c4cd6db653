#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/game_object.h"
#include "engine/weak_ref.h"
#include "ui/ui_tab_group.h"

namespace dobon::social {

// Shows exactly the page at `page` (a page that is gone is skipped) and lights its toggle.
template <class T, std::size_t N>
void ShowOnlyPage(const std::array<engine::WeakRef<T>, N>& pages, std::int32_t page,
                  const engine::WeakRef<ui::UITabGroup>& toggles) {
  for (std::size_t i = 0; i < N; ++i) {
    if (T* object = pages[i].Get()) {
      engine::GameObject& owner = [&]() -> engine::GameObject& {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
          return *object;
        } else {
          return object->Owner();
        }
      }();
      owner.SetActive(static_cast<std::int32_t>(i) == page);
    }
  }
  if (ui::UITabGroup* group = toggles.Get()) group->Set(page);
}

// A page toggle's choice: true, after storing it and playing the button sound, when `index`
// names another of the `count` pages; a choice out of range or of the page shown changes
// nothing and is silent.
bool TakePage(std::int32_t& page, std::int32_t index, std::int32_t count);

}  // namespace dobon::social
