#include "app/records/social_records.h"

#include <utility>

namespace dobon::app {

void FriendRow::ReadFriendKeys(const JsonReader& r) {
  r("userId", userId);
  r("playerName", playerName);
  r("playerRank", playerRank);
  r("userType", userType);
  r("memberId", memberId);
  r("cardId", cardId);
  r("iconId", iconId);
  r("syogoId", syogoId);
  r("syogoCnt", syogoCnt);
  r("lastPlayMsg", lastPlayMsg);
}

bool FriendRow::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) { ReadFriendKeys(r); });
}

bool userFriend::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    ReadFriendKeys(r);
    r("canSendHeart", canSendHeart);
    r("isNew", isNew);
  });
}

bool friendPending::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    ReadFriendKeys(r);
    r("isNew", isNew);
  });
}

bool searchResultFriend::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("userId", userId);
    r("playerName", playerName);
    r("playerRank", playerRank);
    r("userType", userType);
    r("memberId", memberId);
    r("cardId", cardId);
    r("iconId", iconId);
    r("syogoId", syogoId);
    r("lastPlayMsg", lastPlayMsg);
    r("status", status);
  });
}

bool InviteFriend::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("userId", userId);
    r("playerName", playerName);
    r("playerRank", playerRank);
    r("userType", userType);
    r("iconId", iconId);
    r("syogoId", syogoId);
    r("syogoCnt", syogoCnt);
    r("memberId", memberId);
    r("cardId", cardId);
    r("lastPlayMsg", lastPlayMsg);
  });
}

namespace {
std::function<std::int32_t()>& OwnUserIdSource() {
  static std::function<std::int32_t()> source;
  return source;
}
}  // namespace

void SetOwnUserIdSource(std::function<std::int32_t()> source) {
  OwnUserIdSource() = std::move(source);
}

bool PlayerRankingRow::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("ranking", ranking);
    r("userId", userId);
    const auto& own = OwnUserIdSource();
    isSelf = own && userId == own();
    r("playerName", playerName);
    r("userType", userType);
    r("iconId", iconId);
    r("syogoId", syogoId);
    r("syogoCnt", syogoCnt);
    r("memberId", memberId);
    r("point", point);
  });
}

bool IdolRnking::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("ranking", ranking);
    r("memberId", memberId);
    r("point", point);
    r("senbatsuType", senbatsuType);
    r("isPreSenbatsuMember", isPreSenbatsuMember);
    r("isSnsMember", isSnsMember);
  });
}

bool OnlyIdolRanking::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("ranking", ranking);
    r("memberId", memberId);
    r("point", point);
    r("isWithin", isWithin);
  });
}

bool canRequestRankingType::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("rankingType", rankingType);
    r("eventName", eventName);
    r("openDt", openDt);
    r("imageUrl", imageUrl);
    r("isTallying", isTallying);
  });
}

}  // namespace dobon::app
