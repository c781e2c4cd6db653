/*
 * Lets a match test deal known cards, name the notices it expects as short strings and check that
 * the client's Game agrees with LocalServer. MakeStart writes hands and stack in the text form of
 * a start answer, RecordingSink keeps what the controller reports, and MirrorEquals compares both
 * sides and names the first difference it meets. Join supplies the list text for Describe and for
 * the failure messages about hands.
 */
#pragma once
// Helpers shared by the match tests: readable notice text, start answers from hands, and the
// comparison of the controller's copy with the single-play server's state.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "match/controller_event.h"
#include "match/game.h"
#include "match/local_server.h"
#include "match/notices.h"
#include "match/single_game_start.h"

namespace dobon::match::test {

// The values 101 and 205 give "[101,205]"; an empty list gives "[]".
inline std::string Join(std::span<const int32_t> values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ",";
    out += std::to_string(values[i]);
  }
  return out + "]";
}

// Tries the known notice types one after the other. A type without a branch falls through to its
// bare message name, so the fields of a new notice stay out of the text until it gets a branch
// here. Tests compare this text, so changing its form changes what they expect.
inline std::string Describe(const Command& command) {
  std::ostringstream out;
  if (auto* n = dynamic_cast<const NoticeDealCard*>(&command)) {
    out << "DealCard(first=" << n->currentPlayerIndex << ",remain=" << n->remainStack << ")";
  } else if (auto* n = dynamic_cast<const NoticeTurnPlayer*>(&command)) {
    out << "TurnPlayer(" << n->who << ")";
  } else if (auto* n = dynamic_cast<const NoticeTakeCard*>(&command)) {
    out << "TakeCard(" << n->who << "," << Join(n->cardList.span()) << ")";
  } else if (auto* n = dynamic_cast<const NoticeDropCard*>(&command)) {
    out << "DropCard(" << n->who << "," << n->cardId << ",remain=" << n->remain
        << ",dobon=" << Join(n->canDobonPlayers.span()) << ")";
  } else if (auto* n = dynamic_cast<const NoticePassTurn*>(&command)) {
    out << "PassTurn(" << n->who << ")";
  } else if (auto* n = dynamic_cast<const NoticeDoSelectSuit*>(&command)) {
    out << "DoSelectSuit(" << n->who << ")";
  } else if (auto* n = dynamic_cast<const NoticeSelectWild*>(&command)) {
    out << "SelectWild(" << n->who << "," << n->suit << ")";
  } else if (auto* n = dynamic_cast<const NoticeBurst*>(&command)) {
    out << "Burst(" << n->who << ")";
  } else if (auto* n = dynamic_cast<const NoticeDobon*>(&command)) {
    out << "Dobon(" << Join(n->doDobonPlayerList.span()) << ","
        << Join(n->canDobonReturnPlayerList.span()) << ")";
  } else if (auto* n = dynamic_cast<const NoticeRanking*>(&command)) {
    // The brackets come from Join, so the text reads like Ranking[10,0,-5,-5].
    out << "Ranking" << Join(n->score);
  } else if (dynamic_cast<const NoticeGameResult*>(&command) != nullptr) {
    out << "GameResult";
  } else {
    out << command.MessageName();
  }
  return out.str();
}

// A start answer with the given hands (card list text per seat), the rest of the deck as the
// stack in id order unless given, seat `local` as the local player.
inline SingleGameStart MakeStart(const std::array<std::vector<int32_t>, 4>& hands, int32_t first,
                                 std::vector<int32_t> stack = {}, int32_t local = 0) {
  SingleGameStart start;
  start.startPlayerIndex = first;
  // Indexed by card id, which is suit * 100 + number. The highest, 4 * 100 + 13 = 413, fits in the
  // 500 entries.
  std::array<bool, 5 * 100> used{};
  for (int32_t i = 0; i < 4; ++i) {
    SingleGameStart::MemberInfo member;
    // The local seat is marked by player id 0 and the others get 100 plus their seat, so seat 2
    // becomes 102.
    member.playerId = i == local ? 0 : 100 + i;
    member.playerName = "seat" + std::to_string(i);
    for (int32_t card : hands[i]) {
      // The separator goes only between cards: 101 and 205 become "101|205", and an empty hand
      // stays an empty string.
      if (!member.deck.empty()) member.deck += "|";
      member.deck += std::to_string(card);
      // The range test guards the array index. An id outside it is still written to the hand, just
      // not marked as used.
      if (card > 0 && card < 500) used[card] = true;
    }
    start.memberInfoList.push_back(member);
  }
  // An empty list means "not given", so passing one explicitly also yields the default stack. With
  // no cards dealt that is all 52, from 101 up to 413. A given stack is taken as it stands,
  // without comparing it with the hands.
  if (stack.empty()) {
    for (int32_t suit = 1; suit <= 4; ++suit) {
      for (int32_t n = 1; n <= 13; ++n) {
        if (!used[suit * 100 + n]) stack.push_back(suit * 100 + n);
      }
    }
  }
  for (int32_t card : stack) {
    if (!start.yamaCardIds.empty()) start.yamaCardIds += "|";
    start.yamaCardIds += std::to_string(card);
  }
  return start;
}

