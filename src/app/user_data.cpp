#include "app/user_data.h"

#include <utility>

namespace dobon::app {
namespace {

std::function<void()>& MemberChangedHandler() {
  static std::function<void()> handler;
  return handler;
}

// A new record parsed from `value`; none when the value is missing or does not parse whole,
// so that a half-read record never takes the place of a good one.
template <class T>
std::shared_ptr<T> ParsedRecord(const json::value* value) {
  if (value == nullptr) return nullptr;
  auto record = std::make_shared<T>();
  return record->ParseJSON(*value) ? record : nullptr;
}

// Raised-only switches: a true key raises, anything else leaves the switch alone.
void Raise(const JsonReader& r, std::string_view key, bool& flag) {
  if (r.Bool(key)) flag = true;
}

}  // namespace

void userData::SetMemberChangedHandler(std::function<void()> handler) {
  MemberChangedHandler() = std::move(handler);
}

bool userData::oshiIdolMessage::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("messageId", messageId);
    r("message", message);
    r("postDt", postDt);
    r("goodCnt", goodCnt);
  });
}

bool userData::ParseJSON(const json::value& answer) {
  const json::object* object = answer.if_object();
  const json::value* value = object ? object->if_contains("userData") : nullptr;
  if (value == nullptr) return false;
  if (value->is_null()) return true;
  const std::int32_t previousMember = memberId;
  // Fields are assigned as they are read: a value that cannot be read ends the parse with the
  // fields before it updated and the rest as they were.
  const bool ok = ParseRecord(*value, [&](const JsonReader& r) {
    r("playerName", playerName);
    r("mailAddress", mailAddress);
    r("password", password);
    r("playerRank", playerRank);
    r("playerExp", playerExp);
    r("maxPlayerExp", maxPlayerExp);
    r("heart", heart);
    r("heartItemCnt", heartItemCnt);
    r("coin", coin);
    r("kiramekiPt", kiramekiPt);
    r("diamondPieceCnt", diamondPieceCnt);
    r("iconId", iconId);
    r("syogoId", syogoId);
    r("syogoCnt", syogoCnt);
    r("memberId", memberId);
    r("maxFriendCnt", maxFriendCnt);
    r("userType", userType);
    r("eventPushMemRanking", eventPushMemRanking);
    Raise(r, "needLogin", needLogin);
    Raise(r, "needDispNotice", needDispNotice);
    Raise(r, "needDispEventNotice", needDispEventNotice);
    Raise(r, "needDispWeeklyMission", needDispWeeklyMission);
    r("canRegisterAccount", canRegisterAccount);
    r("canRegisterLineAccount", canRegisterLineAccount);
    r("canRegisterAppleAccount", canRegisterAppleAccount);
    r("siwaUserId", siwaUserId);
    r("lastNoticeId", lastNoticeId);
    r("isEndTutorialGacha", isEndTutorialGacha);
    r("remainSecH", remainSecH);
    r("remainSecW", remainSecW);
    r("remainSecR", remainSecR);
    r("remainSecB1", remainSecB1);
    r("remainSecB2", remainSecB2);
    r("remainSecGT", remainSecGT);
    r("remainSecGTItem", remainSecGTItem);
    r("remainSecRSS1", remainSecRSS1);
    r("remainSecRSS2", remainSecRSS2);
    r("cardDeckId", cardDeckId);
    r("stampDeckId", stampDeckId);
    r("cyalumeDeckId", cyalumeDeckId);
    r("supportGoodsDeckId", supportGoodsDeckId);
    r("maxPresentBoxCnt", maxPresentBoxCnt);
    isAutoHeratRecover = remainSecRSS2 > 0;

    if (auto card = ParsedRecord<userIdolCard>(r.Find("oshiIdolCard"))) oshiCard = card;
    r("adType", adType);
    r("isBonusTime", isBonusTime);
    intimacy = ParsedRecord<Intimacy>(r.Find("intimacy"));
    idolMessage = ParsedRecord<oshiIdolMessage>(r.Find("oshiIdolMessage"));
    oshiIdolCardHome = ParsedRecord<userIdolCard>(r.Find("oshiIdolCardHome"));
    if (!oshiIdolCardHome) oshiIdolCardHome = std::make_shared<userIdolCard>();
    intimacyHome = ParsedRecord<Intimacy>(r.Find("intimacyHome"));
    if (!intimacyHome) intimacyHome = std::make_shared<Intimacy>();
    r("isCanReviewIdolMsg", isCanReviewIdolMsg);
    if (const json::value* banners = r.Find("mstBannerList")) {
      auto list = std::make_shared<app::mstBannerList>();
      list->ParseJSON(banners);  // not an array: an empty list
      mstBannerList = std::move(list);
    }
  });
  if (!ok) return false;
  updated = true;
  isInited = true;
  updateGBT = true;
  updateFriend = true;
  if (memberId != previousMember && MemberChangedHandler()) MemberChangedHandler()();
  return true;
}

}  // namespace dobon::app
