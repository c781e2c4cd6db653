// Playing the screen events: what each event moves on the table, says and waits for.
#include <algorithm>
#include <functional>
#include <optional>

#include "app/game_data.h"
#include "content/ingame_sound.h"
#include "engine/engine.h"
#include "engine/template_registry.h"
#include "engine/weak_ref.h"
#include "match/dobon_const.h"
#include "match/dobon_logic.h"
#include "match/game.h"
#include "match/game_result.h"
#include "match/game_result_reader.h"
#include "match/player.h"
#include "match_scene/choice8_view.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/fx_view.h"
#include "match_scene/introduction_view.h"
#include "match_scene/member_info_view.h"
#include "match_scene/navigation_view.h"
#include "match_scene/result1.h"
#include "match_scene/result2.h"
#include "match_scene/result_gp.h"
#include "match_scene/timer_view.h"
#include "net/api/client.h"
#include "ui/dialog_net_error.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::match_scene {
namespace {

using match::ControllerEvent;
using match::DobonConst;
using match::Player;
using Type = match::ControllerEvent::EVENT_TYPE;

// The fixed waits run before the table's isBusy flag is polled, so a drawn or played card takes at
// least 0.3 s even when the table reports no movement.
constexpr double kTakeWaitSec = 0.3;
constexpr double kDropWaitSec = 0.3;
// Stands in for the length of a player-panel effect. The local player's cut-ins return their own
// length, while the panel effects are timed with this value.
constexpr double kPanelFxSec = 0.6;
constexpr double kAgariSec = 0.7;
constexpr double kDobonGapSec = 0.2;
constexpr double kEndRevealLimitSec = 2.0;
constexpr double kEndFirstWaitSec = 1.0;
constexpr double kEndSecondWaitSec = 2.0;

// May be null, so callers test the result before each sound.
content::IngameSound* Sound() {
  return content::IngameSound::Instance();
}

// Checks the event's real class as well as its type tag. When the two disagree the result is null
// and the event is dropped without touching the table.
template <class E>
const E* As(const ControllerEvent& event) {
  return dynamic_cast<const E*>(&event);
}

}  // namespace

