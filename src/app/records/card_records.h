#pragma once

// The player's idol cards and card decks, the collection summary per member, the two present
// boxes and the play history.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/json_based.h"
#include "app/json_based_list.h"
#include "app/records/member_records.h"

namespace dobon::app {

struct userIdolCard : IJsonBasedObject {
  std::int64_t cardSerialNo = 0;  // 0 marks an empty deck slot
  std::int32_t cardId = 0;
  std::int32_t memberId = 0;
  std::int32_t level = 0;
  std::int32_t exp = 0;
  bool isNew = false;
  float suicidePctg = 0;            // percent: "suicidePctg" / 100
  std::int32_t suicidePctgNum = 0;  // hundredths of a percent: "suicidePctg" as an integer
  float gpSuicidePctg = 0;          // percent: "gpSuicidePctg" / 100
  void Copy(const userIdolCard& source) { *this = source; }
  bool ParseJSON(const json::value& jo) override;
};
struct userIdolCardList : NamedList<userIdolCard, "userIdolCardList"> {
  Ptr FindByCardId(std::int32_t id) const { return FindBy(&userIdolCard::cardId, id); }
  Ptr FindByMemberId(std::int32_t id) const { return FindBy(&userIdolCard::memberId, id); }
  Ptr FindBySerialNo(std::int64_t no) const { return FindBy(&userIdolCard::cardSerialNo, no); }
};

struct userIdolCardDeck : IJsonBasedObject {
  std::int32_t cardDeckId = 0;  // counted from 1
  std::int64_t oshiCardSerialNo = 0;
  std::int32_t memberId = 0;
  // The slots in order; an empty slot is a card with serial 0. None until a parse sends them.
  std::shared_ptr<app::userIdolCardList> userIdolCardList;
  // Makes this deck an independent copy: new cards, same order. A source without a card list
  // gives an empty list.
  void Copy(const userIdolCardDeck& source);
  bool ParseJSON(const json::value& jo) override;
};
struct userIdolCardDeckList : NamedList<userIdolCardDeck, "userIdolCardDeckList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&userIdolCardDeck::cardDeckId, id); }
  // The deck at position `cardDeckId` − 1 (the server sends decks in id order from 1); none
  // outside the list.
  Ptr AtDeckId(std::int32_t cardDeckId) const { return At(std::ptrdiff_t{cardDeckId} - 1); }
};

struct userCollection : IJsonBasedObject {
  struct userCardCnt : IJsonBasedObject {
    std::int32_t rarityType = 0;
    std::int32_t cardCnt = 0;  // key "userCardCnt"
    bool ParseJSON(const json::value& jo) override;
  };
  std::optional<std::vector<userCardCnt>> userCardCntList;
  std::int32_t memberId = 0;
  std::int32_t intimacyLevel = 0;
  std::int32_t mstCardCnt = 0;
  bool isNew = false;
  // The member's master record, looked up while parsing; none when the master lacks it.
  std::shared_ptr<mstIdolMember> mstIdol;
  // A source without a count list gives an empty one.
  void Copy(const userCollection& source);
  bool ParseJSON(const json::value& jo) override;
};
struct userCollectionList : NamedList<userCollection, "userCollectionList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&userCollection::memberId, id); }
};

struct PresentRecord : IJsonBasedObject {
  std::int64_t presentSeq = 0;  // sent back to receive the present
  std::int32_t rewardType = 0;
  std::int32_t rewardId = 0;
  std::int32_t rewardCnt = 0;
  std::string title;
  std::string body;
  bool ParseJSON(const json::value& jo) override;
};
struct userPresentBox : PresentRecord {};
struct userFriendPresentBox : PresentRecord {};
struct userPresentBoxList : NamedList<userPresentBox, "userPresentBoxList"> {
  Ptr FindById(std::int64_t seq) const { return FindBy(&userPresentBox::presentSeq, seq); }
};
struct userFriendPresentBoxList : NamedList<userFriendPresentBox, "userFriendPresentBoxList"> {
  Ptr FindById(std::int64_t seq) const { return FindBy(&userFriendPresentBox::presentSeq, seq); }
};

struct userGameRecordHistory : IJsonBasedObject {
  std::string elapsedDt;
  std::int32_t heartCnt = 0;
  std::int32_t coinUpTicketId = 0;
  std::int32_t cardExpUpTicketId = 0;
  std::int32_t oshiMemberPt = 0;
  bool ParseJSON(const json::value& jo) override;
};
using userGameRecordHistoryList = NamedList<userGameRecordHistory, "userGameRecordHistoryList">;

}  // namespace dobon::app
