/*
 * Connects the server's notices to the GameController: Execute passes a notice's fields to the
 * matching controller method, and IsValid tests whether its seats, cards and suit are in range.
 * The two are independent, as Execute does not call IsValid, so a notice from outside has to be
 * tested before it is executed.
 */
#include "match/notices.h"

#include <algorithm>

#include "match/dobon_const.h"
#include "match/game_controller.h"
#include "match/game_result_reader.h"

namespace dobon::match {
namespace {

// An empty list passes, so a take notice without cards counts as valid.
bool AllCards(std::span<const int32_t> cards) {
  return std::all_of(cards.begin(), cards.end(), DobonConst::IsCardId);
}
bool AllSeats(const SeatList& seats) {
  return std::all_of(seats.begin(), seats.end(), DobonConst::IsSeat);
}

}  // namespace

void NoticeDealCard::Execute(GameController& controller) {
  controller.DealCard(*this);
}
bool NoticeDealCard::IsValid() const {
  // The lower bound also matters further down, where remainStack is converted to an unsigned type
  // and a negative count would become huge.
  if (!DobonConst::IsSeat(currentPlayerIndex) || remainStack < 0 ||
      remainStack > DobonConst::ALLCARD_NUM) {
    return false;
  }
  // One deck: the hands and the stack hold at most its 52 cards, each card once.
  std::array<bool, 5 * 100> seen{};
  std::size_t dealt = 0;
  for (const CardList& hand : deck) {
    for (int32_t card : hand) {
      // The id test must come first because the card is then used as an index. A card that turns
      // up twice, in one hand or in two, makes the notice invalid.
      if (!DobonConst::IsCardId(card) || seen[static_cast<std::size_t>(card)]) return false;
      seen[static_cast<std::size_t>(card)] = true;
      ++dealt;
    }
  }
  // Four hands of 5 with 32 left make 52 and pass; 33 left would fail. Fewer than 52 is accepted.
  return dealt + static_cast<std::size_t>(remainStack) <= DobonConst::ALLCARD_NUM;
}

void NoticeTurnPlayer::Execute(GameController& controller) {
  controller.TurnPlayer(who);
}
bool NoticeTurnPlayer::IsValid() const {
  return DobonConst::IsSeat(who);
}

void NoticeTakeCard::Execute(GameController& controller) {
  // The span views this notice's own list, so it must not be used after the notice is gone.
  controller.TakeCard(who, cardList.span());
}
bool NoticeTakeCard::IsValid() const {
  return DobonConst::IsSeat(who) && AllCards(cardList.span());
}

void NoticeDropCard::Execute(GameController& controller) {
  controller.DropCard(who, cardId, canDobonPlayers);
}
bool NoticeDropCard::IsValid() const {
  return DobonConst::IsSeat(who) && DobonConst::IsCardId(cardId) && remain >= 0 &&
         AllSeats(canDobonPlayers);
}

void NoticePassTurn::Execute(GameController& controller) {
  controller.Pass(who);
}
bool NoticePassTurn::IsValid() const {
  return DobonConst::IsSeat(who);
}

void NoticeDoSelectSuit::Execute(GameController& controller) {
  controller.DoSelectSuit(who);
}
bool NoticeDoSelectSuit::IsValid() const {
  return DobonConst::IsSeat(who);
}

void NoticeSelectWild::Execute(GameController& controller) {
  controller.SelectWild(suit);
}
bool NoticeSelectWild::IsValid() const {
  return DobonConst::IsSeat(who) && DobonConst::IsSuit(suit);
}

void NoticeBurst::Execute(GameController& controller) {
  // The hand, when carried, replaces the seat's; the parser of the connection never fills it.
  controller.Burst(who, deck ? &*deck : nullptr);
}
bool NoticeBurst::IsValid() const {
  // A notice without a hand is valid, and the test for it keeps the list from being read when
  // there is none.
  return DobonConst::IsSeat(who) && (!deck || AllCards(deck->span()));
}

void NoticeDobon::Execute(GameController& controller) {
  controller.Dobon(doDobonPlayerList, canDobonReturnPlayerList);
}
bool NoticeDobon::IsValid() const {
  return AllSeats(doDobonPlayerList) && AllSeats(canDobonReturnPlayerList);
}

void NoticeRanking::Execute(GameController& controller) {
  controller.UpdateRanking(*this);
}

void NoticeGameResult::Execute(GameController& controller) {
  // EndGame is called with or without a result; null stands for a notice that carried no JSON.
  controller.EndGame(resultJson ? ReadGameResult(*resultJson) : nullptr);
}

bool NoticeTalk::IsValid() const {
  return DobonConst::IsSeat(who);
}
bool NoticeShakeCyalume::IsValid() const {
  return DobonConst::IsSeat(who);
}

}  // namespace dobon::match
