/*
 * Accepts or refuses a page choice, storing the index in the caller's own variable.
 */
#include "social/page_switch.h"

#include "ui/button_sound.h"

namespace dobon::social {

bool TakePage(std::int32_t& page, std::int32_t index, std::int32_t count) {
  if (index < 0 || index >= count || index == page) return false;
  page = index;
  ui::PlayButtonSE();
  return true;
}

}  // namespace dobon::social
