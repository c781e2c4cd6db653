/*
 * Drives the home page from the shared GameData state. Each frame refreshes the badges and the
 * bonus mark, opens at most one waiting popup and keeps the member card in step with the chosen
 * card. Popups go through the MenuPopup host, whose isShowDispDialog flag acts as a gate and is
 * set before a waiting popup opens. Show prepares the page before turning it on and creates the
 * tap state, without which a tap can give a voice but no card motion. Work outside the page, such
 * as banners and reminders, is passed to HomeHooks.
 */
#include "home/home.h"

#include <algorithm>
#include <random>
#include <utility>

#include "app/game_data.h"
#include "app/master_data.h"
#include "content/audio_manager.h"
#include "engine/game_object.h"
#include "engine/tweener.h"
#include "net/api/client.h"
#include "net/api/commands/home_protocols.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::home {
namespace {

using app::userIconBudge;

// An unset or destroyed object is skipped, so callers need no check of their own.
void SetShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void PlayButtonSE() {
  if (auto* audio = content::AudioManager::Instance()) audio->PlayButtonSE();
}

// A tap plays one of the member's home lines: voice 20 on, one more per step of the intimacy
// ladder, never past the last out-game line.
constexpr int kFirstTapVoice = 20;
constexpr int kTapVoicesBase = 6;
constexpr int kLastOutGameVoice = 51;
constexpr int kMaxTapVoices = kLastOutGameVoice - kFirstTapVoice + 1;

// Gives the number of lines to draw from, starting at voice 20. A voiceIndex of 10 gives 16 lines,
// voices 20 to 35; an index of 40 would give 46 and is cut to 32, which ends at voice 51. The
// lower limit of 1 matters because the random function needs a bound of at least 1. A level
// without a record gets the 6 basic lines.
int TapVoiceCount(std::int32_t level) {
  const auto& table = app::MasterData::Instance().mstIdolIntimacyLvList;
  const auto record = table ? table->FindByLevel(level) : nullptr;
  if (!record) return kTapVoicesBase;
  // The index comes from the master data: keep the count within the lines a member has.
  const std::int64_t n = std::int64_t{record->voiceIndex} + kTapVoicesBase;
  return static_cast<int>(std::clamp<std::int64_t>(n, 1, kMaxTapVoices));
}

// A badge count; a negative count from the server counts as none.
std::int64_t BadgeCount(const app::userIconBudgeList& list, std::int32_t type) {
  // A missing entry gives 0 as well, so a caller that must tell "not sent" from "none" has to ask
  // FindById first, as UpdateBadges does.
  const auto entry = list.FindById(type);
  return entry ? std::max<std::int64_t>(entry->dispCnt, 0) : 0;
}

}  // namespace

std::function<int(int)> Home::DeviceRandom() {
  // The generator sits behind a shared pointer, so copies of the returned function continue one
  // sequence instead of each repeating it. Results run from 0 to bound - 1.
  return [engine = std::make_shared<std::mt19937>(std::random_device{}())](int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(*engine);
  };
}

void Home::Start() {
  SetShown(debug, false);
}

void Home::Update() {
  UpdateBadges();
  const auto& user = app::GameData::Instance()._userData;
  if (homeGamePlay.bonusTime && user) SetShown(homeGamePlay.bonusTime, user->isBonusTime);
  DispDialog();
  LoadMemberImage();
}

void Home::UpdateBadges() {
  const auto& info = app::GameData::Instance()._userInfo;
  if (!info || !info->userIconBudgeList) return;
  const app::userIconBudgeList& list = *info->userIconBudgeList;
  // A counter the server did not send leaves its mark as it is.
  if (list.FindById(userIconBudge::budge_present)) {
    SetShown(imgNewPresentIcon, BadgeCount(list, userIconBudge::budge_present) > 0);
  }
  if (list.FindById(userIconBudge::budge_mission)) {
    SetShown(imgNewMissionIcon, BadgeCount(list, userIconBudge::budge_mission) > 0);
  }
  if (list.FindById(userIconBudge::budge_friend) || list.FindById(userIconBudge::budge_pending) ||
      list.FindById(userIconBudge::budge_heart)) {
    // The friend mark stands for three counters, and any one of them being sent is enough to
    // decide it. With 0 friends, 2 pending and no heart entry the sum is 2 and the mark shows.
    const std::int64_t friends = BadgeCount(list, userIconBudge::budge_friend) +
                                 BadgeCount(list, userIconBudge::budge_pending) +
                                 BadgeCount(list, userIconBudge::budge_heart);
    SetShown(imgNewFriendIcon, friends > 0);
  }
}

