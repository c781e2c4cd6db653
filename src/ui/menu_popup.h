#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/records/card_records.h"
#include "app/records/goods_records.h"
#include "app/records/social_records.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/weak_ref.h"
#include "net/api/result_type.h"
#include "ui/abstract_popup.h"
#include "ui/popup_openers.h"

namespace dobon::api {
class Protocol;
}

namespace dobon::ui {

class DialogMaintenance;
class DialogNetError;

// The popup host of a scene: a stack of popups (the last is the top and the only one shown),
// a dimming backdrop shown while the stack holds a popup, a top layer for popups that stay
// outside the stack, and one template per kind of popup. Any code reaches the host of the
// current scene through Instance() and opens a popup with the open operation of its kind,
// which copies the template under the host, pushes it and hands it the arguments and the
// callback. Screens of the other parts of the app are made through their openers
// (PopupOpeners), which those parts install at start-up.
//
// Every callback the host hands out holds the host weakly: a popup that reports after the
// host is gone (a scene load) reaches nothing.
class MenuPopup : public engine::Component {
 public:
  using OnOkDelegate = ui::OnOkDelegate;
  using OnOkCancelDelegate = ui::OnOkCancelDelegate;
  using OnFinishDelegate = ui::OnFinishDelegate;

  // The template names the open operations copy, one per kind (scene data).
  struct Templates {
    std::string DialogOK = "DialogOK";
    std::string DialogOKCancel = "DialogOKCancel";
    std::string DialogNetError = "DialogNetError";
    std::string DialogMaintenance = "DialogMaintenance";
    std::string DialogBan = "DialogBan";
    std::string DialogDownLoadComf = "DialogDownLoadComf";
    std::string MenuMenu = "MenuMenu";
    std::string MenuOption = "MenuOption";
    std::string AccountTransferEntrance = "AccountTransferEntrance";
    std::string AccountTransfer = "AccountTransfer";
    std::string AccountTransferComp = "AccountTransferComp";
    std::string AccountRegistration = "AccountRegistration";
    std::string AccountRegistrationEntrance = "AccountRegistrationEntrance";
    std::string AccountRegistrationComp = "AccountRegistrationComp";
    std::string AccountChangeName = "AccountChangeName";
    std::string Profile = "Profile";
    std::string LoginBonus = "LoginBonus";
    std::string ComeBackLoginBonus = "ComeBackLoginBonus";
    std::string SpecialLoginBonus = "SpecialLoginBonus";  // also the birthday bonus
    std::string SubscriptionLoginBonus = "SubscriptionLoginBonus";
    std::string Notice = "Notice";            // list and one-notice forms
    std::string EventNotice = "EventNotice";  // list and one-event forms
    std::string DialogReview = "DialogReview";
    std::string DialogWeeklyMission = "DialogWeeklyMission";
    std::string Ranking = "Ranking";
    std::string Support = "Support";
    std::string PresentBox = "PresentBox";
    std::string Mission = "Mission";
    std::string SyougouSelect = "SyougouSelect";
    std::string IconSelect = "IconSelect";
    std::string ChangeItemSelect = "ChangeItemSelect";
    std::string SupportGoodsSelect = "SupportGoodsSelect";
    std::string SyutampSelect = "SyutampSelect";
    std::string CyalumeSelect = "CyalumeSelect";
    std::string Record = "Record";
    std::string RecordHistory = "RecordHistory";
    std::string MatchingView = "MatchingView";
    std::string OchimodoriView = "OchimodoriView";
    std::string GetSyougou = "GetSyougou";
    std::string Message = "Message";
    std::string FriendMenu = "FriendMenu";
    std::string DialogFriendInvitation = "DialogFriendInvitation";
    std::string IntimacyIncentive = "IntimacyIncentive";
    std::string GachaDiaInfo = "GachaDiaInfo";
    std::string CardInformation = "CardInformation";
    std::string Riyoukiyaku = "Riyoukiyaku";
    std::string FriendRelease = "FriendRelease";
    std::string DebugSelectorPopup = "DebugSelectorPopup";  // never opened
  };

