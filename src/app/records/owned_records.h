#pragma once

// The records of what the player owns or has progressed in, as the lists of `userInfo` hold
// them. Keys equal field names unless a comment says otherwise.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/json_based.h"
#include "app/json_based_list.h"

namespace dobon::app {

struct userIcon : IJsonBasedObject {
  std::int32_t iconId = 0;
  std::int32_t level = 0;    // level of a rare icon
  std::int32_t iconCnt = 0;  // gathered toward the next rare-icon level
  bool isNew = false;
  bool ParseJSON(const json::value& jo) override;
};
struct userIconList : NamedList<userIcon, "userIconList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&userIcon::iconId, id); }
};

// One day of a login-bonus series (daily, come-back and subscriber bonuses share the shape).
struct LoginBonusDay : IJsonBasedObject {
  std::int32_t loginCnt = 0;
  std::int32_t loginType = 0;  // 0 not received, 1 received, 2 received today
  std::int32_t rewardType = 0;
  std::int32_t rewardId = 0;
  std::int32_t rewardCnt = 0;
  std::string description;
  bool ParseJSON(const json::value& jo) override;
};
struct userLoginBonus : LoginBonusDay {};
struct userComeBackLoginBonus : LoginBonusDay {};
struct userSsLoginBonus : LoginBonusDay {};
using userLoginBonusList = NamedList<userLoginBonus, "userLoginBonusList">;
using userComeBackLoginBonusList = NamedList<userComeBackLoginBonus, "userComeBackLoginBonusList">;
using userSsLoginBonusList = NamedList<userSsLoginBonus, "userSsLoginBonusList">;

struct userCoinUpTicket : IJsonBasedObject {
  std::int32_t coinUpTicketId = 0;
  std::int32_t ticketCnt = 0;
  bool ParseJSON(const json::value& jo) override;
};
struct userCoinUpTicketList : NamedList<userCoinUpTicket, "userCoinUpTicketList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&userCoinUpTicket::coinUpTicketId, id); }
};

struct userCardExpUpTicket : IJsonBasedObject {
  std::int32_t cardExpUpTicketId = 0;
  std::int32_t ticketCnt = 0;
  bool ParseJSON(const json::value& jo) override;
};
struct userCardExpUpTicketList : NamedList<userCardExpUpTicket, "userCardExpUpTicketList"> {
  Ptr FindById(std::int32_t id) const {
    return FindBy(&userCardExpUpTicket::cardExpUpTicketId, id);
  }
};

struct userSyogo : IJsonBasedObject {
  std::int32_t syogoId = 0;
  std::int32_t achieveCnt = 0;  // sets the title's star tier
  bool isNew = false;
  bool ParseJSON(const json::value& jo) override;
};
struct userSyogoList : NamedList<userSyogo, "userSyogoList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&userSyogo::syogoId, id); }
};

struct userGameRecord : IJsonBasedObject {
  std::int32_t recordType = 0;  // 1 to 3, one per page of the play records
  std::int32_t playCnt = 0;
  std::string aveAgari;  // integer part only: the sent text up to its first "."
  std::int32_t useHeartCnt = 0;
  std::int32_t skipCnt = 0;
  std::int32_t reverseCnt = 0;
  std::int32_t eightCnt = 0;
  std::int32_t draw2Cnt = 0;
  std::int32_t draw3Cnt = 0;
  std::int32_t dobonCnt = 0;
  std::int32_t dobonGaeshiCnt = 0;
  std::int32_t burstCnt = 0;
  std::int32_t maxStraightAgariCnt = 0;
  bool ParseJSON(const json::value& jo) override;
};
struct userGameRecordList : NamedList<userGameRecord, "userGameRecordList"> {
  Ptr FindById(std::int32_t type) const { return FindBy(&userGameRecord::recordType, type); }
};

struct userIconBudge : IJsonBasedObject {
  enum iconBudgeTypes : std::int32_t {
    budge_present = 1,
    budge_notice = 2,
    budge_event = 3,
    budge_mission = 4,
    budge_friend = 5,
    budge_pending = 6,
    budge_heart = 7,
  };
  std::int32_t budgeType = 0;
  std::int32_t dispCnt = 0;
  bool ParseJSON(const json::value& jo) override;
};
// Badge counters are merged: an answer updates the types it names and never removes one.
struct userIconBudgeList : NamedList<userIconBudge, "userIconBudgeList"> {
  using JSonBasedList::ParseJSON;
  bool ParseJSON(const json::value* jo) override;
  Ptr FindById(std::int32_t type) const { return FindBy(&userIconBudge::budgeType, type); }
};

