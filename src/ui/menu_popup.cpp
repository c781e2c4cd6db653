/*
 * Creates, stacks and closes the popups of the current scene. Most screens go through Open, which
 * copies a template, picks the popup's component, activates it and lets the opener fill it; popups
 * placed directly under the host also go on a stack whose top is the active one. The stack holds
 * weak references, so popups destroyed elsewhere are dropped when it is next pruned. Entry dialogs
 * also carry a gate that the home page waits on, so their code has to reach ClearGate on success,
 * on failure and when nothing could be opened. Callbacks that may outlive the scene hold the host
 * weakly and check it before use.
 */
#include "ui/menu_popup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/utility.h"
#include "engine/bind_weak.h"
#include "engine/engine.h"
#include "net/api/client.h"
#include "net/api/protocol.h"
#include "ui/api_error_dialog_presenter.h"
#include "ui/asset_update_dialog_presenter.h"
#include "ui/dialog_ban.h"
#include "ui/dialog_down_load_comf.h"
#include "ui/dialog_maintenance.h"
#include "ui/dialog_net_error.h"
#include "ui/dialog_ok.h"
#include "ui/dialog_ok_cancel.h"
#include "ui/indicator.h"

namespace dobon::ui {
namespace {

// Weak, so a host destroyed with its scene reads as null and does not dangle.
engine::WeakRef<MenuPopup>& CurrentHost() {
  static engine::WeakRef<MenuPopup> host;
  return host;
}

PopupOpeners& Openers() {
  return PopupOpeners::Get();
}

// The entries of the special or the birthday login bonus list.
std::size_t LoginBonusCount(bool birthday) {
  // Missing user info or a missing list counts as no entries, which makes a login bonus chain end.
  const auto& info = app::GameData::Instance()._userInfo;
  if (!info) return 0;
  if (birthday)
    return info->userBirthdayLoginBonusList ? info->userBirthdayLoginBonusList->size() : 0;
  return info->userSpecialLoginBonusList ? info->userSpecialLoginBonusList->size() : 0;
}

// The server's result code that means the servers are under maintenance.
constexpr std::int32_t kMaintenanceCode = 5;

}  // namespace

// Null before the first host has awoken and after the latest one was destroyed, so callers have to
// check.
MenuPopup* MenuPopup::Instance() {
  return CurrentHost().Get();
}

void MenuPopup::Awake() {
  // Each scene's host replaces the previous one.
  CurrentHost() = this;
  // Failed server calls of the client reach the error dialog of the current scene's host.
  ApiErrorDialogPresenter::Install();
  // The asset update at the title asks and reports through it too.
  AssetUpdateDialogPresenter::Install();
}

void MenuPopup::Update() {
  // Prunes first, so the backdrop goes dark only for popups that still exist. Popups destroyed
  // without Close are noticed here if nothing pruned the stack earlier.
  PruneStack();
  if (engine::GameObject* backdrop = dark.Get()) backdrop->SetActive(!goStack_.empty());
}

void MenuPopup::Report(std::string_view message) const {
  Owner().GetEngine().ReportError(message);
}

void MenuPopup::ReportMissingOpener(std::string_view kind) const {
  Report("No opener for the popup " + std::string(kind) + ": nothing opened");
}

// Returns the component that pick finds. A copy without one is reported and destroyed at once, so
// no half-built popup stays on the screen for the rest of the frame.
engine::Component* MenuPopup::PickOrDiscard(
    engine::GameObject& copy, std::string_view templateName,
    const std::function<engine::Component*(engine::GameObject&)>& pick) const {
  if (engine::Component* component = pick(copy)) return component;
  Report("Template " + std::string(templateName) + " lacks the popup's component");
  engine::DestroyImmediate(&copy);
  return nullptr;
}

// ---- creating and closing

engine::Component* MenuPopup::AddChild(
    engine::GameObject* parent, std::string_view templateName,
    const std::function<engine::Component*(engine::GameObject&)>& pick) {
  engine::GameObject* own = &Owner();
  // No parent means the host itself, and only popups placed there are stacked. Those in the top
  // layer leave the stack, its active popup and the backdrop alone.
  if (parent == nullptr) parent = own;
  engine::GameObject* copy = app::Utility::Instantiate(templateName, parent);
  if (copy == nullptr) return nullptr;  // the registry reported the unknown template
  engine::Component* component = PickOrDiscard(*copy, templateName, pick);
  if (component == nullptr) return nullptr;
  copy->SetLayer(parent->Layer());
  // Its activation code runs again, now that it sits under its parent.
  copy->SetActive(false);
  copy->SetActive(true);
  // The activation code may have destroyed the popup again; such a popup must not reach the stack
  // or the caller.
  if (!component->IsAlive()) return nullptr;

  if (parent == own) {
    if (auto* popup = dynamic_cast<AbstractPopup*>(component)) {
      // The entry at the back is dereferenced without a check, so dead ones have to go first. The
      // old top then learns that it is covered before the new popup takes its place.
      PruneStack();
      if (!goStack_.empty()) goStack_.back().Get()->OnActivate(false);
      goStack_.emplace_back(popup);
    }
  }
  return component;
}

// Works for unstacked popups too: they are destroyed and the stack's active popup is not told
// anything. The child must still be alive, since its owner is read here.
void MenuPopup::Close(AbstractPopup* child) {
  if (child == nullptr) return;
  auto it = std::find_if(goStack_.begin(), goStack_.end(),
                         [child](const auto& entry) { return entry.Get() == child; });
  const bool stacked = it != goStack_.end();
  // Taken off before the destroy, so the stack no longer lists the popup while it goes.
  if (stacked) goStack_.erase(it);
  PruneStack();
  engine::Destroy(&child->Owner());
  // With A, B and C stacked, closing C activates B. Closing B sends OnActivate(true) to C, which
  // was on top already, so popups have to accept a repeated call.
  if (stacked && !goStack_.empty()) goStack_.back().Get()->OnActivate(true);
}

void MenuPopup::CloseAll() {
  std::vector<engine::WeakRef<AbstractPopup>> popups;
  // Emptying the stack first means that no popup is activated just before it is destroyed itself,
  // and code run by the destroys finds an empty stack. Popups in the top layer are not on it and
  // stay.
  popups.swap(goStack_);
  for (const auto& entry : popups) {
    if (AbstractPopup* popup = entry.Get()) engine::Destroy(&popup->Owner());
  }
}

void MenuPopup::PruneStack() {
  // Has to be read before the erase, which removes the evidence. With A, B and a dead top, B
  // becomes active; with a dead entry between A and C, C is still on top and hears nothing.
  const bool topGone = !goStack_.empty() && !goStack_.back();
  std::erase_if(goStack_, [](const auto& entry) { return !entry; });
  if (topGone && !goStack_.empty()) goStack_.back().Get()->OnActivate(true);
}

void MenuPopup::Show() {
  Owner().SetActive(true);
}

// Switches the whole host object off but leaves the stack as it is, so Show brings the same popups
// back.
void MenuPopup::Hide() {
  Owner().SetActive(false);
}

// Bottom first, so the last element is the popup on top. Dead entries are skipped but not removed,
// and the pointers hold only until a popup is destroyed.
std::vector<AbstractPopup*> MenuPopup::Stack() const {
  std::vector<AbstractPopup*> live;
  for (const auto& entry : goStack_) {
    if (AbstractPopup* popup = entry.Get()) live.push_back(popup);
  }
  return live;
}

// The null result makes AddChild use the host. That also happens for a topmost dialog when no top
// layer is set, and the dialog is then stacked.
engine::GameObject* MenuPopup::ParentFor(bool topmost) const {
  return topmost ? toplayer.Get() : nullptr;
}

// The opener is checked before anything is instantiated, so a missing one leaves no copy behind.
// Null can also mean an unknown template, a missing component or a popup that its own activation
// destroyed.
template <class... Args>
AbstractPopup* MenuPopup::Create(std::string_view kind, const PopupOpener<Args...>& opener,
                                 engine::GameObject* parent, std::string_view templateName) {
  if (!opener) {
    ReportMissingOpener(kind);
    return nullptr;
  }
  // The opener picked an AbstractPopup, so the component is one.
  return static_cast<AbstractPopup*>(AddChild(
      parent, templateName,
      [&opener](engine::GameObject& root) -> engine::Component* { return opener.Pick(root); }));
}

// Fills the popup only after it has been activated and stacked, so Show runs on a popup already in
// place. If creation fails the arguments are not forwarded, and a callback among them is not
// called; a caller that depends on it has to act on the null result.
template <class... Args, class... Given>
AbstractPopup* MenuPopup::Open(std::string_view kind, const PopupOpener<Args...>& opener,
                               engine::GameObject* parent, std::string_view templateName,
                               Given&&... args) {
  AbstractPopup* popup = Create(kind, opener, parent, templateName);
  if (popup != nullptr) opener.Show(*popup, std::forward<Given>(args)...);
  return popup;
}

// For popups whose only argument is the gate callback. The popup calls it when it is done, and if
// none opened the gate is cleared here.
template <class Opener>
void MenuPopup::OpenGated(std::string_view kind, const Opener& opener,
                          std::string_view templateName) {
  if (!Open(kind, opener, nullptr, templateName, Gate())) ClearGate();
}

// Bound weakly, so a popup that finishes after its host is gone does not call into a dead object.
OnOkDelegate MenuPopup::Gate() {
  return engine::BindWeak(this, &MenuPopup::ClearGate);
}

// ---- standard dialogs

bool MenuPopup::ShowDialogOK(const std::string& title, const std::string& text, OnOkDelegate onOK,
                             bool topmost) {
  auto* dialog = AddChild<DialogOK>(ParentFor(topmost), templates.DialogOK);
  if (dialog != nullptr) dialog->Show(title, text, std::move(onOK));
  // False tells the caller that no dialog opened and that onOK will therefore not be called.
  return dialog != nullptr;
}

void MenuPopup::ShowDialogOKCancel(const std::string& title, const std::string& text,
                                   OnOkCancelDelegate onOkCancel, bool topmost) {
  if (auto* dialog = AddChild<DialogOKCancel>(ParentFor(topmost), templates.DialogOKCancel)) {
    dialog->Show(title, text, std::move(onOkCancel));
  }
}

DialogNetError* MenuPopup::ShowAPIErrorDialog(api::RESULTTYPE result,
                                              std::shared_ptr<api::Protocol> protocol,
                                              OnFinishDelegate onFinish, bool topmost) {
  // The maintenance code decides before the result does. The caller then gets null although a
  // dialog is up, and onFinish is not called. Answers without a protocol go on to the error
  // dialog.
  if (protocol && protocol->resultCode == kMaintenanceCode) {
    ShowMaintenanceDialog();
    return nullptr;
  }
  DialogNetError* dialog = ShowAPIErrorDialog(topmost);
  if (dialog) dialog->Show(result, std::move(protocol), std::move(onFinish));
  return dialog;
}

// Only creates the dialog; the caller has to call its Show to fill it. The overload above does so.
DialogNetError* MenuPopup::ShowAPIErrorDialog(bool topmost) {
  return AddChild<DialogNetError>(ParentFor(topmost), templates.DialogNetError);
}

void MenuPopup::ShowMaintenanceDialog() {
  if (DialogMaintenance* dialog = AddMaintenanceDialog()) dialog->Show(nullptr);
}

DialogMaintenance* MenuPopup::AddMaintenanceDialog() {
  return AddChild<DialogMaintenance>(nullptr, templates.DialogMaintenance);
}

void MenuPopup::ShowBanErrorDialog(const std::string& msg) {
  if (auto* dialog = AddChild<DialogBan>(nullptr, templates.DialogBan)) dialog->Show(msg);
}

bool MenuPopup::ShowDialogDownLoadComf(std::int64_t size, OnOkCancelDelegate onOkCancel) {
  auto* dialog = AddChild<DialogDownLoadComf>(nullptr, templates.DialogDownLoadComf);
  if (dialog != nullptr) dialog->Show(size, std::move(onOkCancel));
  // As with ShowDialogOK, false means that there is no dialog and no answer will come.
  return dialog != nullptr;
}

// ---- screens of the home hub and the player services

void MenuPopup::ShowMenu() {
  // No gate waits on this screen, so the result can be ignored: a failure has already been
  // reported.
  Open("MenuMenu", Openers().MenuMenu, nullptr, templates.MenuMenu);
}

void MenuPopup::ShowOption() {
  Open("MenuOption", Openers().MenuOption, nullptr, templates.MenuOption);
}

void MenuPopup::ShowAccountTransferEntrance(PopupOpeners::OnBoolDelegate onFinish) {
  Open("AccountTransferEntrance", Openers().AccountTransferEntrance, nullptr,
       templates.AccountTransferEntrance, std::move(onFinish));
}

void MenuPopup::ShowAccountTransfer(PopupOpeners::OnBoolDelegate onFinish) {
  Open("AccountTransfer", Openers().AccountTransfer, nullptr, templates.AccountTransfer,
       std::move(onFinish));
}

void MenuPopup::ShowAccountTransferComp(std::int32_t type) {
  Open("AccountTransferComp", Openers().AccountTransferComp, nullptr, templates.AccountTransferComp,
       type);
}

void MenuPopup::ShowAccountRegistration() {
  Open("AccountRegistration", Openers().AccountRegistration, nullptr,
       templates.AccountRegistration);
}

void MenuPopup::ShowAccountRegistrationEntrance() {
  Open("AccountRegistrationEntrance", Openers().AccountRegistrationEntrance, nullptr,
       templates.AccountRegistrationEntrance);
}

void MenuPopup::ShowAccountRegistrationComp(std::int32_t type, bool unResgist,
                                            OnOkCancelDelegate onOkCancel) {
  Open("AccountRegistrationComp", Openers().AccountRegistrationComp, nullptr,
       templates.AccountRegistrationComp, type, unResgist, std::move(onOkCancel));
}

void MenuPopup::ShowAccountChangeName() {
  Open("AccountChangeName", Openers().AccountChangeName, nullptr, templates.AccountChangeName);
}

void MenuPopup::ShowProfile() {
  Open("Profile", Openers().Profile, nullptr, templates.Profile);
}

// The entry dialogs. One that cannot open would leave the gate shut and the home page would
// never offer the next one, so the gate opens again at once.

void MenuPopup::ShowLoginBonus() {
  OpenGated("LoginBonus", Openers().LoginBonus, templates.LoginBonus);
}

void MenuPopup::ShowComeBackLoginBonus() {
  OpenGated("ComeBackLoginBonus", Openers().ComeBackLoginBonus, templates.ComeBackLoginBonus);
}

// Here cnt is the zero-based index of the first entry to show; the chain moves on from there by
// itself.
void MenuPopup::ShowSpecialLoginBonus(int cnt) {
  ShowLoginBonusChain(cnt, false);
}

void MenuPopup::ShowBirthDayLoginBonus(int cnt) {
  ShowLoginBonusChain(cnt, true);
}

// Opens entry cnt and hands it a callback that leads to the next one. With three entries,
// finishing entry 0 schedules entry 1; finishing entry 2 gives following = 3, which is not below
// 3, so the gate is cleared.
void MenuPopup::ShowLoginBonusChain(int cnt, bool birthday) {
  OnOkDelegate next = [self = engine::WeakRef<MenuPopup>(this), cnt, birthday] {
    MenuPopup* host = self.Get();
    if (host == nullptr) return;
    const int following = cnt + 1;
    // The list is counted when the popup finishes, not when it opens, so a list that has changed
    // meanwhile is respected. If the coroutine cannot start, control falls through to ClearGate.
    if (static_cast<std::size_t>(following) < LoginBonusCount(birthday) &&
        host->StartCoroutine(host->ShowLoginBonusChainNextFrame(following, birthday))) {
      return;
    }
    host->ClearGate();
  };

  // Entry cnt of the list, when there is one.
  auto open = [&](std::string_view kind, const auto& opener, const auto& list) -> AbstractPopup* {
    // A missing list and an index without an entry end the same way: one report, and a null result
    // that clears the gate below.
    auto entry = list ? list->At(cnt) : nullptr;
    if (!entry) {
      Report("No entry " + std::to_string(cnt) + " for the popup " + std::string(kind));
      return nullptr;
    }
    // Both kinds of bonus use this one template and differ in their opener. The callback is moved
    // away here, so the lambda may run only once per call, which the branches below ensure.
    return Open(kind, opener, nullptr, templates.SpecialLoginBonus, std::move(entry),
                std::move(next));
  };
  const auto& info = app::GameData::Instance()._userInfo;
  AbstractPopup* popup = nullptr;
  if (info && birthday) {
    popup =
        open("BirthDayLoginBonus", Openers().BirthDayLoginBonus, info->userBirthdayLoginBonusList);
  } else if (info) {
    popup = open("SpecialLoginBonus", Openers().SpecialLoginBonus, info->userSpecialLoginBonusList);
  }
  // Catches each way of ending without a popup: no user info, no entry, no opener or a failed
  // template.
  if (popup == nullptr) ClearGate();
}

// The wait takes the next popup out of the callback of the one that is just finishing. The
// parameters are plain values because the coroutine outlives the call that started it.
engine::Routine MenuPopup::ShowLoginBonusChainNextFrame(int cnt, bool birthday) {
  co_await engine::NextFrame();
  ShowLoginBonusChain(cnt, birthday);
}

void MenuPopup::ShowSubscriptionLoginBonus() {
  OpenGated("SubscriptionLoginBonus", Openers().SubscriptionLoginBonus,
            templates.SubscriptionLoginBonus);
}

void MenuPopup::ShowNotice() {
  OpenGated("Notice", Openers().Notice, templates.Notice);
}

void MenuPopup::ShowNoticeDetail(const std::string& title, const std::string& body,
                                 const std::string& imgUrl, const std::string& dispDt) {
  // Uses the same template as ShowNotice with another opener. It gets no gate callback, so
  // finishing it does not move the home page on.
  Open("NoticeDetail", Openers().NoticeDetail, nullptr, templates.Notice, false, title, body,
       imgUrl, dispDt);
}

void MenuPopup::ShowEvent() {
  OpenGated("EventNotice", Openers().EventNotice, templates.EventNotice);
}

void MenuPopup::ShowEventDetail(const std::string& title, const std::string& body,
                                const std::string& imgUrl, const std::string& dispDt) {
  Open("EventNoticeDetail", Openers().EventNoticeDetail, nullptr, templates.EventNotice, false,
       title, body, imgUrl, dispDt);
}

void MenuPopup::ShowReviwe() {
  // The popup's answer does not clear the gate itself. That is left to OnReviewAnswer, which does
  // it once the server has replied or when nothing could be sent.
  OnOkCancelDelegate answer = engine::BindWeak(this, &MenuPopup::OnReviewAnswer);
  if (!Open("DialogReview", Openers().DialogReview, nullptr, templates.DialogReview,
            std::move(answer))) {
    ClearGate();
  }
}

void MenuPopup::OnReviewAnswer(bool agreed) {
  // The reply may arrive after the scene has changed, so the host is held weakly and checked again
  // inside.
  auto onResult = [self = engine::WeakRef<MenuPopup>(this), agreed](
                      api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
    // Comes before the host check, because the indicator has to go even when the host that showed
    // it no longer exists.
    if (Indicator* indicator = Indicator::Instance()) indicator->Hide();
    MenuPopup* host = self.Get();
    if (host != nullptr) host->ClearGate();
    if (result != api::RESULTTYPE::SUCCESS) {
      if (host != nullptr) host->ShowAPIErrorDialog(result, protocol, nullptr, false);
      return;
    }
    // A refusal is sent to the server like a consent, but it ends here without opening the store.
    if (!agreed) return;
    if (const auto& requestReview = Openers().RequestReview) {
      // Does not need the host, so the store request still goes out if the scene changed while the
      // reply was on its way.
      requestReview();
    } else if (host != nullptr) {
      host->Report("No store review opener: the store page is not opened");
    }
  };
  api::Client* client = api::Client::Instance();
  if (client != nullptr && client->RegisterReview(agreed, std::move(onResult))) {
    if (Indicator* indicator = Indicator::Instance()) indicator->Show(1.0f);
  } else {
    ClearGate();  // nothing was sent, so no answer will come to open it
  }
}

void MenuPopup::ShowDialogWeeklyMission() {
  OpenGated("DialogWeeklyMission", Openers().DialogWeeklyMission, templates.DialogWeeklyMission);
}

void MenuPopup::ShowSupport() {
  Open("Support", Openers().Support, nullptr, templates.Support);
}

void MenuPopup::ShowPresentBox(std::shared_ptr<app::userPresentBoxList> present,
                               std::shared_ptr<app::userFriendPresentBoxList> friendPresent,
                               bool isChecke) {
  Open("PresentBox", Openers().PresentBox, nullptr, templates.PresentBox, std::move(present),
       std::move(friendPresent), isChecke);
}

void MenuPopup::ShowMission() {
  Open("Mission", Openers().Mission, nullptr, templates.Mission);
}

void MenuPopup::ShowMessage() {
  Open("Message", Openers().Message, nullptr, templates.Message);
}

void MenuPopup::ShowRiyoukiyaku(bool consent, OnOkCancelDelegate onOkCancel) {
  Open("Riyoukiyaku", Openers().Riyoukiyaku, nullptr, templates.Riyoukiyaku, consent,
       std::move(onOkCancel));
}

void MenuPopup::ShowHelp() {
  const auto& urls = app::MasterData::Instance().mstUrlList;
  const std::string url = urls ? urls->GetUrl(app::mstUrl::HELP) : std::string();
  // An address that the dialog's check rejects is passed over silently: no page and no message.
  if (DialogNetError::IsOpenableUrl(url)) app::Utility::OpenWeb(url);
}

// ---- screens of the cards, the items and the social screens

void MenuPopup::ShowGachaDiaInfo() {
  Open("GachaDiaInfo", Openers().GachaDiaInfo, nullptr, templates.GachaDiaInfo);
}

AbstractPopup* MenuPopup::ShowCardInformation(std::shared_ptr<app::userIdolCard> card,
                                              bool isSetActive,
                                              PopupOpeners::OnCardFinishDelegate onFinish,
                                              bool isLock) {
  // Hands the popup back, or null when it could not open, so the caller can keep hold of the card
  // screen.
  return Open("CardInformation", Openers().CardInformation, nullptr, templates.CardInformation,
              std::move(card), isSetActive, std::move(onFinish), isLock);
}

void MenuPopup::ShowSyougouSelect(OnOkDelegate) {
  OpenGated("SyougouSelect", Openers().SyougouSelect, templates.SyougouSelect);
}

void MenuPopup::ShowIconSelect() {
  Open("IconSelect", Openers().IconSelect, nullptr, templates.IconSelect);
}

void MenuPopup::ShowChangeItem(std::int32_t page) {
  Open("ChangeItemSelect", Openers().ChangeItemSelect, nullptr, templates.ChangeItemSelect, page);
}

void MenuPopup::ShowSupportGoods() {
  Open("SupportGoodsSelect", Openers().SupportGoodsSelect, nullptr, templates.SupportGoodsSelect);
}

void MenuPopup::ShowSyutampSelect() {
  Open("SyutampSelect", Openers().SyutampSelect, nullptr, templates.SyutampSelect);
}

void MenuPopup::ShowCyalumeSelect() {
  Open("CyalumeSelect", Openers().CyalumeSelect, nullptr, templates.CyalumeSelect);
}

void MenuPopup::ShowGetSyougou() {
  OpenGated("GetSyougou", Openers().GetSyougou, templates.GetSyougou);
}

void MenuPopup::ShowIntimacyIncentive(std::shared_ptr<app::Intimacy> intimacy,
                                      std::int32_t memberId) {
  Open("IntimacyIncentive", Openers().IntimacyIncentive, nullptr, templates.IntimacyIncentive,
       std::move(intimacy), memberId);
}

void MenuPopup::ShowRanking() {
  Open("Ranking", Openers().Ranking, nullptr, templates.Ranking);
}

void MenuPopup::ShowRecord() {
  Open("Record", Openers().Record, nullptr, templates.Record);
}

void MenuPopup::ShowRecordHistory(OnOkDelegate onFinish) {
  Open("RecordHistory", Openers().RecordHistory, nullptr, templates.RecordHistory,
       std::move(onFinish));
}

void MenuPopup::ShowFriendMenu() {
  Open("FriendMenu", Openers().FriendMenu, nullptr, templates.FriendMenu);
}

void MenuPopup::ShowDialogFriendInvitation(std::shared_ptr<app::InviteFriend> friendInvitation) {
  // The invitation leaves the user state even if the host is gone; only clearing the gate needs
  // the host. The callback is copied into the dialog and not moved, because the paths that open
  // nothing still call it at the end.
  OnOkDelegate done = [self = engine::WeakRef<MenuPopup>(this)] {
    if (const auto& user = app::GameData::Instance()._userData) user->inviteFriend.reset();
    if (MenuPopup* host = self.Get()) host->ClearGate();
  };
  if (!friendInvitation) {
    Report("No invitation to show");
  } else if (AbstractPopup* dialog =
                 Open("DialogFriendInvitation", Openers().DialogFriendInvitation, nullptr,
                      templates.DialogFriendInvitation, std::move(friendInvitation), done)) {
    // A failed reply closes the dialog without its callback, and the invitation stays in the
    // user state: the home page goes on all the same, whichever way the dialog ends.
    StartCoroutine(ClearGateWhenGone(engine::WeakRef<AbstractPopup>(dialog)));
    // Leaves before the call below, which would drop the invitation and open the gate while the
    // dialog is still up.
    return;
  }
  done();  // nothing to answer: the home page goes on
}

// Takes the popup by value because the coroutine outlives the caller's temporary reference.
engine::Routine MenuPopup::ClearGateWhenGone(engine::WeakRef<AbstractPopup> popup) {
  const auto gone = [popup] { return popup.Get() == nullptr; };
  // Ends however the popup goes, whether by its own button, Close or CloseAll.
  co_await engine::WaitUntil(gone);
  // After an answered dialog the callback has cleared the gate already, so ClearGate has to bear a
  // second call.
  ClearGate();
}

void MenuPopup::ShowFriendRelease(const std::string& playerName, OnOkCancelDelegate onOkCancel) {
  Open("FriendRelease", Openers().FriendRelease, nullptr, templates.FriendRelease, playerName,
       std::move(onOkCancel));
}

// ---- match views

engine::Component* MenuPopup::ShowMatching() {
  // Uses its own opener type because a match view need not be an AbstractPopup. Being off the
  // stack, it does not light the backdrop and CloseAll leaves it standing.
  const ViewOpener& opener = Openers().MatchingView;
  if (!opener) {
    ReportMissingOpener("MatchingView");
    return nullptr;
  }
  // A plain copy: not stacked, the layer left as the template has it.
  engine::GameObject* copy = app::Utility::Instantiate(templates.MatchingView, &Owner());
  if (copy == nullptr) return nullptr;
  return PickOrDiscard(*copy, templates.MatchingView,
                       [&opener](engine::GameObject& root) { return opener.Pick(root); });
}

AbstractPopup* MenuPopup::ShowOchimodori() {
  // Unlike the matching view this one is stacked, so it darkens the background and goes with
  // CloseAll.
  return Open("OchimodoriView", Openers().OchimodoriView, nullptr, templates.OchimodoriView);
}

AbstractPopup* MenuPopup::ShowDebugSelectorPopup() {
  return nullptr;
}

}  // namespace dobon::ui