  // Scene data.
  engine::WeakRef<engine::GameObject> toplayer;  // drawn above the host; never stacked
  engine::WeakRef<engine::GameObject> dark;      // the dimming backdrop
  // The home page's entry-dialog gate: set by the home page before it opens an entry dialog,
  // cleared by the host when that dialog reports its end. Held in memory only.
  bool isShowDispDialog = false;
  Templates templates;

  // The host of the current scene; null when there is none.
  static MenuPopup* Instance();

  // ---- creating and closing

  // A copy of the template under `parent` (null: the host), with the parent's layer; its
  // component T, or null when the template or the component is missing. Under the host the
  // popup is pushed (covering the top); under any other parent it covers nothing.
  template <class T>
  T* AddChild(engine::GameObject* parent, std::string_view templateName) {
    return static_cast<T*>(AddChild(parent, templateName, [](engine::GameObject& root) {
      return static_cast<engine::Component*>(root.GetComponent<T>());
    }));
  }
  engine::Component* AddChild(engine::GameObject* parent, std::string_view templateName,
                              const std::function<engine::Component*(engine::GameObject&)>& pick);

  // Destroys the popup and, when it was stacked, uncovers the top. Null does nothing.
  void Close(AbstractPopup* child);
  // Destroys every stacked popup; popups under the top layer or elsewhere stay.
  void CloseAll();
  // The host object itself.
  void Show();
  void Hide();
  engine::GameObject* TopLayer() const { return toplayer.Get(); }
  // The live stacked popups, bottom first.
  std::vector<AbstractPopup*> Stack() const;

  // ---- standard dialogs

  // The standard dialogs answer false when their template could not be copied.
  bool ShowDialogOK(const std::string& title, const std::string& text, OnOkDelegate onOK = {},
                    bool topmost = false);
  void ShowDialogOKCancel(const std::string& title, const std::string& text,
                          OnOkCancelDelegate onOkCancel, bool topmost = false);
  // The failed server call's dialog, shown; result code 5 opens the maintenance notice instead,
  // drops the callback and gives null.
  DialogNetError* ShowAPIErrorDialog(api::RESULTTYPE result,
                                     std::shared_ptr<api::Protocol> protocol,
                                     OnFinishDelegate onFinish, bool topmost = false);
  // The dialog made but not shown.
  DialogNetError* ShowAPIErrorDialog(bool topmost);
  void ShowMaintenanceDialog();
  // Made, not shown: the caller shows it with its own callback.
  DialogMaintenance* AddMaintenanceDialog();
  void ShowBanErrorDialog(const std::string& msg);
  bool ShowDialogDownLoadComf(std::int64_t size, OnOkCancelDelegate onOkCancel);

  // ---- screens of the home hub and the player services

  void ShowMenu();
  void ShowOption();
  void ShowAccountTransferEntrance(PopupOpeners::OnBoolDelegate onFinish);
  void ShowAccountTransfer(PopupOpeners::OnBoolDelegate onFinish);
  void ShowAccountTransferComp(std::int32_t type);
  void ShowAccountRegistration();
  void ShowAccountRegistrationEntrance();
  void ShowAccountRegistrationComp(std::int32_t type, bool unResgist,
                                   OnOkCancelDelegate onOkCancel);
  void ShowAccountChangeName();
  void ShowProfile();
  // The entry dialogs of the home page: each clears the gate when it reports its end.
  void ShowLoginBonus();
  void ShowComeBackLoginBonus();
  // Entry `cnt` of the special (birthday) login bonus list; when it closes the next entry
  // opens a frame later, and the gate is cleared after the last.
  void ShowSpecialLoginBonus(int cnt);
  void ShowBirthDayLoginBonus(int cnt);
  void ShowSubscriptionLoginBonus();
  void ShowNotice();
  void ShowNoticeDetail(const std::string& title, const std::string& body,
                        const std::string& imgUrl, const std::string& dispDt);
  void ShowEvent();
  void ShowEventDetail(const std::string& title, const std::string& body, const std::string& imgUrl,
                       const std::string& dispDt);
  // The review prompt; the answer goes to the game server, and an agreeing player is taken
  // to the store's page of the app.
  void ShowReviwe();
  void ShowDialogWeeklyMission();
  void ShowSupport();
  void ShowPresentBox(std::shared_ptr<app::userPresentBoxList> present,
                      std::shared_ptr<app::userFriendPresentBoxList> friendPresent, bool isChecke);
  void ShowMission();
  void ShowMessage();
  void ShowRiyoukiyaku(bool consent, OnOkCancelDelegate onOkCancel);
  // The help page (the master data's help address) in the browser; nothing without one.
  void ShowHelp();

