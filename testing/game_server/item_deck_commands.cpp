// The commands of the item decks (the stamp, glow-stick and support-goods decks and the
// current deck of each kind) and of the exchange.

#include <string>

#include "testing/game_server/command.h"

namespace dobon::game_server::commands {
namespace {

struct DeckKind {
  std::string_view store;      // the kind in the decks table
  std::string_view countKey;   // the settings key of the number of decks
  std::string_view idKey;      // the key of a deck's id in a deck record
  std::string_view slotKey;    // the key of a slot, followed by its number
  std::string_view master;     // the master table of the items
  std::string_view masterKey;  // the item id's key there
  int slots;
};

constexpr DeckKind kStampDecks{Store::kStamp,  "stampDeckCount", "deckId", "stampId",
                               "mstStampList", "stampId",        5};
constexpr DeckKind kCyalumeDecks{Store::kCyalume,
                                 "cyalumeDeckCount",
                                 "cyalumeDeckId",
                                 "cyalumeId",
                                 "mstCyalumeList",
                                 "cyalumeId",
                                 5};
constexpr DeckKind kGoodsDecks{Store::kGoods,
                               "supportGoodsDeckCount",
                               "deckId",
                               "goodsId",
                               "mstSupportGoodsList",
                               "goodsId",
                               3};

std::int32_t CheckedDeckId(const CommandContext& c, const DeckKind& kind, std::int32_t id) {
  if (id < 1 || id > NumberOr(c.catalogue.File("settings"), kind.countKey, 3)) Fail(kNotFound);
  return id;
}

// Stores the decks of the list; each slot holds 0 or an item the master table knows. Stamps
// and goods must be owned; a glow stick may stand in a deck after the last one was used up.
void StoreDecks(CommandContext& c, const DeckKind& kind, const json::array& decks) {
  for (const json::value& entry : decks) {
    const json::object* deck = entry.if_object();
    if (deck == nullptr) Fail(kBadRequest);
    const std::int32_t deckId = CheckedDeckId(c, kind, IntOf(*deck, kind.idKey));
    for (int slot = 1; slot <= kind.slots; ++slot) {
      const std::int32_t item = IntOf(*deck, std::string(kind.slotKey) + std::to_string(slot));
      if (item < 0) Fail(kBadValue);
      if (item != 0) {
        if (c.catalogue.FindRecord(kind.master, kind.masterKey, item) == nullptr) Fail(kNotFound);
        if (kind.store != Store::kCyalume && c.store.OwnedCount(c.userId, kind.store, item) <= 0) {
          Fail(kNotFound);
        }
      }
      c.store.SetDeckSlot(c.userId, kind.store, deckId, slot, item);
    }
  }
}

void SetCurrent(CommandContext& c, const DeckKind& kind, std::string_view column,
                std::int32_t deckId) {
  c.store.SetUserValue(c.userId, column, CheckedDeckId(c, kind, deckId));
}

}  // namespace

void SetStampDeck(CommandContext& c) {
  SetCurrent(c, kStampDecks, "stamp_deck_id", c.Int("deckId"));
  StoreDecks(c, kStampDecks, c.Array("userStampDeckList"));
  c.withUserInfo = true;
}

void SetCyalumeDeck(CommandContext& c) {
  SetCurrent(c, kCyalumeDecks, "cyalume_deck_id", c.Int("cyalumeDeckId"));
  StoreDecks(c, kCyalumeDecks, c.Array("userCyalumeDeckList"));
  c.withUserInfo = true;
}

void SetIngameItemDeck(CommandContext& c) {
  SetCurrent(c, kStampDecks, "stamp_deck_id", c.Int("stampDeckId"));
  StoreDecks(c, kStampDecks, c.Array("userStampDeckList"));
  SetCurrent(c, kCyalumeDecks, "cyalume_deck_id", c.Int("cyalumeDeckId"));
  StoreDecks(c, kCyalumeDecks, c.Array("userCyalumeDeckList"));
  c.withUserInfo = true;
}

void SetSupportGoodsDeck(CommandContext& c) {
  SetCurrent(c, kGoodsDecks, "support_goods_deck_id", c.Int("deckId"));
  StoreDecks(c, kGoodsDecks, c.Array("userSupportGoodsDeckList"));
  c.withUserInfo = true;
}

}  // namespace dobon::game_server::commands

// The exchange: the offers of the catalogue's exchange events, paid with coins or, for events
// of type 3, with Azurite.
namespace dobon::game_server::commands {
namespace {

constexpr std::int32_t kAzuriteExchange = 3;

// The event and offer of a goods id; none when no event offers it.
std::pair<const json::object*, const json::object*> FindOffer(const CommandContext& c,
                                                              std::int64_t goodsId) {
  for (const json::value& event : ArrayOr(c.catalogue.File("exchange"), "mstExchangeList")) {
    if (!event.is_object()) continue;
    for (const json::value& offer : ArrayOr(event.as_object(), "goodsList")) {
      if (offer.is_object() && NumberOr(offer.as_object(), "goodsId", 0) == goodsId) {
        return {&event.as_object(), &offer.as_object()};
      }
    }
  }
  return {nullptr, nullptr};
}

}  // namespace

void GetExchangeInfo(CommandContext& c) {
  c.answer["masterDataInfo"] = json::object{
      {"mstExchangeList", json::array(ArrayOr(c.catalogue.File("exchange"), "mstExchangeList"))}};
}

void Exchange(CommandContext& c) {
  const auto [event, offer] = FindOffer(c, c.Int("goodsId"));
  if (offer == nullptr) Fail(kNotFound);
  const std::string_view column =
      NumberOr(*event, "exchangeType", 0) == kAzuriteExchange ? "kirameki_pt" : "coin";
  const auto rewardType = static_cast<std::int32_t>(NumberOr(*offer, "rewardType", 0));
  const auto rewardId = static_cast<std::int32_t>(NumberOr(*offer, "rewardId", 0));
  // Icons, titles and stamps are had once.
  const std::string_view once = rewardType == 40   ? Store::kIcon
                                : rewardType == 50 ? Store::kSyogo
                                : rewardType == 60 ? Store::kStamp
                                                   : std::string_view{};
  if (!once.empty() && c.store.OwnedCount(c.userId, once, rewardId) > 0) Fail(kBadValue);
  const std::int64_t price = NumberOr(*offer, "price", 0);
  const std::int64_t held = c.store.UserValue(c.userId, column);
  if (price < 0 || held < price) Fail(kNotEnough);
  c.store.SetUserValue(c.userId, column, held - price);
  c.store.GrantReward(c.userId, rewardType, rewardId,
                      static_cast<std::int32_t>(NumberOr(*offer, "rewardCnt", 1)));
  c.withUserInfo = true;
}

}  // namespace dobon::game_server::commands