// Starts the event's presentation and returns; the waiting happens in the routines handed to
// RunHeld(). Code after a RunHeld() call therefore can't count on the presentation having
// finished.
void DobonScene::ExecuteEvent(const ControllerEvent& event) {
  switch (event.type) {
    case Type::START_GAME:
      // DoStartGame() gives up control at its first NextFrame(), so the guide and phase 3 are set
      // before the roulette has been shown.
      RunHeld(DoStartGame(), "start");
      RefreshGuide(false);
      phase = 3;
      break;
    case Type::END_GAME:
      if (const auto* e = As<match::EvtEndGame>(event)) {
        // Set before the closing presentation starts, so matchEnded() is already true while the
        // hands are still being revealed.
        ended_ = true;
        game_->EndGame();
        // The last argument keeps the hold on the screen after the routine is done: the result
        // screens or the report follow, and no queued event may play over them.
        RunHeld(DoEndGame(e->result), "end", false);
      }
      break;
    case Type::DEAL_CARD:
      if (waitingView) waitingView->SetActive(false);
      if (game_->isOchimodori) {
        if (deckView) deckView->StartDealCard(true);
        // No held routine is started on this path, so nothing else here would end the pause.
        pauseEvent = false;
      } else {
        RunHeld(DoDealCard(), "deal");
      }
      break;
    case Type::TURN_PLAYER:
      if (const auto* e = As<match::EvtTurnPlayer>(event)) OnTurnPlayer(e->who);
      break;
    case Type::TAKE_CARD:
      if (const auto* e = As<match::EvtTakeCard>(event))
        RunHeld(DoTakeCard(e->who, e->takeCardList), "draw");
      break;
    case Type::DROP_CARD:
      if (const auto* e = As<match::EvtDropCard>(event))
        RunHeld(DoDropCard(e->who, e->dropCardId, e->canDobonPlayers), "play");
      break;
    case Type::PASS:
      if (const auto* e = As<match::EvtPass>(event)) RunHeld(DoPass(e->who), "pass");
      break;
    case Type::SELECT_SUIT:
      if (const auto* e = As<match::EvtSelectSuit>(event)) {
        // The local player is asked, or answered for by AutoPlay(), and a computer seat thinks
        // first. For other seats nothing is started here; a suit that has been chosen is shown by
        // SELECT_WILD.
        if (IsLocal(e->who)) {
          if (game_->autoPlayActive) {
            // ShowChoiceSuite() is not called on this path, so the flag is raised here, before
            // AutoPlay() runs.
            isDuringSelectSuite = true;
            AutoPlay();
          } else {
            ShowChoiceSuite();
          }
        } else if (IsComputer(e->who)) {
          RunHeld(NPCThinkSelectWild(e->who, NPCWait), "computer suit choice");
        }
      }
      break;
    case Type::SELECT_WILD:
      if (const auto* e = As<match::EvtSelectWild>(event)) {
        if (nextSuitView) nextSuitView->Show(e->suit);
        // Indexed by the suit's value: suit 1 gives guide 65 and suit 4 gives guide 64. Entry 0 is
        // a filler. The IsSuit() test below must keep the index inside these five entries.
        static constexpr int kSuitHint[] = {0, 65, 63, 66, 64};
        if (navigationView && DobonConst::IsSuit(e->suit))
          navigationView->SetGuide(kSuitHint[e->suit], 0, false);
      }
      break;
    case Type::BURST:
      if (const auto* e = As<match::EvtBurst>(event)) RunHeld(DoBurst(e->who), "burst");
      break;
    case Type::DOBON:
      if (const auto* e = As<match::EvtDobon>(event)) RunHeld(DoDobon(*e), "dobon");
      break;
    case Type::DOBON_RETURN:
      if (const auto* e = As<match::EvtDobonReturn>(event))
        RunHeld(DoDobonReturn(e->who), "dobon return");
      break;
    case Type::TALK:
      if (const auto* e = As<match::EvtTalk>(event)) {
        // With the stamp switch off the event is consumed and shows nothing.
        if (game_->showShutamp) ShowShutamp(e->who, e->shutampId);
      }
      break;
    default:
      break;
  }
}

// Runs without a hold. It marks whose turn it is, then either draws for the seat at once or passes
// on to OnTakeCard() for a choice.
void DobonScene::OnTurnPlayer(int32_t who) {
  Player* player = game_->GetPlayer(who);
  if (!player) return;
  if (MemberInfoView* panels = Panels()) {
    panels->UpdateRemainingDeck();
    panels->RefreshTeban(who, false);
  }
  if (IsLocal(who)) {
    lastGuideId = -1;
    if (auto* sound = Sound()) sound->PlayTeban();
    VibrateIfOn();
  }
  const bool noCard = player->FindSelectableCards(*game_).empty();
  // With no playable card, a computer seat draws without thinking. The local seat does so under
  // automatic play, automatic draw or either draw restriction; otherwise the player still draws by
  // hand. Other seats' moves are not sent from here.
  const bool drawsAtOnce =
      IsComputer(who) || (IsLocal(who) && (game_->autoPlayActive || game_->autoDrawActive ||
                                           game_->isRestrictDraw2 || game_->isRestrictDraw3));
  if (noCard && drawsAtOnce) {
    SendTakeCard(player);
    // Leaving here keeps OnTakeCard() from starting a second move for the same turn.
    return;
  }
  OnTakeCard(who);
}

// The order matters: the table comes to rest, the roulette runs, and only then is the first player
// marked, so the panels don't give the result away early.
engine::Routine DobonScene::DoStartGame() {
  co_await engine::NextFrame();
  // deckView is read again at each poll, so the wait also ends if the pointer has been set to null
  // meanwhile. The other routines here use the same test.
  std::function<bool()> busy = [this] { return deckView && deckView->isBusy; };
  co_await engine::WaitWhile(busy);
  co_await DoStartRoulette();
  if (FxView* cutins = Cutins()) cutins->Clear();
  if (MemberInfoView* panels = Panels()) panels->SetTeban(game_->currentPlayerIndex);
}