  // ---- screens of the cards, the items and the social screens

  void ShowGachaDiaInfo();
  AbstractPopup* ShowCardInformation(std::shared_ptr<app::userIdolCard> card, bool isSetActive,
                                     PopupOpeners::OnCardFinishDelegate onFinish, bool isLock);
  // The callback is not used: the selection clears the gate when it closes.
  void ShowSyougouSelect(OnOkDelegate onOK);
  void ShowIconSelect();
  void ShowChangeItem(std::int32_t page);
  void ShowSupportGoods();
  void ShowSyutampSelect();
  void ShowCyalumeSelect();
  void ShowGetSyougou();
  void ShowIntimacyIncentive(std::shared_ptr<app::Intimacy> intimacy, std::int32_t memberId);
  void ShowRanking();
  void ShowRecord();
  void ShowRecordHistory(OnOkDelegate onFinish);
  void ShowFriendMenu();
  // The invitation of another player; its end clears the player record's invitation, then
  // the gate.
  void ShowDialogFriendInvitation(std::shared_ptr<app::InviteFriend> friendInvitation);
  void ShowFriendRelease(const std::string& playerName, OnOkCancelDelegate onOkCancel);

  // ---- match views

  // Copied under the host without stacking: it covers nothing and keeps the backdrop off.
  engine::Component* ShowMatching();
  AbstractPopup* ShowOchimodori();

  // The development selector is never opened: always null.
  AbstractPopup* ShowDebugSelectorPopup();

 protected:
  void Awake() override;
  void Update() override;

 private:
  template <class... Args>
  AbstractPopup* Create(std::string_view kind, const PopupOpener<Args...>& opener,
                        engine::GameObject* parent, std::string_view templateName);
  template <class... Args, class... Given>
  AbstractPopup* Open(std::string_view kind, const PopupOpener<Args...>& opener,
                      engine::GameObject* parent, std::string_view templateName, Given&&... args);
  // An entry dialog whose end clears the gate; one that cannot open clears it at once.
  template <class Opener>
  void OpenGated(std::string_view kind, const Opener& opener, std::string_view templateName);
  void Report(std::string_view message) const;
  void ReportMissingOpener(std::string_view kind) const;
  engine::Component* PickOrDiscard(
      engine::GameObject& copy, std::string_view templateName,
      const std::function<engine::Component*(engine::GameObject&)>& pick) const;

  // A callback that clears the gate, and only while this host lives.
  OnOkDelegate Gate();
  void ClearGate() { isShowDispDialog = false; }
  void ShowLoginBonusChain(int cnt, bool birthday);
  engine::Routine ShowLoginBonusChainNextFrame(int cnt, bool birthday);
  engine::Routine ClearGateWhenGone(engine::WeakRef<AbstractPopup> popup);
  void OnReviewAnswer(bool agreed);

  // Drops popups destroyed by other means than Close; uncovers the new top when the top went.
  void PruneStack();
  engine::GameObject* ParentFor(bool topmost) const;

  std::vector<engine::WeakRef<AbstractPopup>> goStack_;
};

}  // namespace dobon::ui
