#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "match/dobon_logic.h"
#include "match/fixed_list.h"

namespace dobon::match {

class Game;
class RandomSource;

// One seat of the client's copy of the match.
class Player {
 public:
  enum class STATE : int32_t {
    INPLAY = 0,
    END = 1,
    AGARI = 2,  // emptied the hand
    BURST = 3,
    DOBON = 4,           // declared dobon
    DOBONED = 5,         // played the card that was doboned
    DOBON_RETURN = 6,    // turned a dobon back
    DOBON_RETURNED = 7,  // declared a dobon that was turned back
  };
  enum class USERTYPE : int32_t { NORMAL = 0, HONNIN = 1, GEININ = 2 };

  explicit Player(int32_t seat = 0) : index(seat) {}

  int32_t index = 0;
  std::string playerName;
  std::string userId;
  int32_t userType = 0;
  int32_t iconId = 0;
  int32_t iconLv = 0;
  int32_t syogoId = 0;
  int32_t syogoCnt = 0;
  int32_t oshiCardId = 0;
  float issuiRyoku = 0;
  std::vector<int32_t> supportGoodsList;
  CardList deck;  // always sorted ascending
  bool isPassed = false;
  bool isTaked = false;
  bool forcePassAfterTake = false;
  STATE state = STATE::INPLAY;
  int32_t score = 0;
  int32_t skipCnt = 0;
  int32_t reverseCnt = 0;
  int32_t eightCnt = 0;
  int32_t draw2Cnt = 0;
  int32_t draw3Cnt = 0;

  // Zeroes the result and counters and empties the hand; the turn flags stay.
  void Init();
  void ClearDeck() { deck.clear(); }
  void SortDeck();
  // Appends then sorts. Cards beyond the deck's 52 are dropped.
  void TakeCard(std::span<const int32_t> cards);
  // Removes the first occurrence; false when the hand does not hold the card.
  bool DropCard(int32_t cardId);
  void ShuffleDeck(RandomSource& random);

  // The hand's cards, in hand order, that may be played on the field of `game`.
  CardList FindSelectableCards(const Game& game) const;
  // A playable card chosen uniformly at random, or 0 when none.
  int32_t Think(const Game& game, RandomSource& random) const;
  // The hand's most frequent suit (lowest suit on a tie), a random suit for an empty hand.
  int32_t ThinkSelectSuite(RandomSource& random) const;
  // The same choices on any hand and field, for callers that hold no seat (the single-play
  // server's own view).
  static CardList SelectableCards(const CardList& hand, const FieldView& field);
  static int32_t PickCard(const CardList& hand, const FieldView& field, RandomSource& random);
  // The same choice for a hand given as a set (its cards in ascending order).
  static int32_t PickCard(CardSet hand, const FieldView& field, RandomSource& random);
  static int32_t ChooseSuit(const CardList& hand, RandomSource& random);

  USERTYPE UserType() const { return UserTypeOf(userType); }
  static USERTYPE UserTypeOf(int32_t userType);
};

}  // namespace dobon::match
