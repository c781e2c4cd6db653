/*
 * Fills the social commands that have fields of their own. Each Parse runs Protocol::Parse first,
 * so a refused answer leaves those fields alone, and then reads its keys inside ParseRecord. The
 * three Read helpers share one contract: a missing or null key succeeds and leaves the target as
 * it was, while a value of the wrong shape returns false. That false travels up through the &&
 * chains and fails the whole command.
 */
#include "net/api/commands/social_protocols.h"

#include <string_view>
#include <utility>

namespace dobon::api {

namespace {

using app::JsonReader;

// A list under `key`, when the key is there: a new list from its array. A value that is not an
// array fails the read.
template <class List>
bool ReadList(const JsonReader& r, std::string_view key, std::shared_ptr<List>& out) {
  const json::value* value = r.Find(key);
  if (value == nullptr) return true;
  if (!value->is_array()) return false;
  // Parsed into a new list first, so the caller's pointer changes only after a full read.
  auto fresh = std::make_shared<List>();
  if (!fresh->ParseJSON(*value)) return false;
  out = std::move(fresh);
  return true;
}

// A record under `key`, when the key is there: a new record; its own parse is the read's.
template <class Record>
bool ReadRecord(const JsonReader& r, std::string_view key, std::shared_ptr<Record>& out) {
  const json::value* value = r.Find(key);
  if (value == nullptr) return true;
  // Set before the parse, so the caller must go by the returned value and not by the pointer.
  out = std::make_shared<Record>();
  return out->ParseJSON(*value);
}

// A player ranking under `key`, when the key is there. A special ranking counts its points one
// way only, whatever its "pointType" says.
bool ReadRanking(const JsonReader& r, std::string_view key, bool special,
                 std::shared_ptr<getGameRanking::gameRanking>& out) {
  const json::value* value = r.Find(key);
  if (value == nullptr) return true;
  auto ranking = std::make_shared<getGameRanking::gameRanking>();
  const bool read = app::ParseRecord(*value, [&](const JsonReader& inner) {
    // With special set, "pointType" is not read at all, so even text under that key cannot fail
    // the ranking.
    ranking->pointType = special ? 1 : inner.Int("pointType");
    return ReadList(inner, "top100List", ranking->top100List) &&
           ReadList(inner, "containsOwnList", ranking->containsOwnList);
  });
  if (!read) return false;
  // Reached only when both lists have read; a half-read ranking is thrown away.
  out = std::move(ranking);
  return true;
}

}  // namespace

bool getFriendInfo::Create(std::int32_t type) {
  return Protocol::Create() && Add("type", type);
}

bool searchFriend::Create(const std::string& targetUserId) {
  return Protocol::Create() && Add("targetUserId", targetUserId);
}

bool searchFriend::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const JsonReader& r) {
    // The verdict is required: without it a missed search could not be told from an incomplete
    // answer.
    if (!r.Has("isSuccessSearch")) return false;
    isSuccessSearch = r.Bool("isSuccessSearch");
    // A miss succeeds without looking at "searchResult". A hit succeeds when the record reads or
    // is not there.
    return !isSuccessSearch || ReadRecord(r, "searchResult", searchResult);
  });
}

bool createSnsInviteUrl::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  // A null text reads as an empty string and the command still succeeds.
  return app::ParseRecord(jo, [&](const JsonReader& r) { r("urlMessage", urlMessage); });
}

bool getSnsFriendInviteInfo::Create(const std::string& inviteUserId,
                                    const std::string& inviteTransactionId) {
  return Protocol::Create() && Add("inviteUserId", inviteUserId) &&
         Add("inviteTransactionId", inviteTransactionId);
}

bool getSnsFriendInviteInfo::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const JsonReader& r) {
    // Must come before the message, whose value depends on whether an inviter was read.
    if (!ReadRecord(r, "inviteFriend", inviteFriend)) return false;
    // With an inviter the message is not shown.
    if (r.Has("inviteFriendMsg"))
      inviteFriendMsg = inviteFriend ? std::string() : r.Text("inviteFriendMsg");
    return true;
  });
}

bool getGameRanking::Create(std::int32_t rankingType, std::int32_t memberId) {
  // The parameters hide the fields of the same name, so this-> is needed. Parse later reads
  // rankingType from the field.
  this->rankingType = rankingType;
  this->memberId = memberId;
  return Protocol::Create() && Add("rankingType", rankingType) && Add("memberId", memberId);
}

bool getGameRanking::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const JsonReader& r) {
    // Only a ShowFirst request reads the kinds. For others the key is ignored, even if its value
    // would not read.
    if (rankingType == ShowFirst &&
        !ReadList(r, "canRequestRankingTypeList", canRequestRankingTypeList))
      return false;
    // Reading stops at the first key that fails, and rankings read before it stay set. The true or
    // false argument marks a special ranking.
    return ReadRanking(r, "currentNormalRanking", false, currentNormalRanking) &&
           ReadRanking(r, "pastNormalRanking", false, pastNormalRanking) &&
           ReadList(r, "currentIdolRankingList", currentIdolRankingList) &&
           ReadList(r, "pastIdolRankingList", pastIdolRankingList) &&
           ReadRanking(r, "currentSpecialRanking", true, currentSpecialRanking) &&
           ReadRanking(r, "pastSpecialRanking", true, pastSpecialRanking) &&
           ReadList(r, "currentOnlyIdolRankingList", currentOnlyIdolRankingList) &&
           ReadList(r, "pastOnlyIdolRankingList", pastOnlyIdolRankingList);
  });
}

bool getGameRecordHistory::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const JsonReader& r) {
    // Either history may be absent. An empty array gives an empty list, while a missing key leaves
    // the pointer null.
    return ReadList(r, "userSingleGameRecordHistoryList", userSingleGameRecordHistoryList) &&
           ReadList(r, "userMultiGameRecordHistoryList", userMultiGameRecordHistoryList);
  });
}

}  // namespace dobon::api
