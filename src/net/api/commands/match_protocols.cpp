/*
 * Builds the requests and reads the answers of the commands that start, end and locate a match.
 * Each Create runs Protocol::Create and then adds its own keys in a fixed order, stopping at the
 * first Add that fails. Each Parse lets Protocol::Parse judge the answer first and reads its own
 * keys only after that succeeds. A start answer must also yield a playable set of seats, while an
 * open-info answer without a usable running match is still a success.
 */
#include "net/api/commands/match_protocols.h"

#include <algorithm>

#include "app/game_data.h"
#include "app/json_based.h"
#include "match/dobon_const.h"

namespace dobon::api {
namespace {

using MemberInfo = beginSingleGame::MemberInfo;

// Reads one seat in its field order. A seat read part-way is still a seat: what was read
// stays and the rest keeps its defaults.
void ReadMemberInfo(const json::value& jo, MemberInfo& member) {
  // ParseRecord's result is dropped, so a value that does not read ends this seat only, and
  // HasPlayableSeats judges the whole. The order of the reads matters: everything after the
  // failing key is skipped.
  app::ParseRecord(jo, [&](const app::JsonReader& r) {
    r("playerId", member.playerId);
    r("cardId", member.cardId);
    r("iconId", member.iconId);
    r("iconLv", member.iconLv);
    r("syogoId", member.syogoId);
    r("syogoCnt", member.syogoCnt);
    r("playerRank", member.playerRank);
    r("userType", member.userType);
    r("playerName", member.playerName);
    // The wire carries tenths of a percent.
    r("issuiRyoku", member.issuiRyoku);
    member.issuiRyoku /= 10;
    member.supportGoodsList.clear();
    // The list arrives as objects and is kept as bare ids: [{"goodsId":7},{"goodsId":9}] becomes
    // 7, 9. A missing key leaves it empty.
    if (const json::value* goods = r.Find("supportGoodsList")) {
      const json::array* list = goods->if_array();
      if (list == nullptr) throw app::JsonReadError("not a list");
      for (const json::value& element : *list) {
        const json::object* object = element.if_object();
        if (object == nullptr) throw app::JsonReadError("not an object");
        member.supportGoodsList.push_back(app::JsonReader(*object).Int("goodsId"));
      }
    }
    r("deck", member.deck);
  });
}

// Four seats, exactly one of them the local player's, and a first seat among them.
bool HasPlayableSeats(const match::SingleGameStart& start) {
  // Player ids 0, 15, 16, 17 pass the last test, while two zeros or none fail it.
  return start.memberInfoList.size() == match::DobonConst::SEAT_COUNT &&
         match::DobonConst::IsSeat(start.startPlayerIndex) &&
         std::ranges::count(start.memberInfoList, 0, &MemberInfo::playerId) == 1;
}

}  // namespace

// The last two keys go out as 0 in every request, and the percentage comes from the shared
// GameData, not from the caller.
bool beginSingleGame::Create(std::int32_t heartCnt, std::int32_t coinUpTicketId,
                             std::int32_t cardExpUpTicketId, std::int32_t cardDeckId,
                             bool isRetry) {
  if (!Protocol::Create()) return false;
  return Add("heartCnt", heartCnt) && Add("coinUpTicketId", coinUpTicketId) &&
         Add("cardExpUpTicketId", cardExpUpTicketId) && Add("cardDeckId", cardDeckId) &&
         Add("isRetry", isRetry) && Add("issuiryoku", app::GameData::Instance().totalPctg) &&
         Add("tsumikomiId", 0) && Add("seatIndex", 0);
}

bool beginSingleGame::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const app::JsonReader& r) -> bool {
    r("gameTransactionId", gameTransactionId);
    r("timeBonusFlg", timeBonusFlg);
    r("guideMemberId", guideMemberId);
    r("startPlayerIndex", startPlayerIndex);
    r("yamaCardIds", yamaCardIds);
    // Emptied first, so parsing into the same command again does not add to the old seats.
    memberInfoList.clear();
    const json::value* seats = r.Find("seatList");
    if (seats == nullptr) return false;
    const json::array* list = seats->if_array();
    if (list == nullptr || list->size() != match::DobonConst::SEAT_COUNT) return false;
    // emplace_back returns a reference that ReadMemberInfo fills in place. The next emplace_back
    // may invalidate it, so it must not be kept.
    for (const json::value& seat : *list) ReadMemberInfo(seat, memberInfoList.emplace_back());
    return HasPlayableSeats(*this);
  });
}