engine::Routine DobonScene::DoStartRoulette() {
  // The roulette is optional: without a registered template the start goes straight on to marking
  // the first player.
  if (gameStartTemplate.empty() || !engine::TemplateRegistry::Has(gameStartTemplate)) co_return;
  auto* view = engine::TemplateRegistry::Instantiate<GameStartView>(gameStartTemplate, popup_node);
  if (!view) co_return;
  view->Init();
  engine::WeakRef<GameStartView> roulette(view);
  // The number comes from the scene's own random source, so a match with a seed set through
  // NextSeed() repeats it.
  const engine::RoutineHandle spin = view->StartCoroutine(view->Show(random_.Range(10, 79)));
  // Ends with the roulette, also when it is destroyed meanwhile.
  std::function<bool()> spinning = [&roulette, spin] {
    // The weak reference is captured by reference. That holds because it lives in this routine's
    // frame, which stays alive throughout the wait.
    GameStartView* live = roulette.Get();
    return live && live->IsRunning(spin);
  };
  co_await engine::WaitWhile(spinning);
  if (GameStartView* live = roulette.Get()) GetEngine().Destroy(&live->Owner());
}

engine::Routine DobonScene::DoDealCard() {
  if (!deckView) co_return;
  deckView->StartDealCard(false);
  if (navigationView) {
    const Player* me = game_->MyPlayer();
    const bool meCast = me && me->UserType() == Player::USERTYPE::HONNIN;
    // Guide 78 needs both conditions: isHonninPresent is set and the local player is not of that
    // user type. If the local player is of that type, or the flag is off, guide 77 is shown. A
    // missing local player counts as not being of it.
    navigationView->SetGuide(game_->isHonninPresent && !meCast ? 78 : 77, 0, false);
  }
  std::function<bool()> busy = [this] { return deckView && deckView->isBusy; };
  co_await engine::WaitWhile(busy);
}

// The cards are taken by value because the routine goes on after ExecuteEvent() has returned, when
// the event may no longer exist.
engine::Routine DobonScene::DoTakeCard(int32_t who, match::CardList cards) {
  if (deckView) deckView->TakeCard(who, cards.span());
  co_await engine::WaitForSeconds(kTakeWaitSec);
  std::function<bool()> busy = [this] { return deckView && deckView->isBusy; };
  co_await engine::WaitWhile(busy);
  if (MemberInfoView* panels = Panels()) panels->UpdateRemainingDeck();
  // The pause ends here and not at the end of the routine, so it is already lifted when
  // OnTakeCard() offers the seat its next move.
  pauseEvent = false;
  Player* player = game_->GetPlayer(who);
  if (!player) co_return;
  // Strictly more than the warning count: a hand of exactly that many cards may still go on. Above
  // it the timer stops and no further choice is offered, and a seat that has passed gets none
  // either.
  if (player->deck.size() > static_cast<std::size_t>(DobonConst::BURST_WARNING_COUNT)) {
    if (timerView) timerView->StopTimer();
  } else if (!player->isPassed) {
    OnTakeCard(who);
  }
}

// Shows the card landing, then its effect or the seat's finish, and only after that offers the
// dobon. The seat list is a copy, since it is read after several waits.
engine::Routine DobonScene::DoDropCard(int32_t who, int32_t cardId,
                                       match::SeatList canDobonPlayers) {
  // The suit called for earlier no longer applies once a new card is on the field.
  if (nextSuitView) nextSuitView->Hide();
  if (deckView) deckView->DropCard(who, cardId);
  if (MemberInfoView* panels = Panels()) panels->UpdateRemainingDeck();
  co_await engine::WaitForSeconds(kDropWaitSec);
  std::function<bool()> busy = [this] { return deckView && deckView->isBusy; };
  co_await engine::WaitWhile(busy);
  // Waits until the card has settled, so that the guide is worked out for the hand as it now
  // stands.
  if (IsLocal(who)) RefreshGuide(false);
  const Player* player = game_->GetPlayer(who);
  // An emptied hand takes the place of the card's special effect: a last card of number 2 shows
  // the finish and no draw-2 cut-in.
  if (player && player->deck.empty()) {
    if (auto* sound = Sound()) sound->PlayAgari();
    if (MemberInfoView* panels = Panels()) panels->ShowAgari(who);
    if (IsLocal(who) && navigationView) navigationView->SetGuide(57, 0, false);
    co_await engine::WaitForSeconds(kAgariSec);
  } else {
    co_await DoSpecial(who, cardId);
  }
  // Several seats may be able to declare on the same card. Computer seats and a local seat under
  // automatic play always answer yes, the local player otherwise gets the button, and other seats
  // are left to answer for themselves.
  for (int32_t seat : canDobonPlayers) {
    if (!DobonConst::IsSeat(seat)) continue;
    if (IsLocal(seat)) {
      if (game_->autoPlayActive)
        SendDobon(seat, true);
      else
        ShowDobonButton();
    } else if (IsComputer(seat)) {
      SendDobon(seat, true);
    }
  }
}

