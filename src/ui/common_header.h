#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"
#include "ui/menu_bars.h"
#include "ui/popup_openers.h"

namespace dobon::app {
class userData;
}

namespace dobon::ui {

// The menu scene's top bar: the player's name and rank, hearts with their recovery countdown,
// heart items and coins, the page's title picture and, on the home page, the favourite
// member's newest message or the post button. The menu root shows it with each page switch,
// passes it the user state whenever that was refreshed and lets it count down every frame.
class Common_header : public MenuHeaderBar {
 public:

  // The pages of the heart-item confirm popup.
  enum HEART_RECOVER : int { HEART_FULL = 0, HEART_CONFIRM = 1, NO_HEART = 2 };
  static constexpr int kMaxHeart = 5;
  // One heart comes back per this many seconds of the recovery countdown.
  static constexpr std::int64_t kSecondsPerHeart = 1800;

  // What the bar uses of the screens above it, filled in at start-up by their parts.
  struct Services {
    // The heart-item confirm popup of the item screens: ShowConfirm (page, onFinish); the
    // callback is empty for the full-hearts page. It reports true for OK and false for cancel.
    PopupOpener<int, OnOkCancelDelegate> UseHeartItemConfirm;
    // Fills the home page's message balloon from the user state and shows it.
    std::function<void(engine::GameObject& messageInfo)> ShowMessageInfo;

    static Services& Get();  // main thread only
  };

  // The recovery countdown.
  struct SubscriptionData {
    engine::WeakRef<engine::GameObject> goSubscription;  // shown while it runs
    engine::WeakRef<engine::Text> txtTime;               // "1:05:"
    engine::WeakRef<engine::Text> txtTimeSec;            // "09"
  };

  // Scene data.
  engine::WeakRef<engine::Text> txtRank, txtName, txtHeart, txtHeartItem, txtCoin;
  std::vector<engine::WeakRef<engine::Image>> imgHeart;  // one per heart, up to five
  engine::WeakRef<engine::Button> btnHeart;
  engine::WeakRef<engine::Image> imgTitle;
  std::vector<std::string> spTitles;  // by tab id (MenuRoot::TAB_*)
  engine::WeakRef<engine::GameObject> messageInfo;
  engine::WeakRef<engine::Button> btnTweet;
  std::string useHeartItemConfirm = "UseHeartItemConfirm";  // the confirm popup's template
  SubscriptionData subscription;

  // What is shown now, to notice changes.
  std::string playerName;
  std::int32_t memberId = 0;
  std::int32_t messageId = 0;

  void Show(bool active, bool isHome) override;
  void SetData(const app::userData& userData) override;
  // The heart-recovery countdown at `now`, the user state having been refreshed at `lastDate`.
  void UpdateSubscription(TimePoint now, TimePoint lastDate) override;

  // Button handlers.
  void OnClickHeartShop();
  void OnClickTweet();

 protected:
  void Update() override;

 private:
  void ShowHearts(std::int32_t hearts);
  void SetPostButton(bool shown);
  void SetMessageInfo(bool shown);
  void UpdateMessageInfo(const app::userData& userData);
  // Sends the heart item once the player confirmed.
  void UseHeartItem();

  bool isHome_ = false;
};

}  // namespace dobon::ui
