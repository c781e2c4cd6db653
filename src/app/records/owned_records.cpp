/*
 * Fills the records of what a player owns and has reached from JSON, mostly key by key into fields
 * of the same name. Three types do more: userGameRecord cuts a text down to its whole part,
 * userSpecialLoginBonus tells an absent list from an empty one, and userIconBudgeList updates
 * counters it already holds. The deck records read numbered slots and can take over another deck
 * through Copy.
 */
#include "app/records/owned_records.h"

namespace dobon::app {

bool userIcon::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("iconId", iconId);
    r("level", level);
    r("iconCnt", iconCnt);
    r("isNew", isNew);
  });
}

bool LoginBonusDay::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("loginCnt", loginCnt);
    r("loginType", loginType);
    r("rewardType", rewardType);
    r("rewardId", rewardId);
    r("rewardCnt", rewardCnt);
    r("description", description);
  });
}

bool userCoinUpTicket::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("coinUpTicketId", coinUpTicketId);
    r("ticketCnt", ticketCnt);
  });
}

bool userCardExpUpTicket::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("cardExpUpTicketId", cardExpUpTicketId);
    r("ticketCnt", ticketCnt);
  });
}

bool userSyogo::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("syogoId", syogoId);
    r("achieveCnt", achieveCnt);
    r("isNew", isNew);
  });
}

bool userGameRecord::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("recordType", recordType);
    r("playCnt", playCnt);
    aveAgari = r.Text("aveAgari");
    // Keeps what stands before the first point, cutting and not rounding: 19.9 becomes 19. Without
    // a point, find gives npos and substr keeps the whole text.
    aveAgari = aveAgari.substr(0, aveAgari.find('.'));
    r("useHeartCnt", useHeartCnt);
    r("skipCnt", skipCnt);
    r("reverseCnt", reverseCnt);
    r("eightCnt", eightCnt);
    r("draw2Cnt", draw2Cnt);
    r("draw3Cnt", draw3Cnt);
    r("dobonCnt", dobonCnt);
    r("dobonGaeshiCnt", dobonGaeshiCnt);
    r("burstCnt", burstCnt);
    r("maxStraightAgariCnt", maxStraightAgariCnt);
  });
}

bool userIconBudge::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("budgeType", budgeType);
    r("dispCnt", dispCnt);
  });
}

// Merges elements by budgeType. A type already in the list updates its existing counter object, so
// holders of that shared pointer see the new count. Two elements of one type end up in one
// counter, with the later one written last.
bool userIconBudgeList::ParseJSON(const json::value* jo) {
  const json::value* taken = Take(jo);
  // A missing value or one that is not an array fails before the loop adds a counter.
  if (taken == nullptr || !taken->is_array()) return false;
  for (const json::value& element : taken->get_array()) {
    std::int32_t type = 0;
    // The type is read on its own first, because the counter to fill must be chosen before the
    // element can be parsed into it. An element that fails here is skipped and the loop goes on.
    if (!ParseRecord(element, [&](const JsonReader& r) { type = r.Int("budgeType"); })) continue;
    Ptr counter = FindById(type);
    if (!counter) {
      counter = std::make_shared<userIconBudge>();
      // Added before it is filled; the parse below stores budgeType, which lets a later element of
      // the same type find this counter.
      Add(counter);
    }
    counter->ParseJSON(element);
  }
  // True says that the array was found, not that each element was used.
  return true;
}

bool userStamp::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("stampId", stampId);
    r("isNew", isNew);
  });
}

// Takes the deck id along with the slots, so the target becomes the same deck and not just one
// with equal contents.
void userStampDeck::Copy(const userStampDeck& source) {
  deckId = source.deckId;
  stampIds = source.stampIds;
}

bool userStampDeck::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("deckId", deckId);
    // The numbered stampId keys go into the slots by position, so the order of the slots is part
    // of the data.
    r.Slots("stampId", stampIds);
  });
}

bool userMissionWeekly::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("missionSeq", missionSeq);
    r("missionId", missionId);
    r("targetDate", targetDate);
    r("progressValue", progressValue);
    r("targetValue", targetValue);
    r("status", status);
    r("receiveLimitMsg", receiveLimitMsg);
  });
}

bool userMissionNorma::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("missionId", missionId);
    r("progressValue", progressValue);
    r("targetValue", targetValue);
    r("status", status);
  });
}

bool userMissionEvent::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("missionId", missionId);
    r("progressValue", progressValue);
    r("targetValue", targetValue);
    r("status", status);
    r("receiveLimitMsg", receiveLimitMsg);
  });
}

bool userSpecialLoginBonus::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    const json::value* list = r.Find("bonusList");
    // An absent list is a normal answer and not an error; the field is then left as it was.
    if (list == nullptr) return true;
    // Created before reading, so an empty array gives a list that is present but empty. A broken
    // element fails the parse, yet the list stays present with the elements read before it.
    bonusList.emplace();
    return ReadElements(*list, *bonusList);
  });
}

bool userBirthdayLoginBonus::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("cardId", cardId);
    r("imageUrl", imageUrl);
  });
}

bool userCyalume::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("cyalumeId", cyalumeId);
    r("cyalumeCnt", cyalumeCnt);
    r("isNew", isNew);
  });
}

// Fields are copied by name, so one added to the record has to be added here too, or copies will
// lack it.
void userCyalumeDeck::Copy(const userCyalumeDeck& source) {
  cyalumeDeckId = source.cyalumeDeckId;
  cyalumeIds = source.cyalumeIds;
}

bool userCyalumeDeck::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("cyalumeDeckId", cyalumeDeckId);
    r.Slots("cyalumeId", cyalumeIds);
  });
}

bool userSupportGoods::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("goodsId", goodsId);
    r("goodsCnt", goodsCnt);
    r("isNew", isNew);
  });
}

void userSupportGoodsDeck::Copy(const userSupportGoodsDeck& source) {
  deckId = source.deckId;
  goodsIds = source.goodsIds;
}

bool userSupportGoodsDeck::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("deckId", deckId);
    // Here goodsId is the stem of numbered keys, unlike the single goodsId key that
    // userSupportGoods reads.
    r.Slots("goodsId", goodsIds);
  });
}

}  // namespace dobon::app