engine::Routine DobonScene::DoSpecial(int32_t who, int32_t cardId) {
  using Cutin = float (FxView::*)(int);
  using PanelFx = void (MemberInfoView::*)(int32_t, int);
  // One row per special card: its sound, the local player's cut-in, the guide number and the panel
  // effect for other seats. A new special card needs a row with all four, since the code below
  // calls through the pointers without testing them.
  struct Kind {
    void (content::IngameSound::*sound)();
    Cutin cutin;
    int hint;
    PanelFx panel;
  };
  const int number = DobonConst::GetCardNum(cardId);
  const int suit = DobonConst::GetCardSuite(cardId);
  Kind kind{};
  switch (number) {
    case DobonConst::NUMBER_2:
      kind = {&content::IngameSound::PlayFxDraw2, &FxView::ShowCutinDraw2, 60,
              &MemberInfoView::ShowFxDraw2};
      break;
    case DobonConst::NUMBER_3:
      kind = {&content::IngameSound::PlayFxDraw3, &FxView::ShowCutinDraw3, 61,
              &MemberInfoView::ShowFxDraw3};
      break;
    case DobonConst::NUMBER_8:
      kind = {&content::IngameSound::PlayFxWild, &FxView::ShowCutinWild, 62,
              &MemberInfoView::ShowFxWild};
      break;
    case DobonConst::NUMBER_J:
      kind = {&content::IngameSound::PlayFxSkip, &FxView::ShowCutinSkip, 58,
              &MemberInfoView::ShowFxSkip};
      break;
    case DobonConst::NUMBER_Q:
      kind = {&content::IngameSound::PlayFxReverse, &FxView::ShowCutinReverse, 59,
              &MemberInfoView::ShowFxReverse};
      break;
    default:
      // Ordinary cards end here, with no sound and no extra wait.
      co_return;
  }
  if (auto* sound = Sound()) (sound->*kind.sound)();
  // Stays 0 for the local seat when the cut-ins are gone, as there is then nothing to wait for.
  double wait = 0.0;
  engine::WeakRef<engine::Component> host;
  if (IsLocal(who)) {
    if (FxView* cutins = Cutins()) {
      wait = (cutins->*kind.cutin)(suit);
      host = cutins;
    }
    if (navigationView) navigationView->SetGuide(kind.hint, 0, false);
  } else if (MemberInfoView* panels = Panels()) {
    (panels->*kind.panel)(who, suit);
    wait = kPanelFxSec;
    host = panels;
  } else {
    // Without panels the usual 0.6 s still passes, so another seat's special card keeps its pace.
    // The wait below is then given 0 seconds.
    co_await engine::WaitForSeconds(kPanelFxSec);
  }
  co_await WaitWhileShown(wait, host);
  // The direction icons change only after the effect has been seen.
  if (number == DobonConst::NUMBER_Q) UpdateStateIcons();
}

engine::Routine DobonScene::DoPass(int32_t who) {
  if (MemberInfoView* panels = Panels()) panels->ShowPass(who);
  if (auto* sound = Sound()) sound->PlayPass();
  if (IsLocal(who) && navigationView) navigationView->SetGuide(55, 0, false);
  // A plain wait with no host to watch: the full 0.6 s passes even if the panels disappear.
  co_await engine::WaitForSeconds(kPanelFxSec);
}