// Keeps one entry per id, in order of first use: 5, 7, 5 gives {5, 2}, {7, 1}.
void endSingleGame::EndSingleGameParam::UseCyalume(std::int32_t cyalumeId) {
  auto used = std::ranges::find(ConsumeCyalumeList, cyalumeId, &ConsumeCyalume::cyalumeId);
  if (used != ConsumeCyalumeList.end()) {
    ++used->cnt;
  } else {
    ConsumeCyalumeList.push_back({cyalumeId, 1});
  }
}

bool endSingleGame::Create(std::int64_t gameTransactionId, bool isRetry,
                           const EndSingleGameParam* param) {
  if (!Protocol::Create()) return false;
  if (!Add("gameTransactionId", gameTransactionId) || !Add("isRetry", isRetry)) return false;
  // A null report ends here as a success without the report keys. An empty report still sends both
  // lists, as empty arrays.
  if (param == nullptr) return true;

  json::array seats;
  for (const SeatRanking& seat : param->seatRankingList) {
    seats.push_back(json::object{{"score", seat.score}, {"resultIconType", seat.resultIconType}});
  }
  json::array cyalumes;
  for (const ConsumeCyalume& used : param->ConsumeCyalumeList) {
    cyalumes.push_back(json::object{{"cyalumeId", used.cyalumeId}, {"cnt", used.cnt}});
  }
  return Add("seatRankingList", std::move(seats)) && Add("skipCnt", param->skipCnt) &&
         Add("reverseCnt", param->reverseCnt) && Add("eightCnt", param->eightCnt) &&
         Add("draw2Cnt", param->draw2Cnt) && Add("draw3Cnt", param->draw3Cnt) &&
         Add("consumeCyalumeList", std::move(cyalumes));
}

bool getMultiServerInfo::Create(std::int32_t matchingType) {
  return Protocol::Create() && Add("matchingType", matchingType);
}

bool getMultiServerInfo::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const app::JsonReader& r) {
    r("serverIp", multiServerIp);
    r("serverPortNo", multiServerPort);
    r("authKey", authKey);
    r("isPlaying", isPlaying);
  });
}

bool MultiOpenInfoProtocol::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const app::JsonReader& r) -> bool {
    r("openEventType", openEventType);
    // An unsent maximum falls back to the command's own default, 3 for getMultiOpenInfo and 2 for
    // useGbtItem.
    heartBetCnt = r.Has("heartBetCnt") ? r.Int("heartBetCnt") : defaultHeartBetCnt_;
    r("isCheckUseGbtItem", isCheckUseGbtItem);
    r("isOpen", isOpen);
    r("description", description);
    mstBannerModeSelectList.reset();
    if (const json::value* banners = r.Find("mstBannerModeSelectList")) {
      auto list = std::make_shared<app::mstBannerModeSelectList>();
      if (!list->ParseJSON(banners)) return false;
      mstBannerModeSelectList = std::move(list);
    }

    // The server sends "isPlaying" only while a match of the player runs, so the key's presence
    // is the signal, whatever its value. A running match counts only with an address to rejoin
    // it at; the mode choice would otherwise send the player into a connection that cannot
    // succeed.
    isPlaying = false;
    // Cleared before the early returns below, so a command parsed twice does not keep an old
    // address.
    multiServerIp.clear();
    multiServerPort = 0;
    authKey = 0;
    // contains is true even for a null value, which Has would treat as not sent.
    if (!r.object().contains("isPlaying")) return true;
    std::string address = r.Text("serverIp");
    const std::int32_t port = r.Int("serverPortNo");
    const std::int32_t key = r.Int("authKey");
    // Ports 1 to 65535 pass. With 0 or 65536 there is no match to rejoin, yet the answer as a
    // whole succeeds.
    if (address.empty() || port <= 0 || port > kMaxPort) return true;
    multiServerIp = std::move(address);
    multiServerPort = port;
    authKey = key;
    isPlaying = true;
    return true;
  });
}

}  // namespace dobon::api
