/*
 * Fills the goods records from JSON: each ParseJSON hands ParseRecord a reader that maps keys to
 * fields of the same name. Absent keys are accepted, so a text with only some of them still parses
 * and a fresh record keeps its defaults for the rest.
 */
#include "app/records/goods_records.h"

namespace dobon::app {

bool Intimacy::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("level", level);
    r("exp", exp);
    r("maxExp", maxExp);
  });
}

bool ExchangeGoods::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("goodsId", goodsId);
    r("rewardType", rewardType);
    r("rewardId", rewardId);
    r("rewardCnt", rewardCnt);
    r("costType", costType);
    r("price", price);
    r("newFlg", newFlg);
  });
}

bool supportGoodsInfo::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("isNew", isNew);
    r("goodsId", goodsId);
    r("isEvolutioned", isEvolutioned);
  });
}

bool supportGoodsEvolutionInfo::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("isNew", isNew);
    r("goodsId", goodsId);
  });
}

}  // namespace dobon::app
