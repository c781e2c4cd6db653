/*
 * Turns the arguments of the card, deck and gacha commands into request keys in Create and reads
 * the server's answers in Parse. Create adds its keys in the order they are sent and returns false
 * at the first step that fails. Parse lets the base class judge the common part first and reads
 * nothing more when that fails. Most answers fill the fields of their own protocol object, while a
 * draw is written to the shared GameData, and only once it has been read to the end. The helpers
 * at the top decide how forgiving the reading of each list or number is.
 */
#include "net/api/commands/card_protocols.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "app/game_data.h"
#include "app/json_based.h"

namespace dobon::api {
namespace {

// A new list from an answer value: none when the key is missing or null, empty when the value
// holds no array (as the lists of the user state are read).
template <class List>
std::shared_ptr<List> ListOrNone(const json::value* value) {
  if (value == nullptr) return nullptr;
  auto list = std::make_shared<List>();
  // The result is not looked at, so a value without a usable array still gives a list, only an
  // empty one.
  list->ParseJSON(value);
  return list;
}

// The same, but an empty list where there is none.
template <class List>
std::shared_ptr<List> ListOrEmpty(const json::value* value) {
  auto list = ListOrNone<List>(value);
  return list ? list : std::make_shared<List>();
}

// A new record read whole from `value`; none when the value is missing or does not parse
// whole, so that a half-read record is never shown.
template <class T>
std::shared_ptr<T> WholeRecord(const json::value* value) {
  if (value == nullptr) return nullptr;
  auto record = std::make_shared<T>();
  // A record like {"level":"high"} is dropped here, and the caller sees none instead of a level of
  // 0.
  return record->ParseJSON(*value) ? record : nullptr;
}

// One record per element of an array, each kept whatever its parse read; no array gives none.
template <class T>
std::vector<std::shared_ptr<T>> EveryRecord(const json::value* value) {
  std::vector<std::shared_ptr<T>> records;
  // if_array gives null for a value of another kind, so {} or 3 ends as no records rather than as
  // an error.
  const json::array* array = value != nullptr ? value->if_array() : nullptr;
  if (array == nullptr) return records;
  records.reserve(array->size());
  for (const json::value& element : *array) {
    auto record = std::make_shared<T>();
    // A failed parse is ignored on purpose: [null, {"prizeId":4}] must still give two records, the
    // first with its defaults, so that the number of prizes is kept.
    record->ParseJSON(element);
    records.push_back(std::move(record));
  }
  return records;
}

// A number that is missing, of another kind or too large, such as 1e99, comes out as 0. Catching
// here keeps one bad number from ending the whole draw in gacha::Parse.
std::int32_t IntOrZero(const app::JsonReader& r, std::string_view key) noexcept {
  try {
    return r.Int(key);
  } catch (const std::exception&) {
    return 0;
  }
}

template <class Deck, class Slots>
std::optional<json::array> DeckList(std::span<const Deck> decks, std::string_view idKey,
                                    std::int32_t Deck::*id, std::string_view slotKey,
                                    Slots Deck::*slots, std::size_t slotCnt) {
  json::array list;
  for (const Deck& deck : decks) {
    std::optional<json::object> entry = DeckObject(idKey, deck.*id, slotKey, deck.*slots, slotCnt);
    // One deck with a wrong slot count gives up the entire list. No value means refused, while an
    // empty span gives an empty array, which is sent.
    if (!entry) return std::nullopt;
    list.emplace_back(std::move(*entry));
  }
  return list;
}

std::optional<json::array> StampDecks(std::span<const app::userStampDeck> decks) {
  return DeckList(decks, "deckId", &app::userStampDeck::deckId, "stampId",
                  &app::userStampDeck::stampIds, setStampDeck::maxStampCnt);
}

// Here the id key is "cyalumeDeckId", where stamp decks use "deckId".
std::optional<json::array> CyalumeDecks(std::span<const app::userCyalumeDeck> decks) {
  return DeckList(decks, "cyalumeDeckId", &app::userCyalumeDeck::cyalumeDeckId, "cyalumeId",
                  &app::userCyalumeDeck::cyalumeIds, setCyalumeDeck::maxCyalumeCnt);
}

// The keys of a card deck's five slots, in slot order.
constexpr std::string_view kDeckCardKeys[setIdolCardDeck::kDeckCardCnt] = {
    "cardSerialNoN", "cardSerialNoR", "cardSerialNoSR", "cardSerialNoUR", "cardSerialNoSEC"};

}  // namespace

// Writes a deck as one flat object: the id, then one numbered key per slot. With "stampId" and
// {11, 12, 0, 14, 15} the slots become stampId1 to stampId5, and the 0 is kept as the value of
// stampId3.
std::optional<json::object> DeckObject(std::string_view idKey, std::int32_t deckId,
                                       std::string_view slotKey,
                                       std::span<const std::int32_t> slotIds, std::size_t slotCnt) {
  if (slotIds.size() != slotCnt) return std::nullopt;
  json::object deck;
  deck[idKey] = deckId;
  std::string key(slotKey);
  for (std::size_t i = 0; i < slotIds.size(); ++i) {
    // Cuts the key back to its prefix before the next number; without this "stampId1" would be
    // followed by "stampId12".
    key.resize(slotKey.size());
    key += std::to_string(i + 1);
    deck[key] = slotIds[i];
  }
  return deck;
}

bool gacha::Create(std::int32_t gachaId, std::int32_t memberId) {
  return Protocol::Create() && Add("gachaId", gachaId) && Add("memberId", memberId);
}

// Returns false only when the common part fails, the answer is no object or reading throws. Odd
// values in single keys become defaults, because the draw has already been made on the server.
bool gacha::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  const json::object* answer = jo.if_object();
  if (answer == nullptr) return false;
  try {
    const app::JsonReader r(*answer);
    // Everything goes into locals first; nothing above the assignments may touch GameData.
    const std::int32_t prizeType = IntOrZero(r, "prizeType");
    auto winPrizeList = EveryRecord<app::winPrize>(r.Find("winPrizeList"));
    const std::int32_t getKiramekiPt = IntOrZero(r, "getKiramekiPt");
    auto omakeList = EveryRecord<app::GachaReward>(r.Find("omakeList"));
    auto levelUps = ListOrEmpty<app::cardLevelUpInfoList>(r.Find("cardLevelUpInfoList"));
    auto goods = ListOrEmpty<app::supportGoodsInfoList>(r.Find("supportGoodsInfoList"));
    auto evolutions =
        ListOrEmpty<app::supportGoodsEvolutionInfoList>(r.Find("supportGoodsEvolutionInfoList"));
    const std::int32_t overEvolvedKiramekiPt = IntOrZero(r, "overEvolvedKiramekiPt");

    // All read: the draw replaces every field at once, so the draw scene never shows a mix.
    app::GameData& data = app::GameData::Instance();
    data.gacha_prizeType = prizeType;
    data.gacha_winPrizeList = std::move(winPrizeList);
    data.getKiramekiPt = getKiramekiPt;
    data.gacha_omakeList = std::move(omakeList);
    data._cardLevelUpInfoList = std::move(levelUps);
    data._supportGoodsInfoList = std::move(goods);
    data._supportGoodsEvolutionInfoList = std::move(evolutions);
    data.overEvolvedKiramekiPt = overEvolvedKiramekiPt;
    return true;
  } catch (const std::exception&) {
    // A throw while reading comes before the first assignment, so the state of the previous draw
    // stays whole.
    return false;
  }
}

