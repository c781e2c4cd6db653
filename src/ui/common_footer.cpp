/*
 * Fills in the tab pictures for the current page and turns tab taps into page switches on the
 * current menu root. The tap handlers share one gate, which yields the root or null.
 */
#include "ui/common_footer.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "ui/button_sound.h"
#include "ui/menu_root.h"

namespace dobon::ui {

void Common_footer::Show(bool active, std::int32_t id, bool isHome) {
  if (active) {
    for (std::size_t i = 0; i < imgs.size(); ++i) {
      engine::Image* image = imgs[i].Get();
      // The two lists are separate and may differ in length; a tab lacking its image or its
      // sprites is skipped.
      if (image == nullptr || i >= imgSprite.size()) continue;
      const ImageSprite& sprites = imgSprite[i];
      if (static_cast<int>(i) == id) {
        image->SetSprite(sprites.active);
      } else {
        image->SetSprite(isHome ? sprites.home_normal : sprites.other_normal);
      }
    }
    if (engine::GameObject* gradation = goGradation.Get()) gradation->SetActive(!isHome);
  }
  // Hiding skips the pictures, which keep their last state until the next showing.
  Owner().SetActive(active);
}

MenuRoot* Common_footer::TapRoot() {
  if (isClicked) return nullptr;
  PlayButtonSE();
  MenuRoot* root = MenuRoot::Current();
  if (root == nullptr) Owner().GetEngine().ReportError("No menu root: the page is not switched");
  return root;
}

void Common_footer::OnClickHome() {
  if (MenuRoot* root = TapRoot()) root->ShowHome();
}

void Common_footer::OnClickCollection() {
  if (MenuRoot* root = TapRoot()) root->ShowCollection();
}

void Common_footer::OnClickGacha() {
  if (MenuRoot* root = TapRoot()) root->ShowGacha();
}

void Common_footer::OnClickExchange() {
  if (MenuRoot* root = TapRoot()) root->ShowExchange(0);
}

}  // namespace dobon::ui
