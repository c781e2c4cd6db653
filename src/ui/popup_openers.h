#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "app/records/card_records.h"
#include "app/records/goods_records.h"
#include "app/records/owned_records.h"
#include "app/records/social_records.h"
#include "engine/game_object.h"
#include "ui/abstract_popup.h"

namespace dobon::ui {

// How the popup host makes one kind of screen that another part of the app owns: which
// component the copy of its template carries, and what the host calls on it with the open
// operation's arguments. The owning part fills its entries in at start-up, for example
//   PopupOpeners::Get().LoginBonus = PopupOpener<OnOkDelegate>::Of<LoginBonus>(&LoginBonus::Show);
// so the host never includes the screens above it.
template <class Base, class... Args>
class BasicOpener {
 public:
  BasicOpener() = default;

  // A screen of type T. `show` is a member function of T, or anything callable with (T&,
  // Args...); leave it out for a screen the host only creates.
  template <class T, class Show = std::nullptr_t>
  requires std::is_base_of_v<Base, T>
  static BasicOpener Of(Show show = nullptr) {
    BasicOpener opener;
    opener.pick_ = [](engine::GameObject& root) -> Base* { return root.GetComponent<T>(); };
    if constexpr (!std::is_same_v<Show, std::nullptr_t>) {
      opener.show_ = [show](Base& screen, Args... args) {
        // Pick_ took a T from the copy, so the screen is one.
        std::invoke(show, static_cast<T&>(screen), std::move(args)...);
      };
    }
    return opener;
  }

  explicit operator bool() const { return static_cast<bool>(pick_); }

  // The screen's component on the copy's root; none when the copy lacks it.
  Base* Pick(engine::GameObject& root) const { return pick_ ? pick_(root) : nullptr; }
  void Show(Base& screen, Args... args) const {
    if (show_) show_(screen, std::move(args)...);
  }

 private:
  std::function<Base*(engine::GameObject&)> pick_;
  std::function<void(Base&, Args...)> show_;
};

template <class... Args>
using PopupOpener = BasicOpener<AbstractPopup, Args...>;
// A screen the host copies under itself without stacking it (the matching view).
using ViewOpener = BasicOpener<engine::Component>;

// The openers of the screens of the home hub, the cards, the items and the social screens, and
// of the match views, one per kind the popup host opens. An entry left empty makes its open
// operation report the gap and do nothing.
struct PopupOpeners {
  using OnBoolDelegate = std::function<void(bool)>;

  // Home hub and player services.
  PopupOpener<> MenuMenu;
  PopupOpener<> MenuOption;
  PopupOpener<OnBoolDelegate> AccountTransferEntrance;  // ShowTransferEntrance (onFinish)
  PopupOpener<OnBoolDelegate> AccountTransfer;          // Show (onFinish)
  PopupOpener<std::int32_t> AccountTransferComp;        // ShowTransferComp (type)
  PopupOpener<> AccountRegistration;
  PopupOpener<> AccountRegistrationEntrance;  // ShowEntrance
  // ShowComp (type, unResgist, onOkCancel)
  PopupOpener<std::int32_t, bool, OnOkCancelDelegate> AccountRegistrationComp;
  PopupOpener<> AccountChangeName;
  PopupOpener<> Profile;                         // SetData
  PopupOpener<OnOkDelegate> LoginBonus;          // Show (onOK)
  PopupOpener<OnOkDelegate> ComeBackLoginBonus;  // Show (onOK)
  // Both forms use the template of the special login bonus.
  PopupOpener<std::shared_ptr<app::userSpecialLoginBonus>, OnOkDelegate> SpecialLoginBonus;
  PopupOpener<std::shared_ptr<app::userBirthdayLoginBonus>, OnOkDelegate> BirthDayLoginBonus;
  PopupOpener<OnOkDelegate> SubscriptionLoginBonus;  // Show (onOK)
  PopupOpener<OnOkDelegate> Notice;                  // Show (onOK): the whole list
  // The one-notice form: Show (false, title, body, imgUrl, dispDt).
  PopupOpener<bool, std::string, std::string, std::string, std::string> NoticeDetail;
  PopupOpener<OnOkDelegate> EventNotice;  // Show (onOK): the whole list
  PopupOpener<bool, std::string, std::string, std::string, std::string> EventNoticeDetail;
  PopupOpener<OnOkCancelDelegate> DialogReview;   // Show (onOkCancel)
  PopupOpener<OnOkDelegate> DialogWeeklyMission;  // ShowDailyMission (onOK)
  PopupOpener<> Support;
  // ShowPresentBox (present, friend, isChecke)
  PopupOpener<std::shared_ptr<app::userPresentBoxList>,
              std::shared_ptr<app::userFriendPresentBoxList>, bool>
      PresentBox;
  PopupOpener<> Mission;
  PopupOpener<> Message;                              // Show
  PopupOpener<bool, OnOkCancelDelegate> Riyoukiyaku;  // Show (consent, onOkCancel)
  // Called when the player agreed to review the app: opens the store's page of the app.
  std::function<void()> RequestReview;

  // Cards, collection and gacha.
  PopupOpener<> GachaDiaInfo;
  // The detail popup of an owned card: Show (card, isSetActive, onFinish, isLock). The
  // callback gets the card's serial when set into the deck, 0 when removed, -1 when closed.
  using OnCardFinishDelegate = std::function<void(std::int64_t)>;
  PopupOpener<std::shared_ptr<app::userIdolCard>, bool, OnCardFinishDelegate, bool> CardInformation;

  // Items, cheering goods and exchange.
  PopupOpener<OnOkDelegate> SyougouSelect;  // Show (onOK)
  PopupOpener<> IconSelect;
  PopupOpener<std::int32_t> ChangeItemSelect;  // Show (page)
  PopupOpener<> SupportGoodsSelect;
  PopupOpener<> SyutampSelect;
  PopupOpener<> CyalumeSelect;
  PopupOpener<OnOkDelegate> GetSyougou;  // Show (onOK)
  // ShowIntimacyIncentive (intimacy, memberId)
  PopupOpener<std::shared_ptr<app::Intimacy>, std::int32_t> IntimacyIncentive;

  // Friends, rankings and records.
  PopupOpener<> Ranking;
  PopupOpener<> Record;
  PopupOpener<OnOkDelegate> RecordHistory;  // Show (onFinish)
  PopupOpener<> FriendMenu;
  // Show (friend, onFinish)
  PopupOpener<std::shared_ptr<app::InviteFriend>, OnOkDelegate> DialogFriendInvitation;
  PopupOpener<std::string, OnOkCancelDelegate> FriendRelease;  // Show (playerName, onOkCancel)

  // Match views.
  ViewOpener MatchingView;  // copied under the host, never stacked
  PopupOpener<> OchimodoriView;

  // The app's openers. Main thread only.
  static PopupOpeners& Get();
};

}  // namespace dobon::ui
