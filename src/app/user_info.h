#pragma once

#include <memory>

#include "app/json_based.h"
#include "app/records/card_records.h"
#include "app/records/owned_records.h"
#include "app/records/social_records.h"

namespace dobon::app {

// What the player owns or has progressed in, one list per kind. A parse replaces each list it
// names with a new object (the badge counters excepted, which merge), so a screen that kept a
// list keeps its content.
class userInfo {
 public:
  userInfo();

  // Refills the lists named in the answer's "userInfo" object. False without that key or when
  // it is not an object; true, changing nothing, when it is null.
  bool ParseJSON(const json::value& answer);

  std::shared_ptr<app::userIconList> userIconList;
  std::shared_ptr<app::userLoginBonusList> userLoginBonusList;
  std::shared_ptr<app::userCoinUpTicketList> userCoinUpTicketList;
  std::shared_ptr<app::userSyogoList> userSyogoList;
  std::shared_ptr<app::userGameRecordList> userGameRecordList;
  std::shared_ptr<app::userIconBudgeList> userIconBudgeList;
  std::shared_ptr<app::userCardExpUpTicketList> userCardExpUpTicketList;
  std::shared_ptr<app::userStampList> userStampList;
  std::shared_ptr<app::userStampDeckList> userStampDeckList;
  std::shared_ptr<app::userMissionWeeklyList> userMissionWeeklyList;
  std::shared_ptr<app::userMissionNormalList> userMissionNormalList;
  std::shared_ptr<app::userMissionEventList> userMissionEventList;
  std::shared_ptr<app::userSpecialLoginBonusList> userSpecialLoginBonusList;
  std::shared_ptr<app::userBirthdayLoginBonusList> userBirthdayLoginBonusList;
  std::shared_ptr<app::userComeBackLoginBonusList> userComeBackLoginBonusList;
  std::shared_ptr<app::userIdolCardDeckList> userIdolCardDeckList;
  std::shared_ptr<app::userFriendList> userFriendList;
  std::shared_ptr<app::friendPendingList> friendPendingList;
  std::shared_ptr<app::friendApplicationList> friendApplicationList;
  std::shared_ptr<app::recommendedFriendList> recommendedFriendList;
  std::shared_ptr<app::userCyalumeList> userCyalumeList;
  std::shared_ptr<app::userCyalumeDeckList> userCyalumeDeckList;
  std::shared_ptr<app::userSsLoginBonusList> userSsLoginBonusList;
  std::shared_ptr<app::userSupportGoodsList> userSupportGoodsList;
  std::shared_ptr<app::userSupportGoodsDeckList> userSupportGoodsDeckList;

 private:
  // Applies `fn` to every list field, in declaration order.
  template <class Fn>
  void ForEachList(Fn&& fn);
};

}  // namespace dobon::app
