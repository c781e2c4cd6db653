#pragma once

// What the server reports about card growth, drawn prizes, draw bonuses, the detail texts of a
// gacha group, and automatic deck proposals.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/json_based.h"
#include "app/json_based_list.h"

namespace dobon::app {

struct cardLevelUpInfo : IJsonBasedObject {
  struct CardLevelUp : IJsonBasedObject {
    std::int32_t level = 0;
    std::int32_t exp = 0;
    std::int32_t maxExp = 0;
    float suicidePctg = 0;  // the number, read as a fraction, / 100
    bool ParseJSON(const json::value& jo) override;
  };
  struct EvolveCardInfo : IJsonBasedObject {
    std::int32_t cardId = 0;
    std::int32_t level = 0;
    std::int32_t exp = 0;
    std::int32_t maxExp = 0;
    bool isNew = false;
    float suicidePctg = 0;  // the number, read as an integer, / 100
    bool ParseJSON(const json::value& jo) override;
  };
  bool isNew = false;
  std::int32_t cardId = 0;                                  // the card before any evolution
  std::optional<std::vector<CardLevelUp>> cardLevelUpList;  // step 0 is the state before
  std::optional<EvolveCardInfo> evolveCardInfo;             // set only when it parsed whole
  bool ParseJSON(const json::value& jo) override;
};
struct cardLevelUpInfoList : NamedList<cardLevelUpInfo, "cardLevelUpInfoList"> {
  Ptr FindById(std::int32_t cardId) const { return FindBy(&cardLevelUpInfo::cardId, cardId); }
  // The first record whose evolved card is `cardId`; records without one are passed over.
  Ptr FindByEvolveId(std::int32_t cardId) const {
    return FindFirst([&](const cardLevelUpInfo& r) {
      return r.evolveCardInfo && r.evolveCardInfo->cardId == cardId;
    });
  }
};

struct winPrize : IJsonBasedObject {
  std::int32_t prizeId = 0;  // card, icon or support-goods id, by the answer's prize type
  bool isNew = false;
  std::int32_t expectationType = 0;  // 1-based prize view template
  bool ParseJSON(const json::value& jo) override;
};

struct GachaReward : IJsonBasedObject {
  std::int32_t rewardType = 0;
  std::int32_t rewardId = 0;
  std::int32_t rewardCnt = 0;
  std::string description;
  bool ParseJSON(const json::value& jo) override;
};

struct gachaDetail : IJsonBasedObject {
  struct keyGoods : IJsonBasedObject {
    std::int32_t keyGoodsId = 0;  // a card id, or an icon id for an icon gacha
    bool ParseJSON(const json::value& jo) override;
  };
  std::string gachaTitle;
  std::string contentsTitle;
  std::string contentsBody;
  std::string spanTitle;
  std::string spanBody;
  std::string keyGoodsTitle;
  std::string probabilityTitle;
  std::string probabilityBody;
  std::string goodsTitle;
  std::string goodsBody;
  std::string attentionTitle;
  std::string attentionBody;
  std::vector<keyGoods> keyGoodsList;
  void Copy(const gachaDetail& source) { *this = source; }
  // False when "keyGoodsList" is missing or one of its entries fails; the texts and the
  // entries before stay.
  bool ParseJSON(const json::value& jo) override;
};

struct autoIdolCardDeck : IJsonBasedObject {
  std::string autoSelectDeckName;
  std::int32_t cardDeckId = 0;
  std::int64_t cardSerialNo = 0;
  std::int64_t cardSerialNoN = 0;
  std::int64_t cardSerialNoR = 0;
  std::int64_t cardSerialNoSR = 0;
  std::int64_t cardSerialNoUR = 0;
  std::int64_t cardSerialNoSEC = 0;
  bool ParseJSON(const json::value& jo) override;
};
using autoIdolCardDeckList = NamedList<autoIdolCardDeck, "autoIdolCardDeckList">;

}  // namespace dobon::app
