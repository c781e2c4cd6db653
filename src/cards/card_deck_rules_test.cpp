/*
 * Checks the deck rules on small hand-built records, without any screen or game state. Card, Deck
 * and Decks build the stored side, with serial 0 for an empty slot; the tests of whole deck lists
 * pass it through BackUpCardDeck and query or edit the copy. Tests that loop over cases add the
 * case to the failure message, so a failing row can be told from its neighbours.
 */
#include "cards/card_deck_rules.h"

#include <gtest/gtest.h>

#include <tuple>

namespace dobon::cards {
namespace {

std::shared_ptr<app::userIdolCard> Card(std::int64_t serial, int cardId = 0, int memberId = 0) {
  auto card = std::make_shared<app::userIdolCard>();
  card->cardSerialNo = serial;
  card->cardId = cardId;
  card->memberId = memberId;
  return card;
}

// A deck of five slots holding these serials (0: empty), the first filled one the favourite.
std::shared_ptr<app::userIdolCardDeck> Deck(int id, std::vector<std::int64_t> serials) {
  auto deck = std::make_shared<app::userIdolCardDeck>();
  deck->cardDeckId = id;
  deck->userIdolCardList = std::make_shared<app::userIdolCardList>();
  for (std::int64_t serial : serials) {
    // The card id repeats the serial and the member is 1 for all, so a favourite taken over from a
    // card with another member shows up in memberId.
    deck->userIdolCardList->Add(Card(serial, static_cast<int>(serial), 1));
    // The second condition stops later cards from replacing the first one: {0, 0, 13, 0, 0} gets
    // favourite 13, and a deck of zeros keeps 0.
    if (serial != 0 && deck->oshiCardSerialNo == 0) {
      deck->oshiCardSerialNo = serial;
      deck->memberId = 1;
    }
  }
  return deck;
}

app::userIdolCardDeckList Decks(std::vector<std::shared_ptr<app::userIdolCardDeck>> decks) {
  app::userIdolCardDeckList list;
  for (auto& d : decks) list.Add(std::move(d));
  return list;
}

TEST(CardDeckRules, RarityClassOfEveryTypeAndOutsideTheTable) {
  const std::vector<std::pair<int, int>> cases = {{1, 0}, {2, 0},  {3, 1},  {4, 1}, {5, 2},
                                                  {6, 2}, {7, 3},  {8, 3},  {9, 4}, {10, 4},
                                                  {0, 0}, {-7, 0}, {11, 4}, {99, 4}};
  // The last four rows lie outside the table: -7 gives -8 / 2 = -4, raised to 0, and 99 gives 49,
  // lowered to 4.
  for (const auto& [type, slot] : cases) EXPECT_EQ(RarityClass(type), slot) << "type " << type;
}

TEST(CardDeckRules, TheWorkingCopyIsIndependentOfTheStoredDecks) {
  auto stored = Decks({Deck(1, {11, 0, 0, 0, 0}), Deck(2, {0, 0, 0, 0, 0})});
  auto copy = BackUpCardDeck(&stored, 2);
  ASSERT_EQ(DeckCount(copy.get()), 2);
  EXPECT_EQ(SelectedDeck(copy.get())->cardDeckId, 2);
  // Rarity type 1 leads to slot 0, where the favourite 11 sits, so this edit changes both the slot
  // and the favourite of the copied deck.
  SetCardIntoDeck(*DeckAt(copy.get(), 0), *Card(12, 12, 2), 1);
  // This would read 12 if the copy shared its deck or card list with the stored side.
  EXPECT_EQ((*stored[0]->userIdolCardList)[0]->cardSerialNo, 11);
  EXPECT_TRUE(ChangedDecks(&stored, copy->decks.get())->size() == 1);
}

TEST(CardDeckRules, DeckPositionsOutsideTheCopyChooseNone) {
  auto stored = Decks({Deck(1, {11, 0, 0, 0, 0}), Deck(2, {0, 0, 0, 0, 0})});
  // With two decks the valid ids are 1 and 2. Ids 0 and 3 become positions -1 and 2, just outside
  // either end.
  for (int deckId : {0, -1, 3, 1000}) {
    auto copy = BackUpCardDeck(&stored, deckId);
    EXPECT_EQ(SelectedDeck(copy.get()), nullptr) << "deck id " << deckId;
  }
  auto copy = BackUpCardDeck(&stored, 1);
  for (int position : {-1, 2, 99}) EXPECT_EQ(DeckAt(copy.get(), position), nullptr);
  EXPECT_EQ(SelectedDeck(nullptr), nullptr);
  EXPECT_EQ(DeckCount(nullptr), 0);
  EXPECT_EQ(DeckCount(BackUpCardDeck(nullptr, 1).get()), 0);
}

TEST(CardDeckRules, ChangedDecksInStoredOrder) {
  auto stored =
      Decks({Deck(1, {11, 0, 0, 0, 0}), Deck(2, {21, 22, 0, 0, 0}), Deck(3, {31, 0, 0, 0, 0})});
  struct Case {
    const char* what;
    std::function<void(LocalChangedCardDeck&)> edit;
    std::vector<int> changed;
  };
  // Each row pairs an edit with the ids of the decks it should change. The last row edits deck 3
  // before deck 1 yet expects {1, 3}, which shows that the result follows stored order and not the
  // order of edits. Type 9 puts card 39 into the empty slot 4 of deck 3, so the favourite there
  // stays 31 and the slot alone makes the difference.
  const std::vector<Case> cases = {
      {"nothing", [](LocalChangedCardDeck&) {}, {}},
      {"only the favourite of deck 2",
       [](LocalChangedCardDeck& c) { DeckAt(&c, 1)->oshiCardSerialNo = 22; },
       {2}},
      {"a slot of decks 3 and 1",
       [](LocalChangedCardDeck& c) {
         SetCardIntoDeck(*DeckAt(&c, 2), *Card(39), 9);
         RemoveCardFromDeck(*DeckAt(&c, 0), 11);
       },
       {1, 3}},
  };
  for (const Case& c : cases) {
    // A fresh copy for each row keeps one row's edit out of the next.
    auto copy = BackUpCardDeck(&stored, 1);
    c.edit(*copy);
    std::vector<int> ids;
    const auto changed = ChangedDecks(&stored, copy->decks.get());
    for (const auto& deck : *changed) ids.push_back(deck->cardDeckId);
    EXPECT_EQ(ids, c.changed) << c.what;
  }
}

TEST(CardDeckRules, SettingACardReplacesItsClassAndTakesOverOnlyTheFavouriteSlot) {
  // The SR slot holds the favourite: the new SR card becomes the favourite, with its member.
  auto deck = Deck(1, {0, 0, 13, 0, 0});
  // Type 6 gives (6 - 1) / 2 = 2, the slot that holds 13.
  ASSERT_TRUE(SetCardIntoDeck(*deck, *Card(53, 53, 5), 6));
  EXPECT_EQ((*deck->userIdolCardList)[2]->cardSerialNo, 53);
  EXPECT_EQ(deck->oshiCardSerialNo, 53);
  EXPECT_EQ(deck->memberId, 5);
  // An empty slot of a deck with a favourite elsewhere: the favourite stays.
  ASSERT_TRUE(SetCardIntoDeck(*deck, *Card(71, 71, 7), 7));
  EXPECT_EQ((*deck->userIdolCardList)[3]->cardSerialNo, 71);
  EXPECT_EQ(deck->oshiCardSerialNo, 53);
  // An empty deck takes its first card as the favourite.
  auto empty = Deck(2, {0, 0, 0, 0, 0});
  // The slot and the favourite are both serial 0 here, so they compare equal and the new card
  // takes over as favourite.
  ASSERT_TRUE(SetCardIntoDeck(*empty, *Card(8, 8, 3), 1));
  EXPECT_EQ(empty->oshiCardSerialNo, 8);
  // Not a deck of five slots, or not an owned card: nothing changes.
  auto shortDeck = Deck(3, {1, 2});
  EXPECT_FALSE(SetCardIntoDeck(*shortDeck, *Card(9), 1));
  EXPECT_FALSE(SetCardIntoDeck(*deck, *Card(0), 1));
}

TEST(CardDeckRules, RemovingEmptiesTheSlotAndKeepsTheFavourite) {
  auto deck = Deck(1, {11, 12, 0, 0, 0});
  EXPECT_TRUE(RemoveCardFromDeck(*deck, 12));
  EXPECT_EQ((*deck->userIdolCardList)[1]->cardSerialNo, 0);
  EXPECT_EQ(deck->oshiCardSerialNo, 11);
  // The slot now holds a blank record with serial 0, so a second removal finds nothing.
  EXPECT_FALSE(RemoveCardFromDeck(*deck, 12));
  EXPECT_FALSE(RemoveCardFromDeck(*deck, 0));
}

TEST(CardDeckRules, ACardIsSetWhenAnyDeckHoldsIt) {
  auto stored = Decks({Deck(1, {11, 0, 0, 0, 0}), Deck(2, {0, 0, 23, 0, 0})});
  auto copy = BackUpCardDeck(&stored, 1);
  EXPECT_TRUE(IsInAnyDeck(copy.get(), 11));
  // Card 23 sits in deck 2 while deck 1 is selected, so the search has to cover more than the
  // selected deck.
  EXPECT_TRUE(IsInAnyDeck(copy.get(), 23));
  EXPECT_FALSE(IsInAnyDeck(copy.get(), 99));
  EXPECT_FALSE(IsInAnyDeck(copy.get(), 0));
}

TEST(CardDeckRules, SortOrdersDescendWithHigherCardIdsFirst) {
  app::mstIdolCardList masters;
  // The tuples are card id, season and rarity type. Cards 1 and 3 share a season, cards 2 and 4 a
  // rarity type, so both orders need the tie-break by card id.
  for (auto [id, season, rarity] : {std::tuple{1, 2, 1}, {2, 3, 5}, {3, 2, 9}, {4, 1, 5}}) {
    auto m = std::make_shared<app::mstIdolCard>();
    m->cardId = id;
    m->seasonId = season;
    m->rarityType = rarity;
    masters.Add(m);
  }
  auto owned = [](int cardId, int level, std::int32_t pctgNum) {
    auto card = Card(100 + cardId, cardId);
    card->level = level;
    card->suicidePctgNum = pctgNum;
    // The float is filled in as well, but the sort reads the integer alone: 1250 and 1251 must not
    // count as equal.
    card->suicidePctg = static_cast<float>(pctgNum) / 100.0f;
    return card;
  };
  const std::vector<std::shared_ptr<app::userIdolCard>> cards = {
      owned(1, 10, 1250), owned(2, 20, 2500), owned(3, 10, 1250), owned(4, 5, 1251)};
  // By season the keys of cards 1 to 4 are 2, 3, 2, 1: card 2 leads, 3 comes before 1 on the tie,
  // and 4 is last.
  const std::vector<std::pair<CardSortType, std::vector<int>>> cases = {
      {CardSortType::Season, {2, 3, 1, 4}},
      {CardSortType::SuicidePctg, {2, 4, 3, 1}},
      {CardSortType::RarityType, {3, 4, 2, 1}},
      {CardSortType::Level, {2, 3, 1, 4}},
  };
  for (const auto& [type, expected] : cases) {
    // Sorting a copy gives each sort type the same starting order.
    auto sorted = cards;
    SortCards(sorted, type, &masters);
    std::vector<int> ids;
    for (const auto& c : sorted) ids.push_back(c->cardId);
    EXPECT_EQ(ids, expected) << "sort type " << static_cast<int>(type);
  }
}

TEST(CardDeckRules, SortIndexesOutsideTheRowsChooseNone) {
  CardSortType type = CardSortType::Season;
  // Index 4 is the first one past Level, which is 3.
  for (int index : {-1, 4, 100}) EXPECT_FALSE(ToSortType(index, type)) << index;
  ASSERT_TRUE(ToSortType(3, type));
  EXPECT_EQ(type, CardSortType::Level);
  EXPECT_EQ(SortConditions().size(), 4u);
}

}  // namespace
}  // namespace dobon::cards