struct userStamp : IJsonBasedObject {
  std::int32_t stampId = 0;
  bool isNew = false;
  bool ParseJSON(const json::value& jo) override;
};
struct userStampList : NamedList<userStamp, "userStampList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&userStamp::stampId, id); }
};

struct userStampDeck : IJsonBasedObject {
  static constexpr int maxStampCnt = 5;
  static constexpr const char* stampIdKey = "stampId{0}";
  std::int32_t deckId = 0;
  std::array<std::int32_t, maxStampCnt> stampIds{};  // 0 = empty slot
  void Copy(const userStampDeck& source);
  bool ParseJSON(const json::value& jo) override;
};
struct userStampDeckList : NamedList<userStampDeck, "userStampDeckList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&userStampDeck::deckId, id); }
};

struct userMissionWeekly : IJsonBasedObject {
  std::int64_t missionSeq = 0;  // sent back when the reward is received
  std::int32_t missionId = 0;
  std::int32_t targetDate = 0;
  std::int32_t progressValue = 0;
  std::int32_t targetValue = 0;
  std::int32_t status = 0;  // 0 in progress, 1 achieved, 2 received
  std::string receiveLimitMsg;
  bool ParseJSON(const json::value& jo) override;
};
struct userMissionWeeklyList : NamedList<userMissionWeekly, "userMissionWeeklyList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&userMissionWeekly::missionId, id); }
};

struct userMissionNorma : IJsonBasedObject {
  std::int32_t missionId = 0;
  std::int32_t progressValue = 0;
  std::int32_t targetValue = 0;
  std::int32_t status = 0;
  bool ParseJSON(const json::value& jo) override;
};
struct userMissionNormalList : NamedList<userMissionNorma, "userMissionNormalList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&userMissionNorma::missionId, id); }
};

struct userMissionEvent : IJsonBasedObject {
  std::int32_t missionId = 0;
  std::int32_t progressValue = 0;
  std::int32_t targetValue = 0;
  std::int32_t status = 0;
  std::optional<std::string> receiveLimitMsg;  // none when the key is missing
  bool ParseJSON(const json::value& jo) override;
};
struct userMissionEventList : NamedList<userMissionEvent, "userMissionEventList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&userMissionEvent::missionId, id); }
};

struct userSpecialLoginBonus : IJsonBasedObject {
  struct Bonus : LoginBonusDay {};
  std::optional<std::vector<Bonus>> bonusList;  // none when the key is missing
  bool ParseJSON(const json::value& jo) override;
};
using userSpecialLoginBonusList = NamedList<userSpecialLoginBonus, "userSpecialLoginBonusList">;

struct userBirthdayLoginBonus : IJsonBasedObject {
  std::int32_t cardId = 0;  // card of the member whose birthday it is
  std::string imageUrl;
  bool ParseJSON(const json::value& jo) override;
};
using userBirthdayLoginBonusList = NamedList<userBirthdayLoginBonus, "userBirthdayLoginBonusList">;

struct userCyalume : IJsonBasedObject {
  std::int32_t cyalumeId = 0;
  std::int32_t cyalumeCnt = 0;
  bool isNew = false;
  bool ParseJSON(const json::value& jo) override;
};
struct userCyalumeList : NamedList<userCyalume, "userCyalumeList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&userCyalume::cyalumeId, id); }
};

struct userCyalumeDeck : IJsonBasedObject {
  static constexpr int maxCyalumeCnt = 5;
  std::int32_t cyalumeDeckId = 0;
  std::array<std::int32_t, maxCyalumeCnt> cyalumeIds{};  // "cyalumeId1".., 0 = empty slot
  void Copy(const userCyalumeDeck& source);
  bool ParseJSON(const json::value& jo) override;
};
struct userCyalumeDeckList : NamedList<userCyalumeDeck, "userCyalumeDeckList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&userCyalumeDeck::cyalumeDeckId, id); }
};

struct userSupportGoods : IJsonBasedObject {
  std::int32_t goodsId = 0;
  std::int32_t goodsCnt = 0;
  bool isNew = false;
  bool ParseJSON(const json::value& jo) override;
};
struct userSupportGoodsList : NamedList<userSupportGoods, "userSupportGoodsList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&userSupportGoods::goodsId, id); }
};

struct userSupportGoodsDeck : IJsonBasedObject {
  static constexpr int maxGoodsCnt = 3;
  std::int32_t deckId = 0;
  std::array<std::int32_t, maxGoodsCnt> goodsIds{};  // "goodsId1".., 0 = empty slot
  void Copy(const userSupportGoodsDeck& source);
  bool ParseJSON(const json::value& jo) override;
};
struct userSupportGoodsDeckList : NamedList<userSupportGoodsDeck, "userSupportGoodsDeckList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&userSupportGoodsDeck::deckId, id); }
};

}  // namespace dobon::app
