#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/weak_ref.h"
#include "ui/menu_bars.h"

namespace dobon::ui {

class MenuRoot;

// The menu scene's tab bar: home, collection, gacha list and exchange. The menu root shows it
// with the current page's tab; a tap switches the root to the tab's page.
class Common_footer : public MenuFooterBar {
 public:
  // The pictures of one tab.
  struct ImageSprite {
    std::string home_normal;   // not selected, on the home page
    std::string other_normal;  // not selected, on any other page
    std::string active;        // selected
  };

  // Scene data, indexed by tab id (MenuRoot::TAB_*); an id without a tab holds nothing.
  std::vector<engine::WeakRef<engine::Image>> imgs;
  std::vector<ImageSprite> imgSprite;
  engine::WeakRef<engine::GameObject> goGradation;  // the shading of every page but home
  // Set by a page that is busy (the collection): tab taps are ignored meanwhile.
  bool isClicked = false;

  void Show(bool active, std::int32_t id, bool isHome) override;
  void UpdateClick(bool clicked) { isClicked = clicked; }
  void UpdateFooterClick(bool clicked) override { UpdateClick(clicked); }

  // Tab handlers.
  void OnClickHome();
  void OnClickCollection();
  void OnClickGacha();
  void OnClickExchange();

 private:
  // The root to switch, with the button sound; null (and silent) while taps are ignored.
  MenuRoot* TapRoot();
};

}  // namespace dobon::ui
