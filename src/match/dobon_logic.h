#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "match/dobon_const.h"
#include "match/fixed_list.h"

namespace dobon::match {

class Game;
class RandomSource;

// What the legality filter looks at: the card on the field, the suit and number in force and
// whether a draw-2 or draw-3 is pending. The client's mirror and the single-play server both
// describe their field this way.
struct FieldView {
  int32_t lastCardId = 0;
  int32_t currentSuit = 0;
  int32_t currentNumber = 0;
  bool restrictDraw2 = false;
  bool restrictDraw3 = false;
};

class DobonLogic {
 public:
  // Whether the card may be played now on the field of Game::Instance().
  static bool CheckValidCard(int32_t cardId);
  static bool CheckValidCard(const Game& game, int32_t cardId);
  // A card is playable when it is a card, answers a pending draw-2 or draw-3 with the same
  // number, and is an eight, opens the field, or follows the number or the suit in force.
  // Written without branches and kept in the header: the computer seats ask it for every card
  // of every hand, and the answers follow no pattern a processor could guess.
  static bool CheckValidCard(const FieldView& field, int32_t cardId) {
    const int32_t number = DobonConst::GetCardNum(cardId);
    const bool answers = (!field.restrictDraw2 | (number == DobonConst::NUMBER_2)) &
                         (!field.restrictDraw3 | (number == DobonConst::NUMBER_3));
    const bool follows =
        (number == DobonConst::NUMBER_8) | (field.lastCardId == DobonConst::NULL_CARD) |
        (number == field.currentNumber) | (DobonConst::GetCardSuite(cardId) == field.currentSuit);
    return (cardId != DobonConst::NULL_CARD) & answers & follows;
  }
  // The cards CheckValidCard allows on the field, as a set.
  static constexpr CardSet PlayableCards(const FieldView& field) {
    const CardSet follows =
        field.lastCardId == DobonConst::NULL_CARD
            ? ~CardSet{0}
            : DobonConst::NumberCards(DobonConst::NUMBER_8) |
                  DobonConst::NumberCards(field.currentNumber) |
                  DobonConst::SuitCards(field.currentSuit);
    CardSet answers = ~CardSet{0};
    if (field.restrictDraw2) answers &= DobonConst::NumberCards(DobonConst::NUMBER_2);
    if (field.restrictDraw3) answers &= DobonConst::NumberCards(DobonConst::NUMBER_3);
    return follows & answers;
  }
  static FieldView FieldOf(const Game& game);

  // Ascending by id, so by suit, then number.
  static void SortCards(std::span<int32_t> cards);
  static void SortCards(std::vector<int32_t>& cards) { SortCards(std::span<int32_t>(cards)); }
  static void SortCards(CardList& cards) {
    SortCards(std::span<int32_t>(cards.data(), cards.size()));
  }
  // The same order, when the first `sorted` cards are in order already (a hand after a draw):
  // only the cards after them are moved into place.
  static void SortTail(std::span<int32_t> cards, std::size_t sorted);
  static void SortTail(CardList& cards, std::size_t sorted);

  // Whether four hands and a stack form a fresh deal: five cards per hand, every card a valid
  // id, and together exactly the 52 cards.
  static bool IsFullDeal(const std::array<CardList, 4>& hands, std::span<const int32_t> stack);

  // Each position swapped with a uniformly chosen position of the whole list.
  static void Shuffle(std::span<int32_t> cards, RandomSource& random);
};

}  // namespace dobon::match