engine::Routine DobonScene::DoBurst(int32_t who) {
  if (auto* sound = Sound()) sound->PlayBurst();
  double wait = kPanelFxSec;
  engine::WeakRef<engine::Component> host;
  if (IsLocal(who)) {
    FxView* cutins = Cutins();
    wait = cutins ? cutins->ShowCutinBurst() : 0.0;
    host = cutins;
    if (navigationView) navigationView->SetGuide(69, 0, false);
  } else {
    MemberInfoView* panels = Panels();
    if (panels) panels->ShowBurst(who);
    host = panels;
    if (navigationView) navigationView->SetGuide(2, std::string_view(), 0, 0, false);
  }
  // A cut-in or panel effect is waited for while its host lives. Without one, another seat's burst
  // still takes 0.6 s, while the local player's goes straight on to opening the hand.
  if (host)
    co_await WaitWhileShown(wait, host);
  else if (!IsLocal(who))
    co_await engine::WaitForSeconds(wait);
  if (Player* player = game_->GetPlayer(who)) {
    // Other seats' cards are sorted before they are turned up; the local player's hand keeps the
    // order it is in.
    if (!IsLocal(who)) player->SortDeck();
    if (deckView) deckView->OpenHand(who, player->deck.span());
  }
  std::function<bool()> busy = [this] { return deckView && deckView->isBusy; };
  co_await engine::WaitWhile(busy);
}

engine::Routine DobonScene::DoDobon(match::EvtDobon event) {
  // A working copy, because the declarers are reordered here and their decks sorted below.
  std::vector<match::EvtDobon::DobonInfo> declarers(event.players.begin(), event.players.end());
  // The local player's own dobon is shown first.
  std::stable_partition(declarers.begin(), declarers.end(),
                        [this](const auto& d) { return IsLocal(d.who); });
  if (navigationView) navigationView->SetGuide(2, std::string_view(), 0, 0, false);
  std::function<bool()> busy = [this] { return deckView && deckView->isBusy; };
  // Declarers are played one after another, and those behind the local player keep the event's
  // order: seats 2, 0, 3 with seat 0 local play as 0, 2, 3.
  for (match::EvtDobon::DobonInfo& info : declarers) {
    if (!DobonConst::IsSeat(info.who)) continue;
    if (auto* sound = Sound()) sound->PlayFxDobon();
    double wait = kPanelFxSec;
    engine::WeakRef<engine::Component> host;
    if (IsLocal(info.who)) {
      FxView* cutins = Cutins();
      wait = cutins ? cutins->ShowCutinDobon() : 0.0;
      host = cutins;
      if (navigationView) navigationView->SetGuide(67, 0, false);
    } else if (MemberInfoView* panels = Panels()) {
      panels->ShowFxDobon(info.who);
      host = panels;
    }
    // The hand opens 0.2 s into the effect, not after it as in DoBurst(), so both are seen
    // together.
    co_await engine::WaitForSeconds(kDobonGapSec);
    // Sorts the deck carried by the event's copy, not the one held by the player in the match
    // state.
    if (!IsLocal(info.who)) match::DobonLogic::SortCards(info.deck);
    if (deckView) deckView->OpenHand(info.who, info.deck.span());
    if (host)
      co_await WaitWhileShown(wait, host);
    else if (!IsLocal(info.who))
      co_await engine::WaitForSeconds(wait);
    // A local seat without cut-ins has no other wait between opening the hand and the busy test.
    co_await engine::NextFrame();
    co_await engine::WaitWhile(busy);
  }
  // Set after the loop so that it replaces the guide of the last declaration shown.
  if (IsLocal(game_->lastPlayerIndex) && navigationView) navigationView->SetGuide(70, 0, false);
  const int32_t returner = event.canDobonRetPlayer;
  // One seat at most may answer with a return, and it is asked only once every declaration has
  // been shown. A value that is no seat means nobody is asked.
  if (DobonConst::IsSeat(returner)) {
    if (IsLocal(returner)) {
      if (game_->autoPlayActive)
        SendDobon(returner, true);
      else
        ShowDobonReturnButton();
    } else if (IsComputer(returner)) {
      SendDobon(returner, true);
    }
  }
}

