#pragma once

// The commands of the home page and its services that answer with keys of their own: the
// present box, missions and the two news lists.

#include <cstdint>
#include <memory>
#include <string>

#include "app/records/card_records.h"
#include "app/records/catalogue_records.h"
#include "app/records/gacha_records.h"
#include "app/records/goods_records.h"
#include "app/records/item_records.h"
#include "net/api/protocol.h"

namespace dobon::api {

// "getPresentBoxInfo": both present pages. Each list stays none when its key is missing.
class getPresentBoxInfo final : public Protocol {
 public:
  getPresentBoxInfo() : Protocol("getPresentBoxInfo") {}
  bool Create(std::int64_t presentSeq);
  bool Parse(const json::value& jo) override;

  std::shared_ptr<app::userPresentBoxList> userPresentBoxList;
  std::shared_ptr<app::userFriendPresentBoxList> userFriendPresentBoxList;
};

// "receivePresentBox": one present or a whole page. The answer's present lists are the pages
// after the receipt; what the receipt brought (card growth, support goods, their evolution)
// replaces the user state's lists only when the answer carries them, and the over-evolved
// points are set from every successful answer (0 when it has none).
class receivePresentBox final : public Protocol {
 public:
  receivePresentBox() : Protocol("receivePresentBox") {}
  // presentBoxType: 1 the present box, 2 the friends' presents; isBulk: 1 the whole page from
  // presentSeq on, 0 the one present.
  bool Create(std::int32_t presentBoxType, std::int32_t isBulk, std::int64_t presentSeq);
  // The server has handed the presents over once it reports success, so an answer without
  // "resultMsg" or "isDispSyogoDialog" still succeeds, with empty text and no title dialog.
  bool Parse(const json::value& jo) override;

  std::string resultMsg;
  bool isDispSyogoDialog = false;  // a title was earned: its dialog is to be shown
  std::shared_ptr<app::cardLevelUpInfoList> cardLevelUpInfoList;
  std::shared_ptr<app::userPresentBoxList> userPresentBoxList;
  std::shared_ptr<app::userFriendPresentBoxList> userFriendPresentBoxList;
  std::shared_ptr<app::supportGoodsInfoList> supportGoodsInfoList;
  std::shared_ptr<app::supportGoodsEvolutionInfoList> supportGoodsEvolutionInfoList;
};

// "getMissionInfo": the event missions on offer; the progress comes in "userInfo".
class getMissionInfo final : public Protocol {
 public:
  // The values of "type".
  enum MissionGetType : std::int32_t {
    type_all = 1,     // every mission (the mission screen)
    type_weekly = 2,  // the weekly missions (the weekly-mission dialog)
  };

  getMissionInfo() : Protocol("getMissionInfo") {}
  bool Create(std::int32_t type);
  bool Parse(const json::value& jo) override;

  std::shared_ptr<app::mstMissionList> mstMissionEventList;  // from "mstMissionEventList"
};

// "getMstNotice": the news list.
class getMstNotice final : public Protocol {
 public:
  getMstNotice() : Protocol("getMstNotice") {}
  bool Parse(const json::value& jo) override;

  std::shared_ptr<app::mstNoticeList> mstNoticeList;
};

// "getMstEventNotice": the news of one event.
class getMstEventNotice final : public Protocol {
 public:
  getMstEventNotice() : Protocol("getMstEventNotice") {}
  bool Create(std::int32_t eventId);
  bool Parse(const json::value& jo) override;

  std::shared_ptr<app::mstEventNoticeList> mstEventNoticeList;
};

}  // namespace dobon::api
