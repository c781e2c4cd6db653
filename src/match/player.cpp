#include "match/player.h"

#include <algorithm>
#include <array>
#include <bit>

#include "match/dobon_const.h"
#include "match/dobon_logic.h"
#include "match/game.h"
#include "match/random_source.h"

namespace dobon::match {

void Player::Init() {
  state = STATE::INPLAY;
  score = 0;
  skipCnt = reverseCnt = eightCnt = draw2Cnt = draw3Cnt = 0;
  deck.clear();
}

void Player::SortDeck() {
  DobonLogic::SortCards(deck);
}

void Player::TakeCard(std::span<const int32_t> cards) {
  // The hand may have been shuffled for show; then it is sorted whole.
  const std::size_t sorted =
      std::is_sorted(deck.begin(), deck.end()) ? deck.size() : std::size_t{0};
  for (int32_t card : cards) {
    if (!deck.push_back(card)) break;
  }
  DobonLogic::SortTail(deck, sorted);
}

bool Player::DropCard(int32_t cardId) {
  // Removing from a sorted list keeps it sorted.
  return deck.erase_first(cardId);
}

void Player::ShuffleDeck(RandomSource& random) {
  DobonLogic::Shuffle(std::span<int32_t>(deck.data(), deck.size()), random);
}

namespace {

using Selectable = std::array<int32_t, CardList::capacity()>;

// The playable cards of the hand, in hand order, at the front of `kept`; gives their count.
// Every card is written and only the playable ones are counted in: no branch to mispredict.
std::size_t KeepSelectable(const CardList& hand, const FieldView& field, Selectable& kept) {
  const CardSet playable = DobonLogic::PlayableCards(field);
  std::size_t n = 0;
  for (int32_t card : hand) {
    kept[n] = card;
    const CardSet bit = DobonConst::CardBit(card);
    // An id that is no card has no bit; the rule itself answers for it.
    n += (bit != 0 ? (playable & bit) != 0 : DobonLogic::CheckValidCard(field, card)) ? 1 : 0;
  }
  return n;
}

}  // namespace

CardList Player::SelectableCards(const CardList& hand, const FieldView& field) {
  Selectable kept;
  return CardList(std::span<const int32_t>(kept.data(), KeepSelectable(hand, field, kept)));
}

int32_t Player::PickCard(const CardList& hand, const FieldView& field, RandomSource& random) {
  // A sorted hand of cards lists them in the order of their bits: the choice is made on the set.
  CardSet cards = 0;
  bool ordered = true;
  int32_t previous = DobonConst::NULL_CARD;
  for (int32_t card : hand) {
    const CardSet bit = DobonConst::CardBit(card);
    ordered &= (bit != 0) & (card > previous);
    cards |= bit;
    previous = card;
  }
  if (ordered) return PickCard(cards, field, random);
  Selectable kept;
  const std::size_t n = KeepSelectable(hand, field, kept);
  if (n == 0) return DobonConst::NULL_CARD;
  return kept[random.Below(static_cast<uint32_t>(n))];
}

int32_t Player::PickCard(CardSet hand, const FieldView& field, RandomSource& random) {
  CardSet playable = hand & DobonLogic::PlayableCards(field);
  const auto n = static_cast<uint32_t>(CardCount(playable));
  if (n == 0) return DobonConst::NULL_CARD;
  for (uint32_t k = random.Below(n); k > 0; --k) playable &= playable - 1;
  return DobonConst::SlotCard(std::countr_zero(playable));
}

int32_t Player::ChooseSuit(const CardList& hand, RandomSource& random) {
  int32_t counts[5] = {0, 0, 0, 0, 0};
  for (int32_t card : hand) {
    if (card == DobonConst::NULL_CARD) continue;
    const int32_t suit = DobonConst::GetCardSuite(card);
    if (DobonConst::IsSuit(suit)) ++counts[suit];
  }
  int32_t choice = random.Range(DobonConst::SUIT_SPADE, DobonConst::SUIT_DIA);
  int32_t best = 0;
  for (int32_t suit = DobonConst::SUIT_SPADE; suit <= DobonConst::SUIT_DIA; ++suit) {
    if (counts[suit] > best) {
      best = counts[suit];
      choice = suit;
    }
  }
  return choice;
}

CardList Player::FindSelectableCards(const Game& game) const {
  return SelectableCards(deck, DobonLogic::FieldOf(game));
}

int32_t Player::Think(const Game& game, RandomSource& random) const {
  return PickCard(deck, DobonLogic::FieldOf(game), random);
}

int32_t Player::ThinkSelectSuite(RandomSource& random) const {
  return ChooseSuit(deck, random);
}

Player::USERTYPE Player::UserTypeOf(int32_t userType) {
  if (userType >= 1 && userType <= 999) return USERTYPE::HONNIN;
  if (userType >= 100000001) return USERTYPE::GEININ;
  return USERTYPE::NORMAL;
}

}  // namespace dobon::match
