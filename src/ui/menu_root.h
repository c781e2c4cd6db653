#pragma once

#include <concepts>

#include "engine/component.h"
#include "engine/weak_ref.h"

namespace dobon::ui {

// What the menu bars ask of the menu scene's root: the page now shown and the page switches.
// The root implements it and installs itself when it wakes; the bars reach it through
// Current(), which reads null once that root is gone, so a tap never reaches a dead scene.
class MenuRoot {
 public:
  // The pages of the menu scene (the root's scene).
  static constexpr int NONE = -1;
  static constexpr int TITLE = 0;
  static constexpr int HOME = 1;
  static constexpr int GACHA = 2;
  static constexpr int COLLECTION = 3;
  static constexpr int EXCHANGE = 5;

  // The footer's tab ids and the header's title pictures are numbered by page this way.
  static constexpr int TAB_HOME = 0;
  static constexpr int TAB_COLLECTION = 1;
  static constexpr int TAB_GACHA = 2;
  static constexpr int TAB_EXCHANGE = 4;
  // The tab of a menu page; -1 for the title page and none.
  static constexpr int TabOf(int scene) {
    switch (scene) {
      case HOME:
        return TAB_HOME;
      case COLLECTION:
        return TAB_COLLECTION;
      case GACHA:
        return TAB_GACHA;
      case EXCHANGE:
        return TAB_EXCHANGE;
      default:
        return -1;
    }
  }

  virtual ~MenuRoot() = default;

  virtual int CurrentScene() const = 0;
  // Each does nothing when its page is already shown.
  virtual void ShowHome() = 0;
  virtual void ShowGacha() = 0;
  virtual void ShowCollection() = 0;
  // Type 0: the exchange type another screen stored in the user state.
  virtual void ShowExchange(int exchangeType) = 0;

  // Blocks (true) or lets through (false) the footer's page buttons, while a page is busy.
  virtual void UpdateFooterClick(bool isClicked) { (void)isClicked; }

  // Each menu scene's root replaces the previous one. Main thread only.
  template <class Root>
  requires std::derived_from<Root, engine::Component> && std::derived_from<Root, MenuRoot>
  static void Install(Root* root) { Install(engine::WeakRef<engine::Component>(root), root); }
  // The installed root while it lives; null otherwise.
  static MenuRoot* Current();

 private:
  static void Install(engine::WeakRef<engine::Component> owner, MenuRoot* root);
};

}  // namespace dobon::ui
