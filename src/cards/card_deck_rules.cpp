/*
 * Edits and compares plain deck records: it copies the player's decks into a working copy, changes
 * slots of a deck in place, picks out the decks that changed and orders card lists. The editing
 * functions alter the deck they are handed, so a caller that wants the stored decks left alone
 * passes one from the copy. Serial 0 stands for an empty slot, and a missing list, a missing card
 * or a slot past the end reads the same way. Deck ids count from 1, positions from 0.
 */
#include "cards/card_deck_rules.h"

#include <algorithm>

#include "app/const_language.h"

namespace dobon::cards {

int RarityClass(std::int32_t rarityType) {
  // Integer division pairs the types: 1 and 2 give slot 0, 9 and 10 give slot 4. Type 11 gives 5
  // and is clamped to 4.
  return std::clamp((rarityType - 1) / 2, 0, kDeckSlotCnt - 1);
}

std::shared_ptr<LocalChangedCardDeck> BackUpCardDeck(const app::userIdolCardDeckList* decks,
                                                     std::int32_t deckId) {
  auto copy = std::make_shared<LocalChangedCardDeck>();
  copy->deckId = deckId;
  copy->decks = std::make_shared<app::userIdolCardDeckList>();
  // Without stored decks the copy still has a list, only an empty one, so DeckCount gives 0.
  if (decks == nullptr) return copy;
  for (const auto& deck : *decks) {
    auto each = std::make_shared<app::userIdolCardDeck>();
    // A null deck leaves a blank record in its place, because ChangedDecks pairs stored and
    // working decks by position.
    if (deck) each->Copy(*deck);
    copy->decks->Add(std::move(each));
  }
  return copy;
}

std::shared_ptr<app::userIdolCardDeck> DeckAt(const LocalChangedCardDeck* copy, int position) {
  if (copy == nullptr || !copy->decks) return nullptr;
  return copy->decks->At(position);
}

std::shared_ptr<app::userIdolCardDeck> SelectedDeck(const LocalChangedCardDeck* copy) {
  return copy ? DeckAt(copy, copy->deckId - 1) : nullptr;
}

int DeckCount(const LocalChangedCardDeck* copy) {
  return copy && copy->decks ? static_cast<int>(copy->decks->size()) : 0;
}

namespace {

std::int64_t SerialAt(const app::userIdolCardDeck& deck, std::size_t slot) {
  if (!deck.userIdolCardList || slot >= deck.userIdolCardList->size()) return 0;
  const auto& card = (*deck.userIdolCardList)[slot];
  return card ? card->cardSerialNo : 0;
}

std::size_t SlotCount(const app::userIdolCardDeck& deck) {
  return deck.userIdolCardList ? deck.userIdolCardList->size() : 0;
}

// Puts `card` at `slot` of the deck's card list (which has the slot).
void ReplaceSlot(app::userIdolCardDeck& deck, std::size_t slot,
                 std::shared_ptr<app::userIdolCard> card) {
  // The pointers are copied out first because Clear empties the list. The other slots get the same
  // card objects back in the same order. Callers make sure the slot exists, as the write into the
  // vector is unchecked.
  std::vector<std::shared_ptr<app::userIdolCard>> cards = deck.userIdolCardList->Items();
  cards[slot] = std::move(card);
  deck.userIdolCardList->Clear();
  for (auto& each : cards) deck.userIdolCardList->Add(std::move(each));
}

}  // namespace

bool DeckDiffers(const app::userIdolCardDeck& stored, const app::userIdolCardDeck& working) {
  if (stored.oshiCardSerialNo != working.oshiCardSerialNo) return true;
  // The loop runs to the longer list, where SerialAt gives 0 past the shorter one's end: {11}
  // equals {11, 0} but differs from {11, 22}.
  const std::size_t slots = std::max(SlotCount(stored), SlotCount(working));
  for (std::size_t i = 0; i < slots; ++i) {
    if (SerialAt(stored, i) != SerialAt(working, i)) return true;
  }
  return false;
}

std::shared_ptr<app::userIdolCardDeckList> ChangedDecks(const app::userIdolCardDeckList* stored,
                                                        const app::userIdolCardDeckList* working) {
  auto changed = std::make_shared<app::userIdolCardDeckList>();
  if (stored == nullptr || working == nullptr) return changed;
  for (std::size_t i = 0; i < stored->size(); ++i) {
    const auto& before = (*stored)[i];
    const auto after = working->At(static_cast<std::ptrdiff_t>(i));
    // The result shares the working decks rather than copying them, so later edits to the copy
    // show in it too.
    if (before && after && DeckDiffers(*before, *after)) changed->Add(after);
  }
  return changed;
}

bool IsInAnyDeck(const LocalChangedCardDeck* copy, std::int64_t serial) {
  // Without the test for 0, a search for serial 0 could match the record of an empty slot.
  if (serial == 0 || copy == nullptr || !copy->decks) return false;
  for (const auto& deck : *copy->decks) {
    if (deck && deck->userIdolCardList && deck->userIdolCardList->FindBySerialNo(serial))
      return true;
  }
  return false;
}

bool SetCardIntoDeck(app::userIdolCardDeck& deck, const app::userIdolCard& card,
                     std::int32_t rarityType) {
  if (card.cardSerialNo == 0 || SlotCount(deck) != static_cast<std::size_t>(kDeckSlotCnt))
    return false;
  const int slot = RarityClass(rarityType);
  // The old serial has to be read before ReplaceSlot overwrites it. If slot 2 holds 13 and 13 is
  // the favourite, a new card 53 there takes over both the serial and the member.
  const std::int64_t before = SerialAt(deck, static_cast<std::size_t>(slot));
  if (before == deck.oshiCardSerialNo) {
    deck.oshiCardSerialNo = card.cardSerialNo;
    deck.memberId = card.memberId;
  }
  // The deck gets its own record, so later changes to the caller's card don't reach it.
  auto copy = std::make_shared<app::userIdolCard>();
  copy->Copy(card);
  ReplaceSlot(deck, static_cast<std::size_t>(slot), std::move(copy));
  return true;
}

bool RemoveCardFromDeck(app::userIdolCardDeck& deck, std::int64_t serial) {
  if (serial == 0 || !deck.userIdolCardList) return false;
  for (std::size_t i = 0; i < deck.userIdolCardList->size(); ++i) {
    const auto& card = (*deck.userIdolCardList)[i];
    if (card && card->cardSerialNo == serial) {
      // A blank record goes in instead of a null or a shorter list, since SetCardIntoDeck refuses
      // a deck without exactly five slots. `card` refers into the list being rebuilt, so it isn't
      // used after this call.
      ReplaceSlot(deck, i, std::make_shared<app::userIdolCard>());
      return true;
    }
  }
  return false;
}

bool ToSortType(int index, CardSortType& type) {
  // Level is the upper bound, so a sort type added after it needs this check changed. On failure
  // `type` keeps its value.
  if (index < 0 || index > static_cast<int>(CardSortType::Level)) return false;
  type = static_cast<CardSortType>(index);
  return true;
}

const std::vector<std::string>& SortConditions() {
  // The order must follow CardSortType, since ToSortType casts a row's index straight to it.
  static const std::vector<std::string> conditions = {
      "Season", std::string(app::ConstLanguage::sortSuicidePctg),
      std::string(app::ConstLanguage::sortRarityType), "Lv"};
  return conditions;
}

void SortCards(std::vector<std::shared_ptr<app::userIdolCard>>& cards, CardSortType type,
               const app::mstIdolCardList* masters) {
  auto key = [&](const app::userIdolCard& card) -> std::int64_t {
    const auto master = masters ? masters->FindByCardId(card.cardId) : nullptr;
    switch (type) {
      case CardSortType::Season:
        return master ? master->seasonId : 0;
      case CardSortType::SuicidePctg:
        // The integer the record holds, so equal percentages stay equal.
        return card.suicidePctgNum;
      case CardSortType::RarityType:
        return master ? master->rarityType : 0;
      case CardSortType::Level:
        return card.level;
    }
    return 0;
  };
  std::stable_sort(cards.begin(), cards.end(), [&](const auto& a, const auto& b) {
    // Null entries go last and two nulls count as equal, which keeps the strict weak ordering that
    // std::stable_sort requires.
    if (!a || !b) return static_cast<bool>(a) && !b;
    const std::int64_t ka = key(*a);
    const std::int64_t kb = key(*b);
    if (ka != kb) return ka > kb;
    // Two cards of level 10 with ids 1 and 3 come out as 3, 1. Cards with the same id as well keep
    // their input order.
    return a->cardId > b->cardId;
  });
}

}  // namespace dobon::cards