engine::Routine DobonScene::DoDobonReturn(int32_t who) {
  double wait = kPanelFxSec;
  engine::WeakRef<engine::Component> host;
  if (auto* sound = Sound()) sound->PlayFxDobon();
  if (IsLocal(who)) {
    FxView* cutins = Cutins();
    wait = cutins ? cutins->ShowCutinDobonReturn() : 0.0;
    host = cutins;
    if (navigationView) navigationView->SetGuide(68, 0, false);
  } else {
    if (MemberInfoView* panels = Panels()) {
      panels->ShowFxDobonReturn(who);
      host = panels;
    }
    if (navigationView) navigationView->SetGuide(2, std::string_view(), 0, 0, false);
  }
  co_await engine::WaitForSeconds(kDobonGapSec);
  // Unlike DoDobon(), the cards come from the match state, since the event's seat number is all
  // this routine receives.
  if (Player* player = game_->GetPlayer(who)) {
    if (!IsLocal(who)) player->SortDeck();
    if (deckView) deckView->OpenHand(who, player->deck.span());
  }
  const Player* me = game_->MyPlayer();
  // Comes after the guides set above, so the player whose dobon was returned ends up with guide
  // 71.
  if (me && me->state == Player::STATE::DOBON_RETURNED && navigationView)
    navigationView->SetGuide(71, 0, false);
  if (host)
    co_await WaitWhileShown(wait, host);
  else if (!IsLocal(who))
    co_await engine::WaitForSeconds(wait);
  co_await engine::NextFrame();
  std::function<bool()> busy = [this] { return deckView && deckView->isBusy; };
  co_await engine::WaitWhile(busy);
}

engine::Routine DobonScene::DoEndGame(std::shared_ptr<match::GameResult> result) {
  // With nothing in the field history there is no play to look back on, so the reveal and its
  // pauses are skipped.
  if (!game_->fieldHistoryList.empty()) {
    co_await WaitTableIdle(kEndRevealLimitSec);
    co_await engine::WaitForSeconds(kEndFirstWaitSec);
    for (Player& seat : game_->players) {
      // The local player's hand is already in view, and an empty one has nothing to open.
      if (IsLocal(seat.index) || seat.deck.empty()) continue;
      seat.SortDeck();
      if (deckView) deckView->OpenHand(seat.index, seat.deck.span());
    }
    const Player* me = game_->MyPlayer();
    const bool won =
        me && (me->state == Player::STATE::AGARI || me->state == Player::STATE::DOBON ||
               me->state == Player::STATE::DOBON_RETURN);
    if (!won && navigationView) navigationView->SetGuide(76, 0, false);
    co_await WaitTableIdle(kEndRevealLimitSec);
    co_await engine::WaitForSeconds(kEndSecondWaitSec);
  }
  // A result in hand goes straight to the screens. Without one the match is reported first, and
  // the record in the answer leads back to ShowResult1().
  if (result)
    ShowResult1(std::move(result));
  else
    OnEndGame();
}

void DobonScene::ClearPresentations() {
  if (FxView* cutins = Cutins()) cutins->Clear();
  if (MemberInfoView* panels = Panels()) panels->ClearFx();
}

namespace {

// A seat's state after the match, by the finish flag of the result record.
std::optional<Player::STATE> StateOfFinishFlag(int32_t flag) {
  // Flags 1 to 4 mirror ResultIconType() below, so the two must be changed together. An unknown
  // flag gives no state.
  switch (flag) {
    case 0:
      return Player::STATE::END;
    case 1:
      return Player::STATE::AGARI;
    case 2:
      return Player::STATE::DOBON;
    case 3:
      return Player::STATE::DOBON_RETURN;
    case 4:
      return Player::STATE::BURST;
    default:
      return std::nullopt;
  }
}

}  // namespace