// Counts the popups under the host. The backdrop and the top layer are children too but belong to
// the host itself, so a host with those two and one popup gives 1.
std::size_t Home::OpenChildren(const ui::MenuPopup& host) {
  const engine::GameObject* backdrop = host.dark.Get();
  const engine::GameObject* top = host.TopLayer();
  std::size_t count = 0;
  for (const engine::GameObject* child : host.Owner().Children()) {
    if (child != backdrop && child != top) ++count;
  }
  return count;
}

// Runs every frame, and the order of the checks is the order in which waiting popups appear. Each
// branch ends the call, so two popups never open in one frame, and while the gate is shut nothing
// further is looked at. A new popup belongs at the place that matches its priority and must shut
// the gate before it opens.
void Home::DispDialog() {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr || host->isShowDispDialog) return;
  app::GameData& data = app::GameData::Instance();
  // Held by its own shared pointer, so the state stays alive to the end of the call even if
  // GameData is given a new one while a popup is being opened.
  const std::shared_ptr<app::userData> user = data._userData;
  engine::WeakRef<ui::MenuPopup> weakHost(host);
  auto clearGate = [weakHost] {
    if (ui::MenuPopup* h = weakHost.Get()) h->isShowDispDialog = false;
  };
  // Takes a flag: clears it and shuts the gate.
  auto take = [host](bool& flag) {
    // The flag is cleared before the popup opens, so each request is shown once, even if the popup
    // is closed without an answer.
    flag = false;
    host->isShowDispDialog = true;
  };

  if (!data.graduateMsg.empty()) {
    host->isShowDispDialog = true;
    host->ShowDialogOK("", data.graduateMsg, [clearGate] {
      // Unlike the flags, the message is emptied only when the dialog reports back. Until then the
      // shut gate is what keeps it from opening again on the next frame, so the text has to go
      // before the gate opens.
      app::GameData::Instance().graduateMsg.clear();
      clearGate();
    });
    return;
  }
  if (data.needDispBirthdayLoginBonus) {
    take(data.needDispBirthdayLoginBonus);
    host->ShowBirthDayLoginBonus(0);
    return;
  }
  if (data.needDispComeBackLoginBonus) {
    take(data.needDispComeBackLoginBonus);
    host->ShowComeBackLoginBonus();
    return;
  }
  if (data.needDispSpecialLoginBonus) {
    take(data.needDispSpecialLoginBonus);
    host->ShowSpecialLoginBonus(0);
    return;
  }
  if (data.needDispSsLoginBonus) {
    take(data.needDispSsLoginBonus);
    host->ShowSubscriptionLoginBonus();
    return;
  }
  if (data.needDispLoginBonus) {
    take(data.needDispLoginBonus);
    host->ShowLoginBonus();
    return;
  }
  if (user && user->needDispNotice) {
    take(user->needDispNotice);
    host->ShowNotice();
    return;
  }
  // These two only cost their frame: their lists are opened from the page's buttons.
  if (user && user->needDispEventNotice) {
    user->needDispEventNotice = false;
    return;
  }
  if (user && user->needDispWeeklyMission) {
    user->needDispWeeklyMission = false;
    return;
  }
  if (user && user->isDispSyogoDialog) {
    // The earned title waits until no other popup is open, and everything after it with it.
    if (OpenChildren(*host) > 0) return;
    take(user->isDispSyogoDialog);
    host->ShowGetSyougou();
    return;
  }
  if (data.isDispReview) {
    take(data.isDispReview);
    host->ShowReviwe();
    return;
  }
  if (!user) return;
  if (!user->inviteFriendMsg.empty()) {
    host->isShowDispDialog = true;
    host->ShowDialogOK("", user->inviteFriendMsg, [clearGate] {
      // The user state is looked up again instead of captured, because it may have been replaced
      // while the dialog was open, and it is the current one that must lose the message.
      if (const auto& u = app::GameData::Instance()._userData) u->inviteFriendMsg.clear();
      clearGate();
    });
    return;
  }
  // An invitation is offered once a visit: one whose reply failed stays in the user state for
  // the next visit instead of coming back at once.
  if (user->inviteFriend && !user->inviteFriend->userId.empty() &&
      user->inviteFriend != offeredInvitation_.lock()) {
    // Remembered by object and not by user id: if the user state gets a new invitation object, it
    // is offered even when it comes from the same friend. The weak pointer keeps no old invitation
    // alive.
    offeredInvitation_ = user->inviteFriend;
    host->isShowDispDialog = true;
    host->ShowDialogFriendInvitation(user->inviteFriend);
  }
}

