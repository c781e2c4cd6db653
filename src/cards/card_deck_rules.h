#pragma once

// The rules of the card decks as the collection's screens keep them together: the working copy
// of the player's decks that the collection page makes, the decks that changed, putting a card
// into a deck or taking it out, and the orders of the card list. Pure functions of their
// inputs; every deck position and slot that comes from the server or the player is checked.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/records/card_records.h"
#include "app/records/member_records.h"

namespace dobon::cards {

using LocalChangedCardDeck = app::GameData::LocalChangedCardDeck;

inline constexpr int kDeckSlotCnt = 5;  // N, R, SR, UR, SEC

// The slot of a card's rarity type: (rarityType − 1) / 2, a type outside the table taking the
// nearest slot.
int RarityClass(std::int32_t rarityType);

// An independent copy of every deck, in order, with `deckId` (from 1) as the selected one.
std::shared_ptr<LocalChangedCardDeck> BackUpCardDeck(const app::userIdolCardDeckList* decks,
                                                     std::int32_t deckId);

// The selected deck of the working copy; none when the copy holds no deck at its position.
std::shared_ptr<app::userIdolCardDeck> SelectedDeck(const LocalChangedCardDeck* copy);
// The deck at a position from 0; none outside the copy.
std::shared_ptr<app::userIdolCardDeck> DeckAt(const LocalChangedCardDeck* copy, int position);
int DeckCount(const LocalChangedCardDeck* copy);

// Whether two decks differ in their favourite card or in the card of any slot.
bool DeckDiffers(const app::userIdolCardDeck& stored, const app::userIdolCardDeck& working);
// The working decks that differ from the stored deck at the same position, in stored order.
std::shared_ptr<app::userIdolCardDeckList> ChangedDecks(const app::userIdolCardDeckList* stored,
                                                        const app::userIdolCardDeckList* working);

// Some deck of the copy holds a card of this serial (0 never counts).
bool IsInAnyDeck(const LocalChangedCardDeck* copy, std::int64_t serial);

// Puts the card into the slot of its rarity class, replacing the card there; the card becomes
// the favourite when it replaces the favourite (an empty deck's favourite is serial 0 too). False
// (nothing changed) for a deck without five slots or a card without a serial.
bool SetCardIntoDeck(app::userIdolCardDeck& deck, const app::userIdolCard& card,
                     std::int32_t rarityType);
// Empties the first slot that holds the serial; the favourite stays. False when none holds it.
bool RemoveCardFromDeck(app::userIdolCardDeck& deck, std::int64_t serial);

// The card list's sort keys, by the index of the sort popup's rows.
enum class CardSortType : int { Season = 0, SuicidePctg = 1, RarityType = 2, Level = 3 };
// The sort type of an index; none outside the four.
bool ToSortType(int index, CardSortType& type);
// The rows' texts, in index order.
const std::vector<std::string>& SortConditions();

// Sorts by the key, descending, equal keys by descending card id. A card without a master
// record sorts by key 0.
void SortCards(std::vector<std::shared_ptr<app::userIdolCard>>& cards, CardSortType type,
               const app::mstIdolCardList* masters);

}  // namespace dobon::cards
