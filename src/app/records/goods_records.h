/*
 * Declares plain records whose fields start at zero or false until ParseJSON fills them, and list
 * types that carry the JSON name of their array. supportGoodsInfoList adds a search by goods id;
 * the evolution list is an alias without one.
 */
#pragma once

// Intimacy with a member, the goods of an exchange event, and the support goods a draw or a
// present receipt brought.

#include <cstdint>

#include "app/json_based.h"
#include "app/json_based_list.h"

namespace dobon::app {

struct Intimacy : IJsonBasedObject {
  std::int32_t level = 0;
  std::int32_t exp = 0;
  std::int32_t maxExp = 0;
  bool ParseJSON(const json::value& jo) override;
};

struct ExchangeGoods : IJsonBasedObject {
  std::int32_t goodsId = 0;
  std::int32_t rewardType = 0;
  std::int32_t rewardId = 0;
  std::int32_t rewardCnt = 0;
  std::int32_t costType = 0;
  std::int32_t price = 0;
  std::int32_t newFlg = 0;
  bool ParseJSON(const json::value& jo) override;
};

struct supportGoodsInfo : IJsonBasedObject {
  bool isNew = false;
  std::int32_t goodsId = 0;
  bool isEvolutioned = false;
  bool ParseJSON(const json::value& jo) override;
};
// The quoted name is the key the array is looked up under, so it has to follow the JSON and not a
// renaming of the type.
struct supportGoodsInfoList : NamedList<supportGoodsInfo, "supportGoodsInfoList"> {
  // Gives null when no record has this id, so test the result before using it.
  Ptr FindById(std::int32_t id) const { return FindBy(&supportGoodsInfo::goodsId, id); }
};

struct supportGoodsEvolutionInfo : IJsonBasedObject {
  bool isNew = false;
  std::int32_t goodsId = 0;
  bool ParseJSON(const json::value& jo) override;
};
using supportGoodsEvolutionInfoList =
    NamedList<supportGoodsEvolutionInfo, "supportGoodsEvolutionInfoList">;

}  // namespace dobon::app
