/*
 * Builds the player's lists and refills them from an answer. The constructor and ParseJSON both go
 * through ForEachList with a generic lambda that works out each list's type, so a list field left
 * out there would stay null and never be filled.
 */
#include "app/user_info.h"

#include <utility>

namespace dobon::app {

template <class Fn>
void userInfo::ForEachList(Fn&& fn) {
  fn(userIconList);
  fn(userLoginBonusList);
  fn(userCoinUpTicketList);
  fn(userSyogoList);
  fn(userGameRecordList);
  fn(userIconBudgeList);
  fn(userCardExpUpTicketList);
  fn(userStampList);
  fn(userStampDeckList);
  fn(userMissionWeeklyList);
  fn(userMissionNormalList);
  fn(userMissionEventList);
  fn(userSpecialLoginBonusList);
  fn(userBirthdayLoginBonusList);
  fn(userComeBackLoginBonusList);
  fn(userIdolCardDeckList);
  fn(userFriendList);
  fn(friendPendingList);
  fn(friendApplicationList);
  fn(recommendedFriendList);
  fn(userCyalumeList);
  fn(userCyalumeDeckList);
  fn(userSsLoginBonusList);
  fn(userSupportGoodsList);
  fn(userSupportGoodsDeckList);
}

// No list starts null, which the badge merge relies on: it calls into the object already there.
userInfo::userInfo() {
  ForEachList([](auto& list) {
    list = std::make_shared<typename std::decay_t<decltype(list)>::element_type>();
  });
}

bool userInfo::ParseJSON(const json::value& answer) {
  const json::object* object = answer.if_object();
  const json::value* value = object ? object->if_contains("userInfo") : nullptr;
  if (value == nullptr) return false;
  if (value->is_null()) return true;
  const json::object* lists = value->if_object();
  if (lists == nullptr) return false;
  try {
    ForEachList([&](auto& list) {
      using List = typename std::decay_t<decltype(list)>::element_type;
      const json::value* member = lists->if_contains(List::kName);
      // Null counts as missing: the old list stays.
      if (member == nullptr || member->is_null()) return;
      if constexpr (std::is_same_v<List, app::userIconBudgeList>) {
        list->ParseJSON(member);  // merges into the counters there are
      } else {
        // Swapped in only after parsing, so a throw leaves this list as it was.
        auto fresh = std::make_shared<List>();
        fresh->ParseJSON(member);  // not an array: an empty list
        list = std::move(fresh);
      }
    });
  } catch (const std::exception&) {
    // Lists replaced before the throw keep their new content; those after it are not reached.
    return false;
  }
  return true;
}

}  // namespace dobon::app
