#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/records/social_records.h"
#include "engine/component.h"
#include "engine/weak_ref.h"
#include "home/home_card_widget.h"
#include "home/home_hooks.h"
#include "ui/image_number.h"

namespace dobon::ui {
class MenuPopup;
}

namespace dobon::home {

// The home page of the menu scene: the home card with the intimacy level, marks for unread
// things, the entry dialogs the server asked for (one at a time, in a fixed order) and the
// buttons to the other screens. The menu root shows and hides it (Show), asks for the banners
// to be filled again (ResetBanner) and passes it the clock every frame (UpdateAds).
//
// While the page is active, each frame: the badges, the bonus-time mark, the entry-dialog
// queue (DispDialog), then the home card (LoadMemberImage). What it needs of the screens around
// it goes through HomeHooks.
class Home : public engine::Component {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  enum class TapActionType : std::int32_t {
    Tap_None = -1,
    Tap_ShakePosition = 0,
    Tap_PunchScale = 1,
    Tap_ScaleFrom = 2,
  };
  // The running reaction to a tap on the card.
  struct TapAction {
    bool isAction = false;
    TapActionType type = TapActionType::Tap_ShakePosition;
  };
  struct TweenPunchScale {
    float x = 0.2f;
    float y = 0.2f;
    float delay = 0.0f;
    float time = 0.5f;
  };
  struct TweenShakePosition {
    float x = 20.0f;
    float y = 0.0f;
    float time = 0.5f;
  };
  struct HomeGamePlay {
    engine::WeakRef<engine::GameObject> bonusTime;  // shown during the bonus time
    engine::WeakRef<engine::GameObject> firstNavi;  // shown until the first match is played
  };

  // The card's scale after a punch and its position after a shake.
  static constexpr float kCardScale = 1.28f;
  static constexpr float kCardY = -50.0f;
  static constexpr const char* kBgm = "BGM_01";

  // Scene data.
  std::unique_ptr<HomeCardWidget> common_card;
  engine::WeakRef<engine::GameObject> imgNewPresentIcon;
  engine::WeakRef<engine::GameObject> imgNewMissionIcon;
  engine::WeakRef<engine::GameObject> imgNewFriendIcon;
  HomeGamePlay homeGamePlay;
  engine::WeakRef<engine::GameObject> btnIntimacy;
  engine::WeakRef<ui::ImageNumber> imgIntimacy;
  engine::WeakRef<ui::ImageNumber> imgIntimacy_shadow;
  TweenPunchScale punchScale;
  TweenShakePosition shakePosition;
  engine::WeakRef<engine::GameObject> debug;
  // Uniform in [0, bound) for bound > 0; the voice and the reaction of a tap draw from it.
  std::function<int(int bound)> random = DeviceRandom();

  // State.
  std::int32_t homeCardId = 0;  // the card the widget was last set up for
  std::shared_ptr<TapAction> tapAction;

  void Show(bool active);
  void ResetBanner();
  void UpdateAds(TimePoint now, TimePoint lastUpdate);
  void PlayBgm();

  // One frame of the entry-dialog queue: at most one step acts.
  void DispDialog();
  // One frame of the home card.
  void LoadMemberImage();

  void OnTapMember();
  void OnCompletedTapAction();

  // Button handlers.
  void OnMenu();
  void OnNotice();
  void OnEvent();
  void OnPresentBox();
  void OnProfile();
  void OnRanking();
  void OnMission();
  void OnFriend();
  void OnIntimacyIncentive();
  void OnGameStart();
  void OnWatchMovie();

  // The way into a match: the mode choice, the heart check, the item choice, then single play
  // or online matching through the run controller.
  void SelectGameMode();
  // `useHeart` hearts are needed; a heart item may be turned into hearts first.
  void StartGame(std::int32_t useHeart, std::int32_t heartBetCnt);
  void SelectItem(std::int32_t heartBetCnt);

 protected:
  void Start() override;
  void Update() override;

 private:
  static std::function<int(int)> DeviceRandom();
  void UpdateBadges();
  // Ends that reaction and sets the card's look back.
  void FinishTapAction(TapAction& action);
  // The host's children other than its fixed ones: open popups and views.
  static std::size_t OpenChildren(const ui::MenuPopup& host);
  // The button sound, then the host's opener when there is a host.
  void OpenWithHost(const std::function<void(ui::MenuPopup&)>& open);

  // The invitation this visit has offered.
  std::weak_ptr<app::InviteFriend> offeredInvitation_;
};

}  // namespace dobon::home