// The two enums are separate types, so states are paired by name and not by numeric value. The
// switch has no default, which lets the compiler warn about a state that is not paired.
inline Player::STATE MirrorState(LocalServer::PlayerState::STATE state) {
  using S = LocalServer::PlayerState::STATE;
  switch (state) {
    case S::INPLAY:
      return Player::STATE::INPLAY;
    case S::AGARI:
      return Player::STATE::AGARI;
    case S::BURST:
      return Player::STATE::BURST;
    case S::DOBON:
      return Player::STATE::DOBON;
    case S::DOBONED:
      return Player::STATE::DOBONED;
    case S::DOBON_RETURN:
      return Player::STATE::DOBON_RETURN;
    case S::DOBON_RETURNED:
      return Player::STATE::DOBON_RETURNED;
  }
  return Player::STATE::END;
}

// The controller's copy after a call's notices have been applied must match the server.
inline ::testing::AssertionResult MirrorEquals(const Game& game, const LocalServer& server) {
  auto fail = [](const std::string& what) { return ::testing::AssertionFailure() << what; };
  for (int32_t i = 0; i < 4; ++i) {
    // Hands are compared at each call, even during a dobon window and after the end.
    if (!(game.players[i].deck == server.State(i).deck)) {
      return fail("hand of seat " + std::to_string(i) + ": " + Join(game.players[i].deck.span()) +
                  " vs " + Join(server.State(i).deck.span()));
    }
    // States settle when a dobon window closes: the mirror learns of declarations by notice.
    if (!server.isWaitingDobon() && !server.isWaitingDobonReturn() &&
        game.players[i].state != MirrorState(server.State(i).state)) {
      return fail("state of seat " + std::to_string(i));
    }
    // Scores are compared only once the server has ended the game.
    if (server.isEnded() && game.players[i].score != server.State(i).score) {
      return fail("score of seat " + std::to_string(i));
    }
  }
  // After the end only hands, states and scores count; the stack, field and turn values below are
  // not compared any more.
  if (server.isEnded()) return ::testing::AssertionSuccess();
  const FieldView field = server.Field();
  if (game.remainStackCount != server.StackCount()) {
    return fail("stack " + std::to_string(game.remainStackCount) + " vs " +
                std::to_string(server.StackCount()));
  }
  if (game.currentPlayerIndex != server.currentPlayer()) return fail("current seat");
  if (game.lastCardId != field.lastCardId) return fail("field card");
  // With no card on the field (id 0) suit and number are left out. The line above has already
  // shown both sides to have the same last card, so testing the server's value is enough.
  if (game.CurrentSuit != field.currentSuit && field.lastCardId != 0) return fail("suit");
  if (game.CurrentNumber != field.currentNumber && field.lastCardId != 0) return fail("number");
  if (game.takeCardCount != server.takeCardCount()) return fail("take count");
  if (game.isReverse != server.isReverse()) return fail("direction");
  if (game.isRestrictDraw2 != field.restrictDraw2 || game.isRestrictDraw3 != field.restrictDraw3) {
    return fail("draw restriction");
  }
  const CardList& pile = server.DiscardPile();
  // Equal sizes must be established first, because the loop uses the pile's indexes on the
  // history.
  if (game.fieldHistoryList.size() != pile.size()) return fail("field history size");
  for (std::size_t i = 0; i < pile.size(); ++i) {
    if (game.fieldHistoryList[i].dropCardId != pile[i]) return fail("field history");
  }
  // While the pile is empty nobody has dropped a card, so the last seat is not compared.
  if (!pile.empty() && game.lastPlayerIndex != server.lastPlayer()) return fail("last seat");
  return ::testing::AssertionSuccess();
}

// Records the controller's events.
class RecordingSink : public ControllerEventSink {
 public:
  void EnqueueEvent(std::unique_ptr<ControllerEvent> event) override {
    events.push_back(std::move(event));
  }
  // Owns the events in the order they were enqueued. They stay until the test removes them or the
  // sink is destroyed.
  std::vector<std::unique_ptr<ControllerEvent>> events;
};

}  // namespace dobon::match::test