void DobonScene::ApplyResult(const match::GameResult& record) {
  const auto bySeat = record.BySeat();
  // A record that can't be laid out by seat changes nothing, so scores and states are never half
  // replaced.
  if (!bySeat || !game_) return;
  for (Player& seat : game_->players) {
    const auto& entry = (*bySeat)[static_cast<std::size_t>(seat.index)];
    seat.score = entry.score;
    // The score is taken over in any case, while an unknown flag leaves the seat's state as it
    // was.
    if (auto state = StateOfFinishFlag(entry.gameIconFlg)) seat.state = *state;
  }
}

template <class Screen>
void DobonScene::OpenResultScreen(const char* templateName,
                                  std::shared_ptr<match::GameResult> record,
                                  void (DobonScene::*next)(std::shared_ptr<match::GameResult>)) {
  Screen* screen = popup_node
                       ? engine::TemplateRegistry::Instantiate<Screen>(templateName, popup_node)
                       : nullptr;
  if (!screen) {
    Exit();
    return;
  }
  // The callback runs when the player closes the screen, by which time the scene or the screen may
  // be gone. Both are held weakly, while the record is shared so that the next screen can use it.
  engine::WeakRef<DobonScene> self(this);
  engine::WeakRef<Screen> shown(screen);
  screen->Show(record, [self, shown, record, next] {
    DobonScene* scene = self.Get();
    if (!scene) return;
    if (next == nullptr) {
      scene->Exit();
      return;
    }
    // The finished screen is destroyed before the next one is opened under the same node.
    if (Screen* live = shown.Get()) live->Owner().GetEngine().Destroy(&live->Owner());
    (scene->*next)(record);
  });
}

void DobonScene::ShowResult1(std::shared_ptr<match::GameResult> result) {
  ClearPresentations();
  if (deckView) deckView->Clear();
  // Scores and states are brought up to date before the first screen opens.
  if (result) ApplyResult(*result);
  OpenResultScreen<Result1>(Result1::kTemplate, std::move(result), &DobonScene::ShowResult2);
}

void DobonScene::ShowResult2(std::shared_ptr<match::GameResult> result) {
  // The grand-prix screen follows only for a match that counted for a grand prix; otherwise
  // the second screen stays until the match is left.
  const bool grandPrix = result && result->GrandPrixEvent() != nullptr;
  // The grand-prix test has to come before this call, which moves the result away.
  OpenResultScreen<Result2>(Result2::kTemplate, std::move(result),
                            grandPrix ? &DobonScene::ShowResultGp : nullptr);
}

void DobonScene::ShowResultGp(std::shared_ptr<match::GameResult> result) {
  OpenResultScreen<Result_gp>(Result_gp::kTemplate, std::move(result), nullptr);
}

namespace {

// Counts resends, not posts: the first try plus four resends makes five posts at most.
constexpr int kMaxEndGameResends = 4;
constexpr double kEndGameIndicatorDelaySec = 1.0;

// How a seat finished, as the end-of-game report gives it.
int32_t ResultIconType(Player::STATE state) {
  // States without a number of their own, DOBON_RETURNED among them, are reported as 0.
  switch (state) {
    case Player::STATE::AGARI:
      return 1;
    case Player::STATE::DOBON:
      return 2;
    case Player::STATE::DOBON_RETURN:
      return 3;
    case Player::STATE::BURST:
      return 4;
    default:
      return 0;
  }
}

void HideIndicator() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
}

}  // namespace

void DobonScene::OnEndGame() {
  phase = 4;
  ClearPresentations();
  if (deckView) deckView->Clear();
  // No start answer gave the match an id: there is nothing to report, and the match leaves.
  if (app::GameData::Instance().gameTransactionId == 0 || !game_) {
    Exit();
    return;
  }
  auto report = std::make_shared<api::endSingleGame::EndSingleGameParam>();
  // Seats are added in the order of the player list, which is the only thing that tells them apart
  // in these calls.
  for (const Player& seat : game_->players)
    report->AddSeatRanking(seat.score, ResultIconType(seat.state));
  // The card counters are the local player's alone; without a local player they keep their initial
  // values.
  if (const Player* me = game_->MyPlayer()) {
    report->skipCnt = me->skipCnt;
    report->reverseCnt = me->reverseCnt;
    report->eightCnt = me->eightCnt;
    report->draw2Cnt = me->draw2Cnt;
    report->draw3Cnt = me->draw3Cnt;
  }
  SendEndSingleGame(0, std::move(report));
}

