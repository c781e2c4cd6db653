/*
 * Builds the requests and reads the answers of the present box, mission and news commands. A
 * Create lets Protocol lay down the common request first, then adds the command's keys in an &&
 * chain that stops at the first failure. A Parse hands a lambda to ParseOwn, so an answer the
 * common part rejects leaves the command's own fields as they were. Lists land in fresh shared
 * objects on the command, and receivePresentBox also stores some of them in the GameData
 * singleton.
 */
#include "net/api/commands/home_protocols.h"

#include <memory>
#include <string_view>
#include <utility>

#include "app/game_data.h"
#include "app/json_based.h"

namespace dobon::api {
namespace {

// A new list from the answer's `key`, or none when the key is missing or null. A value that is
// not an array gives an empty list, as in "userInfo".
template <class List>
std::shared_ptr<List> ReadList(const app::JsonReader& r, std::string_view key = List::kName) {
  const json::value* value = r.Find(key);
  if (value == nullptr) return nullptr;
  auto list = std::make_shared<List>();
  if (value->is_array()) list->ParseJSON(*value);
  return list;
}

// Reads the command's own keys from an answer the common part has found successful.
template <class Body>
bool ParseOwn(Protocol& protocol, const json::value& jo, Body&& body) {
  // The order of the && matters: the body may write to GameData, so it runs only once the common
  // part has returned true. The qualified Protocol::Parse bypasses the override; a plain Parse
  // call would enter the command's own Parse again and recurse without end.
  return protocol.Protocol::Parse(jo) && app::ParseRecord(jo, std::forward<Body>(body));
}

}  // namespace

bool getPresentBoxInfo::Create(std::int64_t presentSeq) {
  return Protocol::Create() && Add("presentSeq", presentSeq);
}

bool getPresentBoxInfo::Parse(const json::value& jo) {
  return ParseOwn(*this, jo, [&](const app::JsonReader& r) {
    userPresentBoxList = ReadList<app::userPresentBoxList>(r);
    userFriendPresentBoxList = ReadList<app::userFriendPresentBoxList>(r);
  });
}

bool receivePresentBox::Create(std::int32_t presentBoxType, std::int32_t isBulk,
                               std::int64_t presentSeq) {
  return Protocol::Create() && Add("presentBoxType", presentBoxType) && Add("isBulk", isBulk) &&
         Add("presentSeq", presentSeq);
}

bool receivePresentBox::Parse(const json::value& jo) {
  return ParseOwn(*this, jo, [&](const app::JsonReader& r) {
    app::GameData& data = app::GameData::Instance();
    r("resultMsg", resultMsg);
    r("isDispSyogoDialog", isDispSyogoDialog);
    // Assigns and tests in one step: the command's field takes the result even when it is null,
    // while GameData is written only for a non-null list. Both then share one object. An empty
    // array is non-null, so it does replace the list held in GameData.
    if ((cardLevelUpInfoList = ReadList<app::cardLevelUpInfoList>(r)))
      data._cardLevelUpInfoList = cardLevelUpInfoList;
    userPresentBoxList = ReadList<app::userPresentBoxList>(r);
    userFriendPresentBoxList = ReadList<app::userFriendPresentBoxList>(r);
    if ((supportGoodsInfoList = ReadList<app::supportGoodsInfoList>(r)))
      data._supportGoodsInfoList = supportGoodsInfoList;
    if ((supportGoodsEvolutionInfoList = ReadList<app::supportGoodsEvolutionInfoList>(r)))
      data._supportGoodsEvolutionInfoList = supportGoodsEvolutionInfoList;
    r("overEvolvedKiramekiPt", data.overEvolvedKiramekiPt);  // 0 when the answer has none
  });
}

bool getMissionInfo::Create(std::int32_t type) {
  return Protocol::Create() && Add("type", type);
}

bool getMissionInfo::Parse(const json::value& jo) {
  return ParseOwn(*this, jo, [&](const app::JsonReader& r) {
    // The key is passed by hand in place of the default List::kName, since this answer carries the
    // mstMissionList records under "mstMissionEventList".
    mstMissionEventList = ReadList<app::mstMissionList>(r, "mstMissionEventList");
  });
}

bool getMstNotice::Parse(const json::value& jo) {
  return ParseOwn(*this, jo, [&](const app::JsonReader& r) {
    mstNoticeList = ReadList<app::mstNoticeList>(r);
  });
}

bool getMstEventNotice::Create(std::int32_t eventId) {
  return Protocol::Create() && Add("eventId", eventId);
}

bool getMstEventNotice::Parse(const json::value& jo) {
  return ParseOwn(*this, jo, [&](const app::JsonReader& r) {
    mstEventNoticeList = ReadList<app::mstEventNoticeList>(r);
  });
}

}  // namespace dobon::api
