#pragma once

#include <cstdint>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/weak_ref.h"
#include "shell/ad_item_data.h"
#include "shell/menu_page.h"
#include "ui/menu_bars.h"
#include "ui/menu_root.h"

namespace dobon::shell {

// The root of the menu scene: the title page and the four menu pages, the common header and
// footer, and (beside it) the scene's popup host. It picks the page when the scene starts,
// switches pages (exactly one shown, the bars set to match), refreshes the header from the
// user state, sends the keep-alive when the app returns to the foreground and carries out
// tapped banners. It is the menu root the bars reach once it woke.
class TitleScene : public engine::Component, public ui::MenuRoot {
 public:
  enum class SCENE : int {
    NONE = -1,
    TITLE = 0,
    HOME = 1,
    GACHA = 2,
    COLLECTION = 3,
    EXCHANGE = 5
  };
  using TimePoint = engine::Clock::WallClock::time_point;

  // Scene data.
  engine::WeakRef<MenuPage> title;
  engine::WeakRef<HomePage> home;
  engine::WeakRef<MenuPage> gacha;
  engine::WeakRef<MenuPage> collection;
  engine::WeakRef<ExchangePage> exchange;
  engine::WeakRef<ui::MenuHeaderBar> header;
  engine::WeakRef<ui::MenuFooterBar> footer;

  // The root of the menu scene now loaded; null when there is none.
  static TitleScene* Instance();

  SCENE scene() const { return scene_; }
  int CurrentScene() const override { return static_cast<int>(scene_); }
  bool isInited() const { return isInited_; }

  // `autoLogin` is kept for the callers; the title always waits for a tap.
  void ShowTitle(bool autoLogin);
  void ShowHome() override;
  void ShowGacha() override;
  void ShowCollection() override;
  // 0 opens the kind stored in the user state (and resets it to 0).
  void ShowExchange(std::int32_t exchangeType) override;

  void OpenAdBunner(const AdItemData& data);
  void UpdateFooterClick(bool isClicked) override;

  // The app went to the background (true) or came back (false).
  void OnApplicationPause(bool pause) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Sets the page and opens the curtain; false when it is the page already shown.
  bool Enter(SCENE page);
  void ShowOnly(MenuPage* page);
  void SetBars(bool shown, std::int32_t tab, bool isHome);
  void ShowPopupHost();

  bool isInited_ = false;
  TimePoint lastDate_{};
  SCENE scene_ = SCENE::TITLE;
};

}  // namespace dobon::shell