// The card chosen for the home page comes first when its id is above 0, then the oshiCard, then id
// 0. Update calls this each frame, so everything past the id comparison runs only when the id
// changes.
void Home::LoadMemberImage() {
  const app::GameData& data = app::GameData::Instance();
  const auto& user = data._userData;
  if (!user) return;
  const auto& home = user->oshiIdolCardHome;
  const auto& oshi = user->oshiCard;
  const bool homeChosen = home && home->cardId > 0;
  const std::int32_t cardId = homeChosen ? home->cardId : (oshi ? oshi->cardId : 0);

  if (btnIntimacy) {
    const bool sameMember = homeChosen && oshi && home->memberId == oshi->memberId;
    // Shown when the page displays the oshiCard, or a chosen card of the same member. A chosen
    // card of another member hides it, as does enableDownloadBundle being off.
    SetShown(btnIntimacy, data.enableDownloadBundle && (!homeChosen || sameMember));
  }

  if (cardId == homeCardId) return;
  // Stored before the lookup, so an id without a record costs one search and not one in every
  // frame.
  homeCardId = cardId;
  const auto& cards = app::MasterData::Instance().mstIdolCardList;
  const auto record = cards ? cards->FindByCardId(cardId) : nullptr;
  if (!record || !common_card) return;
  if (!data.enableDownloadBundle) {
    common_card->LoadDefaultImage();
    return;
  }
  const auto shown = common_card->mst();
  // A card view that already holds this card is left alone, which saves loading it again.
  if (!shown || shown->cardId != record->cardId) common_card->SetCardData(record);
}

void Home::Show(bool active) {
  if (!active) {
    if (auto* audio = content::AudioManager::Instance()) audio->StopMemberVoice();
    Owner().SetActive(false);
    HomeHooks::With("the banner carousel", [](HomeHooks& h) { h.ShowBanners(false); });
    return;
  }
  // Pictures and clips nobody holds any more are freed by their last owner, so there is no
  // sweep of unused assets to run here.
  PlayBgm();
  // A fresh state on every showing, so a motion cut short by hiding the page can't leave isAction
  // set and block taps. A motion still running keeps the old state through its own pointer and
  // ends that one.
  tapAction = std::make_shared<TapAction>();
  HomeHooks::With("the local reminders", [](HomeHooks& h) { h.UpdateNotification(); });
  LoadMemberImage();

  const app::GameData& data = app::GameData::Instance();
  const auto& user = data._userData;
  // Without intimacy data the page shows level 1, not an empty number.
  const std::int32_t level = user && user->intimacy ? user->intimacy->level : 1;
  if (ui::ImageNumber* shadow = imgIntimacy_shadow.Get()) shadow->set_value(level);
  if (ui::ImageNumber* number = imgIntimacy.Get()) number->set_value(level);

  HomeHooks::With("the invitation lookup", [](HomeHooks& h) { h.UpdateInviteFriend(); });

  if (homeGamePlay.firstNavi) {
    const auto& info = data._userInfo;
    const auto first = info && info->userGameRecordList ? info->userGameRecordList->At(0) : nullptr;
    // The hint needs a first record with no games played; when the record is missing, it is hidden
    // rather than shown on a guess.
    SetShown(homeGamePlay.firstNavi, first && first->playCnt <= 0);
  }
  Owner().SetActive(true);
  HomeHooks::With("the banner carousel", [](HomeHooks& h) { h.ShowBanners(true); });
}

void Home::ResetBanner() {
  HomeHooks::With("the banner carousel", [](HomeHooks& h) { h.ResetBanners(); });
}

void Home::UpdateAds(TimePoint now, TimePoint lastUpdate) {
  HomeHooks::With("the banner carousel",
                  [&](HomeHooks& h) { h.UpdateAds(*this, now, lastUpdate); });
}

void Home::PlayBgm() {
  if (auto* audio = content::AudioManager::Instance()) {
    audio->PlayBGM(kBgm, app::GameData::Instance().enableBgmIntro);
  }
}

