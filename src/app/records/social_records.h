#pragma once

// Other players as the friend and ranking screens show them: friends, applications, search
// hits, the inviter of an invitation link, and the rows of the rankings.

#include <cstdint>
#include <functional>
#include <string>

#include "app/json_based.h"
#include "app/json_based_list.h"

namespace dobon::app {

// The keys every friend record shares, read in this order.
struct FriendRow : IJsonBasedObject {
  std::string userId;  // sent back as "targetUserId"
  std::string playerName;
  std::int32_t playerRank = 0;
  std::int32_t userType = 0;
  std::int32_t memberId = 0;
  std::int32_t cardId = 0;
  std::int32_t iconId = 0;
  std::int32_t syogoId = 0;  // 0 or less: no title
  std::int32_t syogoCnt = 0;
  std::string lastPlayMsg;
  bool ParseJSON(const json::value& jo) override;

 protected:
  void ReadFriendKeys(const JsonReader& r);
};

// User ids compare as exact text, so "0012" finds only "0012".
template <class Row, ListName Name>
struct FriendList : NamedList<Row, Name> {
  using typename NamedList<Row, Name>::Ptr;
  Ptr FindById(const std::string& userId) const { return this->FindBy(&Row::userId, userId); }
};

struct userFriend : FriendRow {
  bool canSendHeart = false;
  bool isNew = false;
  bool ParseJSON(const json::value& jo) override;
};
using userFriendList = FriendList<userFriend, "userFriendList">;

struct friendPending : FriendRow {
  bool isNew = false;
  bool ParseJSON(const json::value& jo) override;
};
using friendPendingList = FriendList<friendPending, "friendPendingList">;

struct friendApplication : FriendRow {};
using friendApplicationList = FriendList<friendApplication, "friendApplicationList">;

struct recommendedFriend : FriendRow {};
using recommendedFriendList = FriendList<recommendedFriend, "recommendedFriendList">;

// A search hit: no title achievement count, plus "status" (0: the player may apply).
struct searchResultFriend : IJsonBasedObject {
  std::string userId;  // the public id
  std::string playerName;
  std::int32_t playerRank = 0;
  std::int32_t userType = 0;
  std::int32_t memberId = 0;
  std::int32_t cardId = 0;
  std::int32_t iconId = 0;
  std::int32_t syogoId = 0;
  std::string lastPlayMsg;
  std::int32_t status = 0;
  bool ParseJSON(const json::value& jo) override;
};

// The inviter of an invitation link.
struct InviteFriend : IJsonBasedObject {
  std::string userId;
  std::string playerName;
  std::int32_t playerRank = 0;
  std::int32_t userType = 0;
  std::int32_t iconId = 0;
  std::int32_t syogoId = 0;
  std::int32_t syogoCnt = 0;
  std::int32_t memberId = 0;
  std::int32_t cardId = 0;
  std::string lastPlayMsg;
  bool ParseJSON(const json::value& jo) override;
};

// The logged-in player's numeric id, for marking the player's own ranking rows; the user state
// installs the source at start-up. Without a source no row is the player's.
void SetOwnUserIdSource(std::function<std::int32_t()> source);

// A row of a player ranking.
struct PlayerRankingRow : IJsonBasedObject {
  std::int32_t ranking = 0;  // 1 first
  std::int32_t userId = 0;   // a number here, unlike the friend records
  std::string playerName;
  std::int32_t userType = 0;
  std::int32_t iconId = 0;
  std::int32_t syogoId = 0;
  std::int32_t syogoCnt = 0;
  std::int32_t memberId = 0;
  std::int64_t point = 0;
  bool isSelf = false;  // the row is the logged-in player's
  bool ParseJSON(const json::value& jo) override;
};

template <class Row, ListName Name>
struct PlayerRankingList : NamedList<Row, Name> {
  using typename NamedList<Row, Name>::Ptr;
  // The first row of place `ranking`, or none.
  Ptr Get(std::int32_t ranking) const { return this->FindBy(&Row::ranking, ranking); }
};

struct top100 : PlayerRankingRow {};
using top100List = PlayerRankingList<top100, "top100List">;
struct containsOwn : PlayerRankingRow {};
using containsOwnList = PlayerRankingList<containsOwn, "containsOwnList">;

struct IdolRnking : IJsonBasedObject {
  std::int32_t ranking = 0;
  std::int32_t memberId = 0;
  std::int64_t point = 0;
  std::int32_t senbatsuType = 0;  // selection panel number, 0 or less for none
  bool isPreSenbatsuMember = false;
  bool isSnsMember = false;
  bool ParseJSON(const json::value& jo) override;
};
using IdolRnkingList = NamedList<IdolRnking, "IdolRnkingList">;

struct OnlyIdolRanking : IJsonBasedObject {
  std::int32_t ranking = 0;
  std::int32_t memberId = 0;
  std::int64_t point = 0;
  bool isWithin = false;
  bool ParseJSON(const json::value& jo) override;
};
using OnlyIdolRankingList = NamedList<OnlyIdolRanking, "OnlyIdolRankingList">;

struct canRequestRankingType : IJsonBasedObject {
  std::int32_t rankingType = 0;
  std::string eventName;
  std::string openDt;
  std::string imageUrl;
  bool isTallying = false;  // results are being counted: the ranking cannot be opened
  bool ParseJSON(const json::value& jo) override;
};
using canRequestRankingTypeList = NamedList<canRequestRankingType, "canRequestRankingTypeList">;

}  // namespace dobon::app
