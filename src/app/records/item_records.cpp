/*
 * Fills the master records from JSON. Each ParseJSON passes ParseRecord a lambda that writes
 * straight into the record's fields, key by key in the order listed. The lambdas return nothing,
 * so a failure comes from the reading itself, such as text where a number belongs, and not from a
 * check made here. Absent keys do not fail; in a fresh record the defaults from the header stand
 * for them.
 */
#include "app/records/item_records.h"

namespace dobon::app {

bool mstIcon::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("iconId", iconId);
    r("iconName", iconName);
    // An icon sent without this key counts as not rare.
    r("isRareIcon", isRareIcon);
    r("iconBgId", iconBgId);
  });
}

bool mstRareIconLevel::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("level", level);
    r("lowerCnt", lowerCnt);
    r("upperCnt", upperCnt);
  });
}

bool mstSyogo::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("syogoId", syogoId);
    r("syogoName", syogoName);
    r("syogoType", syogoType);
    r("eventNumber", eventNumber);
    r("bgId", bgId);
  });
}

bool mstStamp::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("stampId", stampId);
    r("stampName", stampName);
    r("idolName", idolName);
  });
}

bool mstCyalume::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("cyalumeId", cyalumeId);
    r("cyalumeName", cyalumeName);
  });
}

bool mstCoinUpTicket::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("coinUpTicketId", coinUpTicketId);
    r("coinUpTicketName", coinUpTicketName);
    r("upPctg", upPctg);
    r("description", description);
  });
}

bool mstCardExpUpTicket::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("cardExpUpTicketId", cardExpUpTicketId);
    r("cardExpUpTicketName", cardExpUpTicketName);
    r("upPctg", upPctg);
    r("description", description);
  });
}

bool mstSupportGoods::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("goodsId", goodsId);
    r("goodsName", goodsName);
    r("goodsGroupId", goodsGroupId);
    r("rarityType", rarityType);
    r("categoryId", categoryId);
    r("upSuicidePctg", upSuicidePctg);
    // Goods sent without this key keep an id of 0 in a fresh record.
    r("evolveGoodsId", evolveGoodsId);
  });
}

bool mstSupportGoodsComboBonus::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    // Reads the numbered keys into the array by position. A text with only categoryId1 = 1 and
    // categoryId2 = 2 gives {1, 2, 0}, so 0 is what an unfilled slot holds.
    r.Slots("categoryId", categoryIds);
    r("upSuicidePctg", upSuicidePctg);
  });
}

bool mstSupportGoodsneedEvCnt::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("rarityType", rarityType);
    r("needCnt", needCnt);
  });
}

bool mstMission::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("missionId", missionId);
    r("missionName", missionName);
    r("missionType", missionType);
    r("clearType", clearType);
    // Unlike the category ids above, these parameters are separate fields, so a further one would
    // need its own line here and its own field in the header.
    r("clearParam1", clearParam1);
    r("clearParam2", clearParam2);
    r("clearParam3", clearParam3);
    r("rewardType", rewardType);
    r("rewardId", rewardId);
    r("rewardCnt", rewardCnt);
    r("description", description);
  });
}

bool mstPushNotification::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("notificationId", notificationId);
    r("title", title);
    r("body", body);
    r("ticker", ticker);
  });
}

bool mstSecretQuestion::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("questionId", questionId);
    r("description", description);
  });
}

bool mstUrl::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    // Read as a plain number, so a type that URLTYPE does not list is stored and not rejected
    // here.
    r("urlType", urlType);
    r("url", url);
  });
}

}  // namespace dobon::app