void Home::OnTapMember() {
  // Taps during a running motion are dropped whole, so they start no new voice either.
  if (tapAction && tapAction->isAction) return;
  const auto& user = app::GameData::Instance()._userData;
  if (user) {
    // The level of the home member counts when it is above 0, otherwise the general one, and 0
    // when both are missing. A home level of 0 beside a general level of 4 therefore gives 4.
    const std::int32_t level = user->intimacyHome && user->intimacyHome->level > 0
                                   ? user->intimacyHome->level
                                   : (user->intimacy ? user->intimacy->level : 0);
    const int r = random(TapVoiceCount(level));
    if (auto* audio = content::AudioManager::Instance()) audio->PlayMemberVoice(kFirstTapVoice + r);
  }

  engine::GameObject* card = common_card ? common_card->Object() : nullptr;
  if (!tapAction || card == nullptr) return;
  engine::Tweener* tweener = engine::Tweener::Of(*card);
  if (tweener == nullptr) return;
  // Set only after the last early return, because the end of the motion is what clears it: set
  // sooner, a missing card or tweener would leave the page deaf to taps.
  tapAction->isAction = true;
  // Ten of the hundred possible results divide by 10, so about one tap in ten shakes the card and
  // the others make it punch.
  const bool shake = random(100) % 10 == 0;
  tapAction->type = shake ? TapActionType::Tap_ShakePosition : TapActionType::Tap_PunchScale;
  // The reaction ends the action it started, even when the page was shown again meanwhile.
  engine::TweenOptions options{
      .onComplete = [this, action = tapAction] { FinishTapAction(*action); }, .owner = this};
  if (shake) {
    tweener->ShakePosition({shakePosition.x, shakePosition.y, 0.0f}, shakePosition.time,
                           std::move(options));
  } else {
    options.delay = punchScale.delay;
    tweener->PunchScale({punchScale.x, punchScale.y, 0.0f}, punchScale.time, std::move(options));
  }
}

// Ends whichever action is current, while the tween's own callback ends the one it was started
// with.
void Home::OnCompletedTapAction() {
  if (tapAction) FinishTapAction(*tapAction);
}

void Home::FinishTapAction(TapAction& action) {
  // Cleared before the card is looked up, so losing the card in the middle of a motion doesn't
  // block later taps.
  action.isAction = false;
  engine::GameObject* card = common_card ? common_card->Object() : nullptr;
  if (card == nullptr) return;
  if (action.type == TapActionType::Tap_PunchScale) {
    // Only the property that the motion changed is put back, and to the fixed rest value instead
    // of the one it started from, so small leftovers can't add up over many taps.
    card->GetTransform().SetLocalScale({kCardScale, kCardScale, 1.0f});
  } else if (action.type == TapActionType::Tap_ShakePosition) {
    card->GetTransform().SetLocalPosition({0.0f, kCardY, 0.0f});
  }
}

// ---- buttons

void Home::OpenWithHost(const std::function<void(ui::MenuPopup&)>& open) {
  // The sound comes first and doesn't depend on the host: with no host the button still clicks but
  // opens nothing.
  PlayButtonSE();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) open(*host);
}

void Home::OnMenu() {
  OpenWithHost([](ui::MenuPopup& host) { host.ShowMenu(); });
}

void Home::OnNotice() {
  OpenWithHost([](ui::MenuPopup& host) { host.ShowNotice(); });
}

void Home::OnEvent() {
  OpenWithHost([](ui::MenuPopup& host) { host.ShowEvent(); });
}

void Home::OnProfile() {
  OpenWithHost([](ui::MenuPopup& host) { host.ShowProfile(); });
}

void Home::OnRanking() {
  OpenWithHost([](ui::MenuPopup& host) { host.ShowRanking(); });
}

void Home::OnMission() {
  OpenWithHost([](ui::MenuPopup& host) { host.ShowMission(); });
}

void Home::OnFriend() {
  OpenWithHost([](ui::MenuPopup& host) { host.ShowFriendMenu(); });
}

void Home::OnIntimacyIncentive() {
  OpenWithHost([](ui::MenuPopup& host) {
    const auto& user = app::GameData::Instance()._userData;
    if (user) host.ShowIntimacyIncentive(user->intimacy, user->memberId);
  });
}

void Home::OnPresentBox() {
  PlayButtonSE();
  api::Client* client = api::Client::Instance();
  if (client == nullptr) return;
  // The answer may come after the page is gone: it then only lifts the busy indicator.
  auto onResult = [self = engine::WeakRef<Home>(this)](api::RESULTTYPE result,
                                                       const std::shared_ptr<api::Protocol>& p) {
    if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
    ui::MenuPopup* host = ui::MenuPopup::Instance();
    if (!self || host == nullptr) return;
    const auto answer = std::dynamic_pointer_cast<api::getPresentBoxInfo>(p);
    // An answer of the wrong type is treated like a failed request, since the lists below can be
    // read only from getPresentBoxInfo.
    if (result != api::RESULTTYPE::SUCCESS || !answer) {
      host->ShowAPIErrorDialog(result, p, nullptr, false);
      return;
    }
    host->ShowPresentBox(answer->userPresentBoxList, answer->userFriendPresentBoxList, true);
  };
  // As the callback is what hides the indicator, it is shown only when the request was really
  // queued.
  if (client->GetPresentBoxInfo(0, std::move(onResult))) {
    if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(1.0f);
  }
}

void Home::OnWatchMovie() {
  HomeHooks::With("the rewarded video", [this](HomeHooks& h) { h.WatchMovie(*this); });
}

}  // namespace dobon::home
