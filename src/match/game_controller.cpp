/*
 * Applies each notice to the bound Game and tells the scene about it through Enqueue. TakeCard and
 * DropCard settle whether the cards fit the match before anything else is written, so a notice
 * refused through Contradicted leaves hands, field and counters as they were. Init has to come
 * first, because the steps that touch the match dereference game_ unchecked. Ochimodori executes a
 * stored list through these same steps, with inOchimodori_ muting the events and contradicted_
 * telling it when to stop.
 */
#include "match/game_controller.h"

#include <algorithm>
#include <functional>

#include "match/dobon_const.h"
#include "match/game.h"
#include "match/notices.h"

namespace dobon::match {

template <typename E, typename... Args>
void GameController::Enqueue(Args&&... args) {
  // A silent replay builds no events at all: the scene would drop them anyway.
  if (scene_ == nullptr || inOchimodori_) return;
  // The event starts on the stack so the scene can take it at once; it moves to the heap and the
  // queue only when TakeEvent declines it.
  E event(std::forward<Args>(args)...);
  if (scene_->TakeEvent(event)) return;
  scene_->EnqueueEvent(std::make_unique<E>(std::move(event)));
}

// A null scene is allowed: the match state is still updated and Enqueue drops the events.
void GameController::Init(ControllerEventSink* scene, Game* game) {
  scene_ = scene;
  game_ = game != nullptr ? game : &Game::Instance();
  inOchimodori_ = false;
  contradicted_ = false;
}

void GameController::Contradicted() {
  // Ochimodori reads this flag once Execute returns, and clears it before a replay, so a value
  // left by a live notice does no harm there.
  contradicted_ = true;
  // A copy: the hook may end the match, which clears what it was filled from.
  if (std::function<void()> hook = game_->brokenNoticeHook) hook();
}

bool GameController::IsHeld(int32_t cardId, bool countField) const {
  // Compares raw ids, so it also works for an id that has no bit in a CardSet.
  for (const Player& seat : game_->players) {
    if (std::find(seat.deck.begin(), seat.deck.end(), cardId) != seat.deck.end()) return true;
  }
  if (!countField) return false;
  return std::any_of(game_->fieldHistoryList.begin(), game_->fieldHistoryList.end(),
                     [cardId](const Game::FieldHistory& h) { return h.dropCardId == cardId; });
}

void GameController::DealCard(const NoticeDealCard& notice) {
  Game& g = *game_;
  g.DealCard(notice.deck);
  // Until the first DropCard, the starting seat also counts as the last player.
  g.lastPlayerIndex = notice.currentPlayerIndex;
  g.currentPlayerIndex = notice.currentPlayerIndex;
  g.lastCardId = 0;
  g.takeCardCount = 1;
  g.remainStackCount = notice.remainStack;
  g.fieldHistoryList.clear();
  Enqueue<EvtDealCard>();
  Enqueue<EvtStartGame>(notice.currentPlayerIndex);
}

void GameController::TurnPlayer(int32_t who) {
  Game& g = *game_;
  g.currentPlayerIndex = who;
  // The base time belongs to the local seat, so another seat's turn leaves it alone.
  if (g.HasMyPlayer() && who == g.myPlayerIndex) g.timeBase = Game::DEFAULT_TIME_BASE;
  Player* seat = g.GetPlayer(who);
  if (seat == nullptr) return;
  seat->isPassed = false;
  seat->isTaked = false;
  seat->forcePassAfterTake = false;
  Enqueue<EvtTurnPlayer>(who);
}

void GameController::TakeCard(int32_t who, std::span<const int32_t> cards) {
  Game& g = *game_;
  Player* seat = g.GetPlayer(who);
  if (seat == nullptr || cards.empty()) return;
  const auto taken = static_cast<int32_t>(cards.size());
  // Drawn cards come from the stack: no hand holds them, nor the field unless it is restacked
  // for this draw, and even then the top card stays.
  const bool restacks = g.remainStackCount < taken && !g.fieldHistoryList.empty();
  // One pass over the hands and the field answers the whole draw.
  CardSet held = 0;
  for (const Player& hand : g.players) {
    for (int32_t card : hand.deck) held |= DobonConst::CardBit(card);
  }
  if (!restacks) {
    for (const Game::FieldHistory& h : g.fieldHistoryList) held |= DobonConst::CardBit(h.dropCardId);
  }
  CardSet drawn = 0;
  for (int32_t card : cards) {
    const CardSet bit = DobonConst::CardBit(card);
    // An id that is no card has no bit: it is searched for the slow way.
    const bool repeated =
        bit != 0 ? (drawn & bit) != 0 : std::count(cards.begin(), cards.end(), card) > 1;
    // Tested apart from the held set, which leaves the field out when restacking. With 109 then
    // 209 on the field and an empty stack, 109 may be drawn but 209 may not.
    const bool onTop = !g.fieldHistoryList.empty() && g.fieldHistoryList.back().dropCardId == card;
    const bool isHeld = bit != 0 ? (held & bit) != 0 : IsHeld(card, !restacks);
    if (repeated || onTop || isHeld) {
      Contradicted();
      return;
    }
    drawn |= bit;
  }
  // The whole draw is accepted from here on; the checks above wrote nothing to the match.
  seat->isTaked = true;
  seat->TakeCard(cards);
  // The authority restacked: the discard pile under the top card went back into the stack,
  // on top of whatever was left in it.
  if (g.remainStackCount < taken && !g.fieldHistoryList.empty()) {
    // With 2 cards left, 7 on the field and 4 drawn, the stack becomes 2 + 6 = 8, the field keeps
    // 1, and 4 remain after the draw.
    g.remainStackCount += static_cast<int32_t>(g.fieldHistoryList.size()) - 1;
    const Game::FieldHistory top = g.fieldHistoryList.back();
    g.fieldHistoryList.clear();
    g.fieldHistoryList.push_back(top);
  }
  g.remainStackCount = std::max(0, g.remainStackCount - taken);
  Enqueue<EvtTakeCard>(who, CardList(cards));
  // The draw settles the pending penalty, so the next two or three starts a new count instead of
  // adding to this one.
  g.isRestrictDraw2 = false;
  g.isRestrictDraw3 = false;
  g.takeCardCount = 1;
}

void GameController::DropCard(int32_t who, int32_t cardId, const SeatList& canDobonPlayers) {
  Game& g = *game_;
  Player* seat = g.GetPlayer(who);
  if (seat == nullptr) return;
  // Removing the card is also the check that the hand had it, so this must precede every other
  // change.
  if (!seat->DropCard(cardId)) {
    Contradicted();
    return;
  }
  g.lastPlayerIndex = who;
  // Set without waiting for another notice; a later Dobon against this play overwrites it with
  // DOBONED.
  if (seat->deck.empty()) seat->state = Player::STATE::AGARI;
  Enqueue<EvtDropCard>(who, cardId, canDobonPlayers);

  const int32_t number = DobonConst::GetCardNum(cardId);
  g.lastCardId = cardId;
  // For a wild card this is provisional: SelectWild replaces the suit later, while CurrentNumber
  // stays.
  g.CurrentSuit = DobonConst::GetCardSuite(cardId);
  g.CurrentNumber = number;
  if (g.fieldHistoryList.full()) {
    // Cannot happen with one deck; keep the top card in step anyway.
    g.fieldHistoryList.erase_first(g.fieldHistoryList.front());
  }
  g.fieldHistoryList.push_back({who, cardId});

  // Saved before the flags are overwritten, because the switch must know whether this card answers
  // a pending one of the same number. Two threes in a row give 3, then 6; a two on a pending three
  // starts at 2.
  const bool wasDraw2 = g.isRestrictDraw2;
  const bool wasDraw3 = g.isRestrictDraw3;
  g.isRestrictDraw2 = number == DobonConst::NUMBER_2;
  g.isRestrictDraw3 = number == DobonConst::NUMBER_3;
  switch (number) {
    case DobonConst::NUMBER_2:
      ++seat->draw2Cnt;
      g.takeCardCount = wasDraw2 ? g.takeCardCount + 2 : 2;
      break;
    case DobonConst::NUMBER_3:
      ++seat->draw3Cnt;
      g.takeCardCount = wasDraw3 ? g.takeCardCount + 3 : 3;
      break;
    case DobonConst::NUMBER_8:
      ++seat->eightCnt;
      break;
    case DobonConst::NUMBER_J:
      ++seat->skipCnt;
      break;
    case DobonConst::NUMBER_Q:
      g.isReverse = !g.isReverse;
      ++seat->reverseCnt;
      break;
    default:
      break;
  }
}

void GameController::DoSelectSuit(int32_t who) {
  Enqueue<EvtSelectSuit>(who);
}

void GameController::SelectWild(int32_t suit) {
  game_->CurrentSuit = suit;
  Enqueue<EvtSelectWild>(suit);
}

void GameController::Pass(int32_t who) {
  Player* seat = game_->GetPlayer(who);
  if (seat == nullptr) return;
  seat->isPassed = true;
  Enqueue<EvtPass>(who);
}

void GameController::Dobon(const SeatList& declarers, const SeatList& returnCandidates) {
  Game& g = *game_;
  if (declarers.empty()) return;
  // The first call with declarers is the dobon itself; isDoboned makes the next one its return.
  if (!g.isDoboned) {
    if (Player* played = g.GetPlayer(g.lastPlayerIndex)) played->state = Player::STATE::DOBONED;
    EvtDobon event;
    for (int32_t who : declarers) {
      Player* seat = g.GetPlayer(who);
      if (seat == nullptr) continue;
      seat->state = Player::STATE::DOBON;
      event.players.push_back({who, seat->deck});
    }
    // The event carries one candidate, the first in the list, or -1 for none.
    event.canDobonRetPlayer = returnCandidates.empty() ? -1 : returnCandidates.front();
    Enqueue<EvtDobon>(std::move(event));
    g.isDoboned = true;
    return;
  }
  const int32_t returner = declarers.front();
  if (Player* seat = g.GetPlayer(returner)) seat->state = Player::STATE::DOBON_RETURN;
  for (Player& seat : g.players) {
    if (seat.index != returner && seat.state == Player::STATE::DOBON) {
      seat.state = Player::STATE::DOBON_RETURNED;
    }
  }
  Enqueue<EvtDobonReturn>(returner);
}

void GameController::Burst(int32_t who, const CardList* hand) {
  if (Player* seat = game_->GetPlayer(who)) {
    seat->state = Player::STATE::BURST;
    if (hand != nullptr) {
      seat->deck = *hand;
      seat->SortDeck();
    }
  }
  // Queued even when the seat does not exist, unlike the events of Pass and TurnPlayer.
  Enqueue<EvtBurst>(who);
}

void GameController::UpdateRanking(const NoticeRanking& notice) {
  for (int32_t i = 0; i < 4; ++i) game_->players[i].score = notice.score[i];
}

void GameController::EndGame(std::shared_ptr<GameResult> result) {
  Enqueue<EvtEndGame>(std::move(result));
}

bool GameController::Ochimodori(SuccessOchimodori* snapshot) {
  if (snapshot == nullptr || snapshot->commandList.empty()) return false;
  Game& g = *game_;
  auto& list = snapshot->commandList;
  // Only a list with a turn notice is replayed silently; one holding just deals still queues its
  // events. Null entries fail the cast and are passed over.
  inOchimodori_ = std::any_of(list.begin(), list.end(), [](const auto& notice) {
    return dynamic_cast<const NoticeTurnPlayer*>(notice.get()) != nullptr;
  });
  contradicted_ = false;
  // Stops before the last notice, which is handed over below instead of executed.
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    if (!list[i]) continue;
    list[i]->Execute(*this);
    // Notices already replayed stay applied, and lastCommandIndex keeps the last one that
    // succeeded.
    if (contradicted_) {
      inOchimodori_ = false;
      return false;
    }
    g.lastCommandIndex = list[i]->CommandIndex();
  }
  inOchimodori_ = false;
  // Goes ahead of notices already waiting. Moving it out uses up the snapshot, and since muting
  // has ended, its events will reach the scene when it runs.
  if (list.back()) g.noticeCommands.push_front(std::move(list.back()));
  list.pop_back();
  g.timeLong = snapshot->remainChoukoTime;
  return true;
}

}  // namespace dobon::match