bool getGachaInfo::Create(std::int32_t memberId) {
  return Protocol::Create() && Add("memberId", memberId);
}

// Stricter than a draw: a count of another kind, such as "remainCnt":"two", fails the answer,
// while a null count keeps its default.
bool getGachaInfo::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const app::JsonReader& r) {
    r("cardGachaTicketCnt", cardGachaTicketCnt);
    r("memberId", memberId);
    r("remainCnt", remainCnt);
    // The list under its own name inside "masterDataInfo", or "masterDataInfo" itself.
    mstGachaGroupList = ListOrNone<app::mstGachaGroupList>(r.Find("masterDataInfo"));
  });
}

bool getIdolCardList::Create(std::int32_t memberId) {
  return Protocol::Create() && Add("memberId", memberId);
}

bool getIdolCardList::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const app::JsonReader& r) {
    // An unreadable intimacy is shown as none and does not fail the answer, so the cards below are
    // still read.
    intimacy = WholeRecord<app::Intimacy>(r.Find("intimacy"));
    userIdolCardList = ListOrNone<app::userIdolCardList>(r.Find("userIdolCardList"));
  });
}

bool getIdolMovieUrl::Create(std::int64_t cardSerialNo) {
  return Protocol::Create() && Add("cardSerialNo", cardSerialNo);
}

bool getIdolMovieUrl::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const app::JsonReader& r) { r("movieUrl", movieUrl); });
}

bool getCollectionInfoList::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const app::JsonReader& r) {
    userCollectionList = ListOrNone<app::userCollectionList>(r.Find("userCollectionList"));
    r("archiveCardCnt", archiveCardCnt);
  });
}

