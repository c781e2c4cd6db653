// The commands of the collection: the per-member summary, one member's cards, the card decks
// and the server's deck proposals.

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "testing/game_server/command.h"

namespace dobon::game_server::commands {
namespace {

// One slot per rarity class. Deck saving and deck proposals both size their arrays with this
// count, so it must stay equal to the number of keys below.
constexpr std::int32_t kSlotCnt = 5;
// The order is part of the stored format: the key at index i is saved as deck slot i + 1, and a
// proposal fills index (rarityType - 1) / 2. Reordering the keys would move cards between slots in
// decks already saved.
constexpr std::array<std::string_view, kSlotCnt> kSlotKeys = {
    "cardSerialNoN", "cardSerialNoR", "cardSerialNoSR", "cardSerialNoUR", "cardSerialNoSEC"};

struct OwnedCard {
  std::int64_t serial = 0;
  std::int32_t cardId = 0;
  std::int32_t memberId = 0;
  std::int32_t rarityType = 0;
  bool isNew = false;
};

// Reads the player's rows first and then fills in member and rarity from the master data. The
// order by serial matters to the deck proposals, where the earlier card wins a tie.
std::vector<OwnedCard> OwnedCards(CommandContext& c) {
  std::vector<OwnedCard> cards;
  auto statement = c.store.db().Prepare(
      "SELECT serial, card_id, is_new FROM cards WHERE user_id = ? "
      "ORDER BY serial");
  statement.Bind(1, c.userId);
  while (statement.Step()) {
    OwnedCard card{statement.Int64(0), statement.Int(1), 0, 0, statement.Int(2) != 0};
    // A card without a master record stays in the list with memberId 0 and rarityType 0, so its
    // serial can still be found.
    if (const json::object* master =
            c.catalogue.FindRecord("mstIdolCardList", "cardId", card.cardId)) {
      card.memberId = static_cast<std::int32_t>(NumberOr(*master, "memberId", 0));
      card.rarityType = static_cast<std::int32_t>(NumberOr(*master, "rarityType", 0));
    }
    cards.push_back(card);
  }
  return cards;
}

const json::array& Records(CommandContext& c, std::string_view table) {
  // Static, because the function returns a reference and an absent table still needs an array that
  // outlives the call.
  static const json::array kNone;
  const Catalogue::MasterTable* found = c.catalogue.FindTable(table);
  return found ? found->records : kNone;
}

// A missing flag, or one that is not a boolean, counts as not graduated.
bool IsGraduate(const json::object& member) {
  const json::value* flag = member.if_contains("isGraduate");
  return flag && flag->is_bool() && flag->as_bool();
}

std::int64_t IntimacyLevel(CommandContext& c, std::int64_t memberId) {
  auto statement =
      c.store.db().Prepare("SELECT level FROM intimacy WHERE user_id = ? AND member_id = ?");
  statement.Bind(1, c.userId).Bind(2, memberId);
  // No row means the player has no stored intimacy with this member yet, which reads as level 1.
  // IntimacyRecord starts from the same default, so the two answers agree.
  return statement.Step() ? statement.Int64(0) : 1;
}

json::object IntimacyRecord(CommandContext& c, std::int64_t memberId) {
  std::int64_t level = 1;
  std::int64_t exp = 0;
  auto statement =
      c.store.db().Prepare("SELECT level, exp FROM intimacy WHERE user_id = ? AND member_id = ?");
  statement.Bind(1, c.userId).Bind(2, memberId);
  if (statement.Step()) {
    level = statement.Int64(0);
    exp = statement.Int64(1);
  }
  const std::int64_t perLevel =
      NumberOr(ObjectOr(c.catalogue.File("settings"), "singlePlay"), "intimacyExpPerLevel", 50);
  // The threshold grows with the level: at the fallback of 50 per level, level 3 gives a maxExp of
  // 150.
  return json::object{{"level", level}, {"exp", exp}, {"maxExp", perLevel * level}};
}

std::int32_t DeckCount(CommandContext& c) {
  return static_cast<std::int32_t>(NumberOr(c.catalogue.File("settings"), "cardDeckCount", 3));
}

// Gives the serial back when the player owns it and 0 otherwise, so callers use the result as a
// yes or no. On a miss `found` is left untouched.
std::int64_t OwnedSerial(const std::vector<OwnedCard>& cards, std::int64_t serial,
                         OwnedCard* found = nullptr) {
  for (const OwnedCard& card : cards) {
    if (card.serial != serial) continue;
    if (found) *found = card;
    return serial;
  }
  return 0;
}

}  // namespace

void GetCollectionInfoList(CommandContext& c) {
  const std::vector<OwnedCard> owned = OwnedCards(c);
  json::array list;
  std::int64_t archiveCnt = 0;
  // Filled for each member during the pass over the member table, and read only after that pass to
  // count the archive.
  std::map<std::int64_t, bool> graduate;
  for (const json::value& value : Records(c, "mstIdolMemberList")) {
    if (!value.is_object()) continue;
    const json::object& member = value.as_object();
    const std::int64_t memberId = NumberOr(member, "memberId", 0);
    // Recorded before the skip below; otherwise the cards of graduated members would not be
    // counted in archiveCardCnt.
    graduate[memberId] = IsGraduate(member);
    if (graduate[memberId]) continue;
    std::map<std::int32_t, std::int64_t> byRarity;
    bool isNew = false;
    for (const OwnedCard& card : owned) {
      if (card.memberId != memberId) continue;
      // A new rarity starts at 0, so only owned rarities appear, in ascending order. Two cards of
      // rarity 3 and one of rarity 5 give the pairs (3, 2) and (5, 1).
      ++byRarity[card.rarityType];
      isNew = isNew || card.isNew;
    }
    std::int64_t mstCnt = 0;
    for (const json::value& card : Records(c, "mstIdolCardList")) {
      if (card.is_object() && NumberOr(card.as_object(), "memberId", 0) == memberId) ++mstCnt;
    }
    json::array counts;
    for (const auto& [rarity, count] : byRarity)
      counts.push_back(json::object{{"rarityType", rarity}, {"userCardCnt", count}});
    list.push_back(json::object{{"memberId", memberId},
                                {"intimacyLevel", IntimacyLevel(c, memberId)},
                                {"mstCardCnt", mstCnt},
                                {"isNew", isNew},
                                {"userCardCntList", std::move(counts)}});
  }
  for (const OwnedCard& card : owned) {
    // A card whose member is not in the table gets a fresh false entry here and is not counted.
    if (graduate[card.memberId]) ++archiveCnt;
  }
  c.answer["userCollectionList"] = std::move(list);
  c.answer["archiveCardCnt"] = archiveCnt;
}

// Member 0 asks for the archive, and another id asks for that member's full card list. Only the
// second form adds "intimacy" to the answer.
void GetIdolCardList(CommandContext& c) {
  const std::int64_t memberId = c.Int("memberId");
  const std::vector<OwnedCard> owned = OwnedCards(c);
  json::array list;
  if (memberId == 0) {
    // The archive: the owned cards of graduated members.
    for (const OwnedCard& card : owned) {
      const json::object* member =
          c.catalogue.FindRecord("mstIdolMemberList", "memberId", card.memberId);
      if (member && IsGraduate(*member)) list.push_back(c.store.IdolCard(card.serial, c.catalogue));
    }
  } else {
    if (!c.catalogue.FindRecord("mstIdolMemberList", "memberId", memberId)) Fail(kNotFound);
    // Every card of the member: each owned copy, or one entry with serial 0 when none is owned.
    for (const json::value& value : Records(c, "mstIdolCardList")) {
      if (!value.is_object() || NumberOr(value.as_object(), "memberId", 0) != memberId) continue;
      const std::int64_t cardId = NumberOr(value.as_object(), "cardId", 0);
      bool any = false;
      for (const OwnedCard& card : owned) {
        if (card.cardId != cardId) continue;
        list.push_back(c.store.IdolCard(card.serial, c.catalogue));
        any = true;
      }
      if (!any) {
        list.push_back(json::object{
            {"cardSerialNo", 0}, {"cardId", cardId}, {"memberId", memberId}, {"isNew", false}});
      }
    }
    c.answer["intimacy"] = IntimacyRecord(c, memberId);
  }
  c.answer["userIdolCardList"] = std::move(list);
}

// Checks and stores each submitted deck in turn, then selects one. A later deck can fail after
// earlier ones were written; this relies on the rollback that goes with a raised CommandError.
void SetIdolCardDeck(CommandContext& c) {
  const std::int32_t deckCnt = DeckCount(c);
  const std::int32_t selected = c.Int("setCardDeckId");
  if (selected < 1 || selected > deckCnt) Fail(kBadValue);
  const std::vector<OwnedCard> owned = OwnedCards(c);
  // The list is optional: without it the command only switches the selected deck.
  if (const json::value* decks = c.request.if_contains("userIdolCardDeckList")) {
    if (!decks->is_array()) Fail(kBadRequest);
    for (const json::value& value : decks->as_array()) {
      if (!value.is_object()) Fail(kBadRequest);
      const json::object& deck = value.as_object();
      const std::int32_t deckId = IntOf(deck, "cardDeckId");
      if (deckId < 1 || deckId > deckCnt) Fail(kBadValue);
      const std::int64_t oshi = LongOf(deck, "cardSerialNo");
      std::array<std::int64_t, kSlotCnt> slots{};
      bool holdsOshi = false;
      bool holdsAny = false;
      for (std::int32_t i = 0; i < kSlotCnt; ++i) {
        // All five keys must be present, with 0 for an empty slot; a missing key raises
        // kBadRequest.
        slots[i] = LongOf(deck, kSlotKeys[i]);
        if (slots[i] == 0) continue;
        // Only the player's own cards.
        if (!OwnedSerial(owned, slots[i])) Fail(kBadValue);
        holdsAny = true;
        // With slots 11, 0, 12, 0, 0 a favourite of 12 passes and 13 fails. With five empty slots
        // only a favourite of 0 passes.
        holdsOshi = holdsOshi || slots[i] == oshi;
      }
      // A deck with cards names one of them as its favourite.
      if (holdsAny ? !holdsOshi : oshi != 0) Fail(kBadValue);
      // Slot 0 holds the favourite's serial and slots 1 to 5 the cards, hence the i + 1 below.
      // Empty slots are written as 0 too, which clears what the deck held before.
      c.store.SetDeckSlot(c.userId, Store::kCardDeck, deckId, 0, oshi);
      for (std::int32_t i = 0; i < kSlotCnt; ++i)
        c.store.SetDeckSlot(c.userId, Store::kCardDeck, deckId, i + 1, slots[i]);
    }
  }
  c.store.SetUserValue(c.userId, "card_deck_id", selected);
  // The favourite member follows the favourite card of the selected deck.
  OwnedCard favourite;
  // Read back from the store, so it works both for a deck saved just now and for one saved
  // earlier. When the favourite is not among the owned cards, member_id keeps its value.
  if (OwnedSerial(owned, c.store.DeckSlot(c.userId, Store::kCardDeck, selected, 0), &favourite))
    c.store.SetUserValue(c.userId, "member_id", favourite.memberId);
  c.withUserInfo = true;
}

// Only proposes decks and stores nothing; a proposal takes effect when the client sends it through
// SetIdolCardDeck.
void GetAutoSelectDeckList(CommandContext& c) {
  const std::int32_t deckId = c.Int("setCardDeckId");
  const std::int64_t oshiSerial = c.Long("setCardSerialNo");
  if (deckId < 1 || deckId > DeckCount(c)) Fail(kBadValue);
  const std::vector<OwnedCard> owned = OwnedCards(c);
  // The strongest card of each rarity class, of the favourite's member or of anyone.
  auto support = [&](const OwnedCard& card) {
    const json::object* master = c.catalogue.FindRecord("mstIdolCardList", "cardId", card.cardId);
    return master ? NumberOr(*master, "baseSuicidePctg", 0) : 0;
  };
  OwnedCard oshi;
  if (oshiSerial == 0) {
    // An empty deck: around the player's strongest card.
    for (const OwnedCard& card : owned) {
      // The first card is taken whatever its value, and the strict comparison then keeps the
      // lowest serial among equals.
      if (oshi.serial == 0 || support(card) > support(oshi)) oshi = card;
    }
    if (oshi.serial == 0) Fail(kNotFound);
  } else if (!OwnedSerial(owned, oshiSerial, &oshi)) {
    Fail(kNotFound);
  }
  auto propose = [&](std::string_view name, bool sameMember) {
    std::array<std::int64_t, kSlotCnt> best{};
    std::array<std::int64_t, kSlotCnt> bestPctg{};
    for (const OwnedCard& card : owned) {
      // Two neighbouring rarity types share a slot: 1 and 2 give slot 0, 5 and 6 give slot 2, 9
      // and 10 give slot 4. Type 11 gives 5, which the range check drops.
      const std::int32_t slot = (card.rarityType - 1) / 2;
      if (slot < 0 || slot >= kSlotCnt || (sameMember && card.memberId != oshi.memberId)) continue;
      if (card.serial == oshi.serial) continue;
      // The test for an empty slot lets in a card whose percentage is 0, which the comparison
      // alone would refuse.
      if (best[slot] == 0 || support(card) > bestPctg[slot]) {
        best[slot] = card.serial;
        bestPctg[slot] = support(card);
      }
    }
    // Placed last so that the favourite takes its class's slot even from a stronger card;
    // SetIdolCardDeck refuses a deck whose favourite is in none of its slots. The clamp keeps the
    // index inside the array for rarity types outside the classes.
    best[std::clamp((oshi.rarityType - 1) / 2, 0, kSlotCnt - 1)] = oshi.serial;
    json::object deck{
        {"autoSelectDeckName", name}, {"cardDeckId", deckId}, {"cardSerialNo", oshi.serial}};
    for (std::int32_t i = 0; i < kSlotCnt; ++i) deck[kSlotKeys[i]] = best[i];
    return deck;
  };
  json::array cards;
  for (const OwnedCard& card : owned) cards.push_back(c.store.IdolCard(card.serial, c.catalogue));
  c.answer["userIdolCardDeckList"] =
      json::array{propose("推しメン優先", true), propose("特攻値優先", false)};
  c.answer["userIdolCardList"] = std::move(cards);
  c.answer["intimacyLevel"] = IntimacyLevel(c, oshi.memberId);
}

}  // namespace dobon::game_server::commands
