#include "match/dobon_logic.h"

#include <algorithm>
#include <utility>

#include "match/dobon_const.h"
#include "match/game.h"
#include "match/random_source.h"

namespace dobon::match {

bool DobonLogic::CheckValidCard(int32_t cardId) {
  return CheckValidCard(Game::Instance(), cardId);
}

bool DobonLogic::CheckValidCard(const Game& game, int32_t cardId) {
  return CheckValidCard(FieldOf(game), cardId);
}

FieldView DobonLogic::FieldOf(const Game& game) {
  return FieldView{game.lastCardId, game.CurrentSuit, game.CurrentNumber, game.isRestrictDraw2,
                   game.isRestrictDraw3};
}

bool DobonLogic::IsFullDeal(const std::array<CardList, 4>& hands, std::span<const int32_t> stack) {
  std::array<bool, DobonConst::ALLCARD_NUM> seen{};
  std::size_t total = 0;
  auto take = [&](std::span<const int32_t> cards) {
    for (int32_t card : cards) {
      if (!DobonConst::IsCardId(card)) return false;
      bool& slot = seen[DobonConst::CardSlot(card)];
      if (slot) return false;
      slot = true;
      ++total;
    }
    return true;
  };
  for (const CardList& hand : hands) {
    if (hand.size() != static_cast<std::size_t>(DobonConst::DEAL_CARD_COUNT)) return false;
    if (!take(hand.span())) return false;
  }
  return take(stack) && total == static_cast<std::size_t>(DobonConst::ALLCARD_NUM);
}

void DobonLogic::SortCards(std::span<int32_t> cards) {
  SortTail(cards, 1);
}

void DobonLogic::SortTail(CardList& cards, std::size_t sorted) {
  SortTail(std::span<int32_t>(cards.data(), cards.size()), sorted);
}

void DobonLogic::SortTail(std::span<int32_t> cards, std::size_t sorted) {
  if (sorted <= 1) {
    // Insertion sort: hands are short and almost sorted after a take.
    for (std::size_t i = 1; i < cards.size(); ++i) {
      const int32_t v = cards[i];
      std::size_t j = i;
      for (; j > 0 && cards[j - 1] > v; --j) cards[j] = cards[j - 1];
      cards[j] = v;
    }
    return;
  }
  // Each new card goes where the count of larger cards before it says: the count and the shift
  // have no branch to mispredict, which a search for the place would have at a random position.
  for (std::size_t i = sorted; i < cards.size(); ++i) {
    const int32_t v = cards[i];
    std::size_t larger = 0;
    for (std::size_t k = 0; k < i; ++k) larger += cards[k] > v ? 1 : 0;
    const std::size_t at = i - larger;
    for (std::size_t k = i; k > 0; --k) cards[k] = k > at ? cards[k - 1] : cards[k];
    cards[at] = v;
  }
}

void DobonLogic::Shuffle(std::span<int32_t> cards, RandomSource& random) {
  const auto n = static_cast<uint32_t>(cards.size());
  for (uint32_t i = 0; i < n; ++i) std::swap(cards[i], cards[random.Below(n)]);
}

}  // namespace dobon::match
