/*
 * Fills the card, deck, collection, present and history records from the server's JSON and copies
 * decks and collections. Each ParseJSON hands ParseRecord a lambda that reads the keys one by one.
 * A lambda returning bool can fail the record from within, while one returning nothing leaves that
 * to the reader. Nested lists are handled by hand, since a missing key, a null and an empty list
 * mean different things.
 */
#include "app/records/card_records.h"

#include "app/master_data.h"

namespace dobon::app {

bool userIdolCard::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("cardSerialNo", cardSerialNo);
    r("cardId", cardId);
    r("memberId", memberId);
    r("level", level);
    r("exp", exp);
    r("isNew", isNew);
    // Divided as a double before narrowing, so 1525 becomes 15.25. The next line keeps the raw
    // 1525 for exact integer use. A missing key gives 0 in both.
    suicidePctg = static_cast<float>(r.Double("suicidePctg") / 100);
    suicidePctgNum = r.Int("suicidePctg");
    gpSuicidePctg = static_cast<float>(r.Double("gpSuicidePctg") / 100);
  });
}

void userIdolCardDeck::Copy(const userIdolCardDeck& source) {
  cardDeckId = source.cardDeckId;
  oshiCardSerialNo = source.oshiCardSerialNo;
  memberId = source.memberId;
  // The member has the same name as its type, hence the app:: here. The new list is complete
  // before it replaces the old one, so copying a deck onto itself also works.
  auto list = std::make_shared<app::userIdolCardList>();
  if (source.userIdolCardList) {
    for (const auto& card : *source.userIdolCardList) {
      list->Add(card ? std::make_shared<userIdolCard>(*card) : std::make_shared<userIdolCard>());
    }
  }
  userIdolCardList = std::move(list);
}

bool userIdolCardDeck::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("cardDeckId", cardDeckId);
    r("oshiCardSerialNo", oshiCardSerialNo);
    r("memberId", memberId);
    const json::value* cards = r.Find("userIdolCardList");
    // A missing or null key leaves the current list alone; a value that is not an array replaces
    // it with an empty list.
    if (cards == nullptr) return;
    // Null slots stay as empty cards so that every slot keeps its place.
    auto list = std::make_shared<app::userIdolCardList>();
    if (const json::array* array = cards->if_array()) {
      for (const json::value& element : *array) {
        auto card = std::make_shared<userIdolCard>();
        // The card's own result is not passed on: a card that fails to parse still takes its slot,
        // so later slots do not shift.
        if (!element.is_null()) card->ParseJSON(element);
        list->Add(std::move(card));
      }
    }
    userIdolCardList = std::move(list);
  });
}

bool userCollection::userCardCnt::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("rarityType", rarityType);
    r("userCardCnt", cardCnt);
  });
}

// The counts are copied by value, but the master record is shared with the source.
void userCollection::Copy(const userCollection& source) {
  memberId = source.memberId;
  intimacyLevel = source.intimacyLevel;
  mstIdol = source.mstIdol;
  mstCardCnt = source.mstCardCnt;
  isNew = source.isNew;
  userCardCntList = source.userCardCntList.value_or(std::vector<userCardCnt>{});
}

bool userCollection::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("memberId", memberId);
    r("intimacyLevel", intimacyLevel);
    // Must follow the read of memberId, which is the key of this lookup. An unknown member gives
    // null and does not fail the parse.
    mstIdol = MasterData::Instance().mstIdolMemberList->FindById(memberId);
    r("mstCardCnt", mstCardCnt);
    r("isNew", isNew);
    const json::value* counts = r.Find("userCardCntList");
    if (counts == nullptr) return true;
    // Starts a new list, so a second parse replaces the counts and does not append to them.
    userCardCntList.emplace();
    return ReadElements(*counts, *userCardCntList);
  });
}

bool PresentRecord::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("presentSeq", presentSeq);
    r("rewardType", rewardType);
    r("rewardId", rewardId);
    r("rewardCnt", rewardCnt);
    r("title", title);
    r("body", body);
  });
}

bool userGameRecordHistory::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("elapsedDt", elapsedDt);
    r("heartCnt", heartCnt);
    r("coinUpTicketId", coinUpTicketId);
    r("cardExpUpTicketId", cardExpUpTicketId);
    r("oshiMemberPt", oshiMemberPt);
  });
}

}  // namespace dobon::app