void DobonScene::SendEndSingleGame(
    int retryCount, std::shared_ptr<const api::endSingleGame::EndSingleGameParam> param) {
  if (ui::Indicator* indicator = ui::Indicator::Instance())
    indicator->Show(kEndGameIndicatorDelaySec);
  api::Client* client = api::Client::Instance();
  // The answer may come after the scene has gone; it is then dropped. The callback also shares the
  // parameters, which keeps them alive for a resend.
  engine::WeakRef<DobonScene> self(this);
  const bool queued =
      client && client->EndSingleGame(
                    app::GameData::Instance().gameTransactionId, retryCount > 0, param.get(),
                    [self, retryCount, param](api::RESULTTYPE result,
                                              const std::shared_ptr<api::Protocol>& protocol) {
                      if (DobonScene* scene = self.Get())
                        scene->OnEndSingleGame(retryCount, param, result, protocol);
                    });
  if (!queued) {
    // Nothing will answer (the player is not logged in): the report is lost, and so is the id.
    HideIndicator();
    app::GameData::Instance().gameTransactionId = 0;
    ShowEndReportError(api::RESULTTYPE::API_FIALED, nullptr);
  }
}

void DobonScene::OnEndSingleGame(
    int retryCount, std::shared_ptr<const api::endSingleGame::EndSingleGameParam> param,
    api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
  HideIndicator();
  // Only a time-out is tried again. After a time-out with retryCount 3, the report goes out once
  // more as 4; if that times out too, 5 exceeds the limit and the error dialog follows. The
  // transaction id is kept, as the resend needs it.
  if (result == api::RESULTTYPE::WWW_TIMEOUT && retryCount + 1 <= kMaxEndGameResends) {
    SendEndSingleGame(retryCount + 1, std::move(param));
    return;
  }
  if (result == api::RESULTTYPE::SUCCESS && protocol) {
    // The report has been accepted. With the id at 0, OnEndGame() would leave the match instead of
    // reporting it again.
    app::GameData::Instance().gameTransactionId = 0;
    // An answer without a readable record leaves the match without result screens.
    if (auto record = match::ReadGameResult(protocol->joResult))
      ShowResult1(std::move(record));
    else
      Exit();
    return;
  }
  ShowEndReportError(result, protocol);
}

void DobonScene::ShowEndReportError(api::RESULTTYPE result,
                                    const std::shared_ptr<api::Protocol>& protocol) {
  ui::MenuPopup* popup = ui::MenuPopup::Instance();
  if (!popup) {
    Exit();
    return;
  }
  // The dialog's OK may lead to the title or home: that way stands, and the scene leaves for
  // the menu only when the dialog keeps the player where they are.
  engine::WeakRef<DobonScene> self(this);
  // Shared because the callback is handed over before the dialog exists, and the destination is
  // filled in afterwards. Until then it reads as staying put, which makes the callback leave for
  // the menu.
  auto next = std::make_shared<int>(ui::DialogNetError::next_nomove);
  ui::DialogNetError* dialog = popup->ShowAPIErrorDialog(
      result, protocol,
      [self, next](int) {
        DobonScene* scene = self.Get();
        if (!scene) return;
        if (*next == ui::DialogNetError::next_title || *next == ui::DialogNetError::next_home) {
          // The dialog itself leads to the title or home, so the match is only ended here; Exit()
          // would ask for the menu as well.
          if (scene->game_) scene->game_->EndGame();
          return;
        }
        scene->Exit();
      },
      false);
  if (dialog) {
    *next = dialog->nextScene;
    return;
  }
  // The maintenance notice stood in: its close leads to the title, so the match ends here.
  if (game_) game_->EndGame();
  // An empty stack means no notice is open whose closing could lead the player out, so the scene
  // has to leave by itself.
  if (popup->Stack().empty()) Exit();  // nothing could be shown
}

}  // namespace dobon::match_scene
