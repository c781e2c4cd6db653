// The local player's moves, the automatic moves, the computer seats and the move senders.
#include <algorithm>

#include "content/audio_manager.h"
#include "engine/engine.h"
#include "match/dobon_const.h"
#include "match/game.h"
#include "match/player.h"
#include "match_scene/choice8_view.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/guide_data.h"
#include "match_scene/member_info_view.h"
#include "match_scene/navigation_view.h"
#include "match_scene/timer_view.h"
#include "match_scene/ui_group.h"

namespace dobon::match_scene {
namespace {

constexpr float kAutoPlaySec = 0.3f;
constexpr float kAutoSuitSec = 0.1f;

using match::DobonConst;
using match::Player;

void StopTimer(TimerView* timer) {
  if (timer) timer->StopTimer();
}

}  // namespace

// ---------------------------------------------------------------- senders

void DobonScene::SendTakeCard(Player* player) {
  // isTaked is set before the request goes out, so a second call in the same turn, from a tap, the
  // timer or an automatic move, sends nothing. Code that opens a new turn must find the flag
  // cleared.
  if (!player || player->isTaked) return;
  player->isTaked = true;
  if (sender_) sender_->TakeCard(player->index);
}

// Unlike SendTakeCard and SendPass, this keeps no sent flag on the player. OnSelectHand supplies
// that guard through isDuringSelectHand, and NPCThink sends at most one move per run.
void DobonScene::SendDropCard(Player* player, int32_t cardId) {
  if (player && sender_) sender_->DropCard(player->index, cardId);
}

void DobonScene::SendPass(Player* player) {
  if (!player || player->isPassed) return;
  player->isPassed = true;
  if (sender_) sender_->Pass(player->index);
}

void DobonScene::SendDobon(int32_t seat, bool yes) {
  if (sender_) sender_->Dobon(seat, yes);
}

void DobonScene::SendSelectSuite(int suit) {
  if (sender_) sender_->SelectWild(suit);
}

// ---------------------------------------------------------------- a seat's turn

void DobonScene::OnTakeCard(int32_t who) {
  Player* player = game_->GetPlayer(who);
  if (!player) return;
  // This test comes before the split by seat, so the pass arranged by OnSelectPass goes out
  // without reopening the hand for a choice.
  if (player->forcePassAfterTake) {
    SendPass(player);
    return;
  }
  if (IsLocal(who)) {
    // The flag must be set before AutoPlay or OnSelectPass runs, because both do nothing for the
    // hand while it is false.
    isDuringSelectHand = true;
    if (game_->autoPlayActive) {
      AutoPlay();
      return;
    }
    const match::CardList playable = player->FindSelectableCards(*game_);
    if (game_->autoDrawActive && playable.empty()) {
      OnSelectPass();
      return;
    }
    if (deckView) deckView->StartSelectHand(playable.span());
    HandTakeHint();
    return;
  }
  // A seat that is neither local nor a computer starts nothing here.
  if (IsComputer(who)) StartCoroutine(NPCThink(who, NPCWait));
}

void DobonScene::OnSelectHand(int32_t cardId) {
  // NULL_CARD means a pass. It is forwarded before isDuringSelectHand is touched, since
  // OnSelectPass tests that flag itself and would return early if it were already cleared.
  if (cardId == DobonConst::NULL_CARD) {
    OnSelectPass();
    return;
  }
  if (!isDuringSelectHand) return;
  // Closing the choice before sending means that a second tap or a late automatic move finds the
  // flag false and drops no further card.
  isDuringSelectHand = false;
  if (uiGroup) uiGroup->HideAll();
  StopTimer(timerView);
  SendDropCard(game_->MyPlayer(), cardId);
}

// Passing takes two turns of OnTakeCard when no card has been drawn yet: the first ends here with
// a draw, the second sends the pass. After a draw the pass is sent directly.
void DobonScene::OnSelectPass() {
  if (!isDuringSelectHand) return;
  isDuringSelectHand = false;
  if (deckView) deckView->EndSelect();
  if (uiGroup) uiGroup->HideAll();
  StopTimer(timerView);
  Player* me = game_->MyPlayer();
  if (!me) return;
  if (me->isTaked) {
    SendPass(me);
    return;
  }
  // A pass before drawing draws first; the turn that reopens after the draw then passes,
  // unless the draw bursts the hand.
  const std::size_t after =
      me->deck.size() + static_cast<std::size_t>(std::max(0, game_->takeCardCount));
  // With 5 cards in hand and takeCardCount 2, after is 7, and the pass is arranged only if 7 is
  // below BURST_CARD_COUNT. The hand is counted before the request so that the drawn cards cannot
  // be counted twice, and a negative takeCardCount counts as 0 so that the unsigned cast cannot
  // wrap.
  SendTakeCard(me);
  if (after < static_cast<std::size_t>(DobonConst::BURST_CARD_COUNT)) me->forcePassAfterTake = true;
}

// Leaves forcePassAfterTake alone, unlike OnSelectPass, so the player may still play a card once
// the turn reopens after the draw.
void DobonScene::OnSelectTake() {
  if (!isDuringSelectHand) return;
  isDuringSelectHand = false;
  StopTimer(timerView);
  SendTakeCard(game_->MyPlayer());
}

// ---------------------------------------------------------------- automatic moves

void DobonScene::AutoPlay() {
  // isDuringSelectHand stays true through the pause, because the OnSelect method that WaitAutoPlay
  // ends in accepts the move only while it is set.
  if (isDuringSelectHand) {
    if (deckView) deckView->EndSelect();
    StartCoroutine(WaitAutoPlay());
  }
  if (isDuringSelectSuite) {
    if (choice8View) choice8View->Hide();
    RunHeld(NPCThinkSelectWild(game_->myPlayerIndex, kAutoSuitSec), "suit choice");
  }
}

engine::Routine DobonScene::WaitAutoPlay() {
  const Player* me = game_->MyPlayer();
  double pause = kAutoPlaySec;
  // A HONNIN player who has not drawn yet waits longer than kAutoPlaySec: a Unit() of 0.5 gives
  // 1.25 seconds. After the draw the short pause applies again.
  if (me && me->UserType() == Player::USERTYPE::HONNIN && !me->isTaked)
    pause = 1.0 + 0.5 * random_.Unit();
  co_await engine::WaitForSeconds(pause);
  // A tap or a timeout may have ended the choice during the pause, so the flag is tested again and
  // the player is looked up afresh.
  if (!isDuringSelectHand) co_return;
  Player* player = game_->MyPlayer();
  if (!player) co_return;
  // The card is chosen after the pause, from the state of the game at that moment. NULL_CARD means
  // nothing to play, which becomes a pass after a draw and a draw before one.
  const int32_t card = player->Think(*game_, random_);
  if (card != DobonConst::NULL_CARD)
    OnSelectHand(card);
  else if (player->isTaked)
    OnSelectPass();
  else
    OnSelectTake();
}

// ---------------------------------------------------------------- suits

void DobonScene::ShowChoiceSuite() {
  // Set even when there is no view, because OnSelectSuite sends a suit only while this flag is
  // true, including one chosen by NPCThinkSelectWild.
  isDuringSelectSuite = true;
  if (choice8View) {
    choice8View->Show([this](int suit) { OnSelectSuite(suit); },
                      [this] { return random_.Range(1, 4); });
  }
}

void DobonScene::OnSelectSuite(int suit) {
  if (choice8View) choice8View->Hide();
  // The pause is lifted before the flag is tested, so even a repeated or late call releases the
  // events; only the sending is limited to once.
  pauseEvent = false;
  if (!isDuringSelectSuite) return;
  isDuringSelectSuite = false;
  // Suit 0 is no suit: the player's most frequent suit stands in.
  if (!DobonConst::IsSuit(suit)) {
    // Without a local player there is no hand to judge by, so a random suit is sent.
    const Player* me = game_->MyPlayer();
    suit = me ? me->ThinkSelectSuite(random_) : random_.Range(1, 4);
  }
  SendSelectSuite(suit);
}

engine::Routine DobonScene::NPCThinkSelectWild(int32_t who, float wait) {
  // The local seat never waits here, and the others wait only while LocalInPlay() holds.
  if (!IsLocal(who) && LocalInPlay()) co_await engine::WaitForSeconds(wait);
  Player* player = game_->GetPlayer(who);
  if (!player) co_return;
  const int suit = player->ThinkSelectSuite(random_);
  // The local seat goes through OnSelectSuite so that the view is hidden, the pause lifted and the
  // flag cleared. Another seat has none of these and sends directly.
  if (IsLocal(who))
    OnSelectSuite(suit);
  else
    SendSelectSuite(suit);
}

engine::Routine DobonScene::NPCThink(int32_t who, float wait) {
  if (LocalInPlay()) co_await engine::WaitForSeconds(wait);
  Player* player = game_->GetPlayer(who);
  if (!player) co_return;
  const int32_t card = player->Think(*game_, random_);
  // The same choice as in WaitAutoPlay, but straight to the senders, since a computer seat has no
  // open selection or timer to close.
  if (card != DobonConst::NULL_CARD)
    SendDropCard(player, card);
  else if (player->isTaked)
    SendPass(player);
  else
    SendTakeCard(player);
}

// ---------------------------------------------------------------- dobon decision

void DobonScene::ShowDobonButton() {
  // Both buttons and the timer end in OnSelectDobon, which needs this flag to send an answer.
  isDuringSelectDobon = true;
  VibrateIfOn();
  if (navigationView) navigationView->SetGuide(84, 0, false);
  if (MemberInfoView* panels = Panels()) panels->ShowfxDark(true);
  if (uiGroup) {
    uiGroup->ShowButtonDobon(true, [this] { OnSelectDobon(true); });
    uiGroup->ShowButtonCancel(true, [this] { OnSelectDobon(false); });
  }
  // Running out of time counts as a no.
  if (game_->enableTimer && timerView) timerView->StartDobonTimer([this] { OnSelectDobon(false); });
}

// Shares isDuringSelectDobon and OnSelectDobon with ShowDobonButton, so only one of the two
// questions can be open at a time.
void DobonScene::ShowDobonReturnButton() {
  isDuringSelectDobon = true;
  VibrateIfOn();
  if (navigationView) navigationView->SetGuide(85, 0, false);
  if (MemberInfoView* panels = Panels()) panels->ShowfxDark(true);
  if (uiGroup) {
    uiGroup->ShowButtonDobonReturn(true, [this] { OnSelectDobon(true); });
    uiGroup->ShowButtonCancel(true, [this] { OnSelectDobon(false); });
  }
  if (game_->enableTimer && timerView) timerView->StartDobonTimer([this] { OnSelectDobon(false); });
}

// Hides the buttons of both questions because it isn't told which one was open. The flag is tested
// after this cleanup, so a late call still tidies the screen but sends no second answer.
void DobonScene::OnSelectDobon(bool yes) {
  if (uiGroup) {
    uiGroup->ShowButtonDobon(false, nullptr);
    uiGroup->ShowButtonDobonReturn(false, nullptr);
    uiGroup->ShowButtonCancel(false, nullptr);
  }
  if (MemberInfoView* panels = Panels()) panels->ShowfxDark(false);
  if (game_->enableTimer) StopTimer(timerView);
  if (!isDuringSelectDobon) return;
  isDuringSelectDobon = false;
  SendDobon(game_->myPlayerIndex, yes);
}

// ---------------------------------------------------------------- switches

void DobonScene::OnToggleNavi(bool on) {
  if (on == game_->guideActive) return;
  if (auto* audio = content::AudioManager::Instance()) audio->PlayButtonSE();
  game_->guideActive = on;
}

void DobonScene::OnToggleShutamp(bool on) {
  if (on == game_->showShutamp) return;
  if (auto* audio = content::AudioManager::Instance()) audio->PlayButtonSE();
  game_->showShutamp = on;
}

void DobonScene::OnToggleAuto(bool on) {
  if (on == game_->autoPlayActive) return;
  if (auto* audio = content::AudioManager::Instance()) audio->PlayButtonSE();
  // Must precede RefreshGuide, which picks the guide from this value. Switching on in the middle
  // of a choice lets AutoPlay take over the open hand or suit selection.
  game_->autoPlayActive = on;
  RefreshGuide(true);
  if (on) AutoPlay();
}

void DobonScene::OnToggleAutoDraw(bool on) {
  if (on == game_->autoDrawActive) return;
  if (auto* audio = content::AudioManager::Instance()) audio->PlayButtonSE();
  game_->autoDrawActive = on;
  Player* me = game_->MyPlayer();
  if (on && isDuringSelectHand && me && !me->isTaked && me->FindSelectableCards(*game_).empty())
    SendTakeCard(me);
}

void DobonScene::OnToggleProfile(bool on) {
  if (on == game_->detailProfile) return;
  if (auto* audio = content::AudioManager::Instance()) audio->PlayButtonSE();
  game_->detailProfile = on;
}

// ---------------------------------------------------------------- the guide

void DobonScene::RefreshGuide(bool playVoice) {
  if (!navigationView) return;
  if (game_->autoPlayActive)
    navigationView->SetGuideV(54, playVoice);
  else
    navigationView->SetGuide(1, std::string_view(), 0, 0, false);
}

void DobonScene::HandTakeHint() {
  const Player* me = game_->MyPlayer();
  if (!me || !navigationView) return;
  const match::CardList playable = me->FindSelectableCards(*game_);
  // A positive result is a guide to show, 0 falls back to the standing guide, and a negative one
  // leaves the current guide on screen.
  const int hint =
      GuideData::HandHint(playable.span(), me->deck.size(), lastGuideId, lastTebanGuideId);
  if (hint > 0)
    navigationView->SetGuide(hint, 0, false);
  else if (hint == 0)
    RefreshGuide(false);
}

}  // namespace dobon::match_scene
