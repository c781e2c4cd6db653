#pragma once

// The friend, invitation, ranking and play-history commands that have a request or an answer of
// their own. The friend actions that only send a target (apply, cancel, reply, break, coins)
// are keyed commands and have no class.
//
// Every own answer key reads JSON null as missing. A key of the wrong kind (a ranking that is
// not an object, a list that is not an array, a record that does not read) fails the answer:
// the screen then shows the error instead of an empty or half-read page.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/json_based.h"
#include "app/records/card_records.h"
#include "app/records/social_records.h"
#include "net/api/protocol.h"

namespace dobon::api {

// "getFriendInfo": one of the player's friend lists; it comes back in "userInfo".
class getFriendInfo final : public Protocol {
 public:
  // The values of "type".
  enum getFriendTypes : std::int32_t {
    list = 1,         // friends
    pending = 2,      // requests waiting for this player's approval
    application = 3,  // this player's own applications
    recommended = 4,  // proposed players
  };

  getFriendInfo() : Protocol("getFriendInfo") {}
  bool Create(std::int32_t type);
};

// "searchFriend": the player with a public id.
class searchFriend final : public Protocol {
 public:
  searchFriend() : Protocol("searchFriend") {}
  bool Create(const std::string& targetUserId);
  bool Parse(const json::value& jo) override;

  bool isSuccessSearch = false;                           // required in the answer
  std::shared_ptr<app::searchResultFriend> searchResult;  // only when the search succeeded
};

// "createSnsInviteUrl": the invitation text the friend menu posts to a social service.
class createSnsInviteUrl final : public Protocol {
 public:
  createSnsInviteUrl() : Protocol("createSnsInviteUrl") {}
  bool Parse(const json::value& jo) override;

  std::string urlMessage;
};

// "getSnsFriendInviteInfo": the inviter behind an invitation link. A valid link gives the
// inviter (and an empty message when the server sent one too); an invalid one the server's
// message only.
class getSnsFriendInviteInfo final : public Protocol {
 public:
  getSnsFriendInviteInfo() : Protocol("getSnsFriendInviteInfo") {}
  bool Create(const std::string& inviteUserId, const std::string& inviteTransactionId);
  bool Parse(const json::value& jo) override;

  std::shared_ptr<app::InviteFriend> inviteFriend;
  std::optional<std::string> inviteFriendMsg;  // none when the answer has no message
};

// "getGameRanking": the rankings of the current and the past event. An answer may carry any
// subset of them.
class getGameRanking final : public Protocol {
 public:
  // The values of "rankingType". The special rankings (210, 211) are one member's ranking and
  // are asked for with that member's id; the others with member id 0.
  enum RANKING_TYPE : std::int32_t {
    ShowFirst = 0,  // the ranking screen's first request: only it gets the list of kinds
    CurrentNormal = 100,
    PastNormal = 101,
    CurrentIdol = 200,
    PastIdol = 201,
    CurrentSpecial = 210,
    PastSpecial = 211,
    CurrentOnly = 220,
    PastOnly = 221,
  };

  // One player ranking of an event.
  struct gameRanking {
    std::shared_ptr<app::top100List> top100List;            // the first hundred places
    std::shared_ptr<app::containsOwnList> containsOwnList;  // the places around the player
    std::int32_t pointType = 0;  // how points count; always 1 for a special ranking
  };

  getGameRanking() : Protocol("getGameRanking") {}
  bool Create(std::int32_t rankingType, std::int32_t memberId);
  bool Parse(const json::value& jo) override;

  std::int32_t rankingType = 0;  // as asked
  std::int32_t memberId = 0;     // as asked
  std::shared_ptr<gameRanking> currentNormalRanking;
  std::shared_ptr<gameRanking> pastNormalRanking;
  std::shared_ptr<gameRanking> currentSpecialRanking;
  std::shared_ptr<gameRanking> pastSpecialRanking;
  std::shared_ptr<app::IdolRnkingList> currentIdolRankingList;
  std::shared_ptr<app::IdolRnkingList> pastIdolRankingList;
  std::shared_ptr<app::OnlyIdolRankingList> currentOnlyIdolRankingList;
  std::shared_ptr<app::OnlyIdolRankingList> pastOnlyIdolRankingList;
  std::shared_ptr<app::canRequestRankingTypeList> canRequestRankingTypeList;  // ShowFirst only
};

// "getGameRecordHistory": the player's recent single-play and online matches.
class getGameRecordHistory final : public Protocol {
 public:
  getGameRecordHistory() : Protocol("getGameRecordHistory") {}
  bool Parse(const json::value& jo) override;

  std::shared_ptr<app::userGameRecordHistoryList> userSingleGameRecordHistoryList;
  std::shared_ptr<app::userGameRecordHistoryList> userMultiGameRecordHistoryList;
};

}  // namespace dobon::api
