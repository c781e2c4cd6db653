/*
 * Fills the records for card growth, prizes, gacha texts and proposed decks from the server's
 * JSON. Most are flat; cardLevelUpInfo and gachaDetail hold nested lists and return false from
 * their lambda when a part fails. What was read before the failure stays in the record, so callers
 * must check the result before relying on it.
 */
#include "app/records/gacha_records.h"

namespace dobon::app {

bool cardLevelUpInfo::CardLevelUp::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("level", level);
    r("exp", exp);
    r("maxExp", maxExp);
    // Read as a double, so a fraction in the number survives: 1525.5 gives 15.255.
    suicidePctg = static_cast<float>(r.Double("suicidePctg") / 100);
  });
}

bool cardLevelUpInfo::EvolveCardInfo::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("cardId", cardId);
    r("level", level);
    r("exp", exp);
    r("maxExp", maxExp);
    r("isNew", isNew);
    // Converted to float before the division; in integers 1525 / 100 would give 15 and not 15.25.
    suicidePctg = static_cast<float>(r.Int("suicidePctg")) / 100.0f;
  });
}

bool cardLevelUpInfo::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("isNew", isNew);
    r("cardId", cardId);
    if (const json::value* steps = r.Find("cardLevelUpList")) {
      // An empty array thus gives a list without steps, which differs from none. A failing step
      // ends the parse before the evolved card is looked at.
      cardLevelUpList.emplace();
      if (!ReadElements(*steps, *cardLevelUpList)) return false;
    }
    const json::value* evolved = r.Find("evolveCardInfo");
    if (evolved == nullptr) return true;
    // Parsed into a local first, so a half-read card never reaches evolveCardInfo, whose presence
    // FindByEvolveId takes as proof of an evolution.
    EvolveCardInfo card;
    if (!card.ParseJSON(*evolved)) return false;
    evolveCardInfo = card;
    return true;
  });
}

bool winPrize::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("prizeId", prizeId);
    r("isNew", isNew);
    r("expectationType", expectationType);
  });
}

bool GachaReward::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("rewardType", rewardType);
    r("rewardId", rewardId);
    r("rewardCnt", rewardCnt);
    r("description", description);
  });
}

bool gachaDetail::keyGoods::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) { r("keyGoodsId", keyGoodsId); });
}

bool gachaDetail::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("gachaTitle", gachaTitle);
    r("contentsTitle", contentsTitle);
    r("contentsBody", contentsBody);
    r("spanTitle", spanTitle);
    r("spanBody", spanBody);
    r("keyGoodsTitle", keyGoodsTitle);
    r("probabilityTitle", probabilityTitle);
    r("probabilityBody", probabilityBody);
    r("goodsTitle", goodsTitle);
    r("goodsBody", goodsBody);
    r("attentionTitle", attentionTitle);
    r("attentionBody", attentionBody);
    // Cleared before the key is looked up, so a parse without it does not keep old entries.
    keyGoodsList.clear();
    const json::value* goods = r.Find("keyGoodsList");
    // The null test must come first, as it guards the dereference. Unlike the optional lists
    // above, a missing list here fails the record, though the texts are already stored.
    return goods != nullptr && ReadElements(*goods, keyGoodsList);
  });
}

bool autoIdolCardDeck::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("autoSelectDeckName", autoSelectDeckName);
    r("cardDeckId", cardDeckId);
    // The serials are 64 bits wide like userIdolCard::cardSerialNo, which they must match when a
    // proposed card is looked up.
    r("cardSerialNo", cardSerialNo);
    r("cardSerialNoN", cardSerialNoN);
    r("cardSerialNoR", cardSerialNoR);
    r("cardSerialNoSR", cardSerialNoSR);
    r("cardSerialNoUR", cardSerialNoUR);
    r("cardSerialNoSEC", cardSerialNoSEC);
  });
}

}  // namespace dobon::app
