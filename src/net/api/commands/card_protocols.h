#pragma once

// The commands of cards, decks, gacha, items and the exchange that carry answer keys of their
// own or a request of their own shape. The others go through Client::SendKeyed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>

#include "app/records/card_records.h"
#include "app/records/catalogue_records.h"
#include "app/records/gacha_records.h"
#include "app/records/goods_records.h"
#include "app/records/owned_records.h"
#include "net/api/protocol.h"

namespace dobon::api {

// One deck of a deck request: `idKey` with the deck's id, then the slot ids under `slotKey`
// followed by the position from 1. None unless the deck holds exactly `slotCnt` ids: the server
// reads a fixed set of slot keys, so a short deck would lose its last slots and the ids past
// the last key could not be sent at all.
std::optional<json::object> DeckObject(std::string_view idKey, std::int32_t deckId,
                                       std::string_view slotKey,
                                       std::span<const std::int32_t> slotIds, std::size_t slotCnt);

// "gacha": one draw. Its answer goes straight into the user state (GameData's gacha fields)
// for the draw scene, all of them at once and only from a successful answer.
class gacha final : public Protocol {
 public:
  // What a draw's prizes are.
  enum PRIZETYPE : std::int32_t { CARD = 1, ICON = 2, SUPPORT = 3 };

  gacha() : Protocol("gacha") {}
  bool Create(std::int32_t gachaId, std::int32_t memberId);
  // Once the common answer succeeds the server has made the draw, so a part of its report that
  // cannot be read (null, missing or of another kind) gives that field's default instead of a
  // failure that would tell the player nothing was drawn.
  bool Parse(const json::value& jo) override;
};

// "getGachaInfo": the gacha groups on offer and the player's draw allowances.
class getGachaInfo final : public Protocol {
 public:
  getGachaInfo() : Protocol("getGachaInfo") {}
  bool Create(std::int32_t memberId);
  bool Parse(const json::value& jo) override;

  std::int32_t cardGachaTicketCnt = 0;
  std::int32_t memberId = 0;   // the member of the favourite-member gacha
  std::int32_t remainCnt = 0;  // draws left of that gacha
  // None without "masterDataInfo"; empty when it holds no list.
  std::shared_ptr<app::mstGachaGroupList> mstGachaGroupList;
};

// "getIdolCardList": the cards of one member (0: the archive of graduated members).
class getIdolCardList final : public Protocol {
 public:
  getIdolCardList() : Protocol("getIdolCardList") {}
  bool Create(std::int32_t memberId);
  bool Parse(const json::value& jo) override;

  std::shared_ptr<app::Intimacy> intimacy;  // none when missing or not read whole
  std::shared_ptr<app::userIdolCardList> userIdolCardList;
};

// "getIdolMovieUrl": the address of a card's movie.
class getIdolMovieUrl final : public Protocol {
 public:
  getIdolMovieUrl() : Protocol("getIdolMovieUrl") {}
  bool Create(std::int64_t cardSerialNo);
  bool Parse(const json::value& jo) override;

  std::string movieUrl;
};

// "getCollectionInfoList": the collection summary per member.
class getCollectionInfoList final : public Protocol {
 public:
  getCollectionInfoList() : Protocol("getCollectionInfoList") {}
  bool Parse(const json::value& jo) override;

  std::shared_ptr<app::userCollectionList> userCollectionList;
  std::int32_t archiveCardCnt = 0;
};

// "getAutoSelectDeckList": automatic deck proposals around a favourite card.
class getAutoSelectDeckList final : public Protocol {
 public:
  getAutoSelectDeckList() : Protocol("getAutoSelectDeckList") {}
  bool Create(std::int32_t setCardDeckId, std::int64_t setCardSerialNo);
  bool Parse(const json::value& jo) override;

  std::shared_ptr<app::autoIdolCardDeckList> autoIdolCardDeckList;  // "userIdolCardDeckList"
  std::shared_ptr<app::userIdolCardList> autoIdolCardList;          // "userIdolCardList"
  std::int32_t intimacyLevel = 0;
};

// "setIdolCardDeck": the selected card deck and the decks that changed.
class setIdolCardDeck final : public Protocol {
 public:
  static constexpr std::size_t kDeckCardCnt = 5;

  setIdolCardDeck() : Protocol("setIdolCardDeck") {}
  // `decks` may be none or empty: then only the selection is sent. False when a deck is not
  // five cards (an empty slot is a card with serial 0), so no deck is ever sent cut short.
  bool Create(std::int32_t setCardDeckId, const app::userIdolCardDeckList* decks);
};

// "setStampDeck": the selected stamp deck and the stamp decks.
class setStampDeck final : public Protocol {
 public:
  static constexpr int maxStampCnt = 5;

  setStampDeck() : Protocol("setStampDeck") {}
  bool Create(std::int32_t deckId, std::span<const app::userStampDeck> decks);
};

// "setCyalumeDeck": the selected glow-stick deck and the glow-stick decks.
class setCyalumeDeck final : public Protocol {
 public:
  static constexpr int maxCyalumeCnt = 5;

  setCyalumeDeck() : Protocol("setCyalumeDeck") {}
  bool Create(std::int32_t cyalumeDeckId, std::span<const app::userCyalumeDeck> decks);
};

static_assert(std::tuple_size_v<decltype(app::userStampDeck::stampIds)> ==
              setStampDeck::maxStampCnt);
static_assert(std::tuple_size_v<decltype(app::userCyalumeDeck::cyalumeIds)> ==
              setCyalumeDeck::maxCyalumeCnt);

// "setIngameItemDeck": the stamp and glow-stick decks of the match-item page in one request.
class setIngameItemDeck final : public Protocol {
 public:
  setIngameItemDeck() : Protocol("setIngameItemDeck") {}
  bool Create(std::int32_t stampDeckId, std::span<const app::userStampDeck> stampDecks,
              std::int32_t cyalumeDeckId, std::span<const app::userCyalumeDeck> cyallumeDecks);
};

// "setSupportGoodsDeck": the selected support-goods deck and the support-goods decks.
class setSupportGoodsDeck final : public Protocol {
 public:
  setSupportGoodsDeck() : Protocol("setSupportGoodsDeck") {}
  bool Create(std::int32_t deckId, std::span<const app::userSupportGoodsDeck> decks);
};

// "getExchangeInfo": the exchange events and their goods.
class getExchangeInfo final : public Protocol {
 public:
  getExchangeInfo() : Protocol("getExchangeInfo") {}
  bool Parse(const json::value& jo) override;

  // None without "masterDataInfo"; empty when it holds no list.
  std::shared_ptr<app::mstExchangeList> mstExchangeList;
};

// "resetNewFlg" clears "new" marks; the command itself is keyed ("targetTypes" and "targetIds",
// each several entries joined by "|"; id 0 where a mark is not per member).
struct resetNewFlg {
  enum FlagType : std::int32_t {
    flg_card = 1,  // the cards of one member: the id is the member id
    flg_icon = 2,
    flg_syougou = 3,
    flg_syutamp = 4,
    flg_friend_list = 5,
    flg_friend_pending = 6,
    flg_cyalume = 7,
    flg_goods = 8,
  };
};

}  // namespace dobon::api