bool getAutoSelectDeckList::Create(std::int32_t setCardDeckId, std::int64_t setCardSerialNo) {
  return Protocol::Create() && Add("setCardDeckId", setCardDeckId) &&
         Add("setCardSerialNo", setCardSerialNo);
}

bool getAutoSelectDeckList::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const app::JsonReader& r) {
    // The answer reuses the key names of the player's own decks and cards; the proposals are kept
    // under the `auto` names.
    autoIdolCardDeckList = ListOrNone<app::autoIdolCardDeckList>(r.Find("userIdolCardDeckList"));
    autoIdolCardList = ListOrNone<app::userIdolCardList>(r.Find("userIdolCardList"));
    r("intimacyLevel", intimacyLevel);
  });
}

// Checks while it builds, so a false return can leave the deck id already added; the object must
// then not be sent.
bool setIdolCardDeck::Create(std::int32_t setCardDeckId, const app::userIdolCardDeckList* decks) {
  if (!Protocol::Create() || !Add("setCardDeckId", setCardDeckId)) return false;
  // Only the selected deck changes: the list key is left out, unlike the stamp and glow-stick
  // decks, which send an empty array.
  if (decks == nullptr || decks->empty()) return true;
  json::array list;
  for (const auto& deck : *decks) {
    // The size must be exact, since the loop below indexes both the cards and kDeckCardKeys up to
    // kDeckCardCnt.
    if (!deck || !deck->userIdolCardList || deck->userIdolCardList->size() != kDeckCardCnt)
      return false;
    json::object entry;
    entry["cardDeckId"] = deck->cardDeckId;
    // The oshi card goes under the plain "cardSerialNo", next to the five slot keys that extend
    // that name.
    entry["cardSerialNo"] = deck->oshiCardSerialNo;
    for (std::size_t i = 0; i < kDeckCardCnt; ++i) {
      const auto& card = (*deck->userIdolCardList)[i];
      entry[kDeckCardKeys[i]] = card ? card->cardSerialNo : std::int64_t{0};  // none: empty slot
    }
    list.emplace_back(std::move(entry));
  }
  return Add("userIdolCardDeckList", std::move(list));
}

bool setStampDeck::Create(std::int32_t deckId, std::span<const app::userStampDeck> decks) {
  // The decks are checked before the request is begun, so a wrong one is refused with no key
  // added.
  const std::optional<json::array> list = StampDecks(decks);
  return list && Protocol::Create() && Add("deckId", deckId) && Add("userStampDeckList", *list);
}

bool setCyalumeDeck::Create(std::int32_t cyalumeDeckId,
                            std::span<const app::userCyalumeDeck> decks) {
  const std::optional<json::array> list = CyalumeDecks(decks);
  return list && Protocol::Create() && Add("cyalumeDeckId", cyalumeDeckId) &&
         Add("userCyalumeDeckList", *list);
}

bool setIngameItemDeck::Create(std::int32_t stampDeckId,
                               std::span<const app::userStampDeck> stampDecks,
                               std::int32_t cyalumeDeckId,
                               std::span<const app::userCyalumeDeck> cyallumeDecks) {
  const std::optional<json::array> stamps = StampDecks(stampDecks);
  const std::optional<json::array> cyalumes = CyalumeDecks(cyallumeDecks);
  // Both lists must be good before anything is added. The order of the Add calls is the order of
  // the keys sent, each id before its list.
  return stamps && cyalumes && Protocol::Create() && Add("stampDeckId", stampDeckId) &&
         Add("userStampDeckList", *stamps) && Add("cyalumeDeckId", cyalumeDeckId) &&
         Add("userCyalumeDeckList", *cyalumes);
}

bool setSupportGoodsDeck::Create(std::int32_t deckId,
                                 std::span<const app::userSupportGoodsDeck> decks) {
  // As many goods keys as the deck has slots.
  const std::optional<json::array> list =
      DeckList(decks, "deckId", &app::userSupportGoodsDeck::deckId, "goodsId",
               &app::userSupportGoodsDeck::goodsIds, app::userSupportGoodsDeck::maxGoodsCnt);
  return list && Protocol::Create() && Add("deckId", deckId) &&
         Add("userSupportGoodsDeckList", *list);
}

bool getExchangeInfo::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const app::JsonReader& r) {
    // The list under its own name inside "masterDataInfo", or "masterDataInfo" itself.
    mstExchangeList = ListOrNone<app::mstExchangeList>(r.Find("masterDataInfo"));
  });
}

}  // namespace dobon::api
