#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/json_based.h"
#include "app/records/card_records.h"
#include "app/records/catalogue_records.h"
#include "app/records/goods_records.h"
#include "app/records/social_records.h"

namespace dobon::app {

// The player record: what the server says about the player as a person, plus a few switches
// that screens raise and clear in memory. Nested records are replaced by new objects, never
// edited in place, so a screen that kept one keeps its values.
class userData : public IJsonBasedObject {
 public:
  static constexpr const char* PREFKEY_OSHIMENBER_ID = "oshimenId";
  static constexpr const char* DEFAULT_PLAYER_NAME = "PLAYER";
  static constexpr int LANGUAGE_TYPE_JAPANESE = 0;
  static constexpr int USERID_LENGTH = 9;
  static constexpr int MIN_PASSWORD_LENGTH = 8;
  static constexpr int MAX_PASSWORD_LENGTH = 16;
  static constexpr int MIN_PLAYERNAME_LENGTH = 2;
  static constexpr int MAX_PLAYERNAME_LENGTH = 10;
  static constexpr int MIN_MAILADDRESS_LENGTH = 5;
  static constexpr int MAX_MAILADDRESS_LENGTH = 200;
  static constexpr int MIN_SECRET_ANSWER_LENGTH = 1;
  static constexpr int MAX_SECRET_ANSWER_LENGTH = 15;
  static constexpr int MIN_MAIL_TITLE_LENGTH = 1;
  static constexpr int MAX_MAIL_TITLE_LENGTH = 15;
  static constexpr int MIN_MAIL_BODY_LENGTH = 1;
  static constexpr int MAX_MAIL_BODY_LENGTH = 100;
  static constexpr int MAX_HEART_CNT = 5;
  static constexpr int MAX_HEART_PLUSCNT = 99;
  static constexpr int MAX_COIN_CNT = 999999999;
  static constexpr int MAX_ITEM_CNT = 9999;

  enum USER_TYPE : std::int32_t { userAccount = 1, idolAccount = 2, geininAccount = 3 };

  // The favourite member's newest message.
  struct oshiIdolMessage : IJsonBasedObject {
    std::int32_t messageId = 0;  // 0 or less: no message
    std::string message;
    std::string postDt;
    std::int32_t goodCnt = 0;
    bool ParseJSON(const json::value& jo) override;
  };

  userData() = default;
  // An empty record filled from an answer.
  explicit userData(const json::value& answer) { ParseJSON(answer); }

  // Fills the record from the answer's "userData" object. False without that key or when a
  // value cannot be read (the fields read before keep their new values); true, changing
  // nothing, when it is null.
  bool ParseJSON(const json::value& answer) override;
  bool IsIdolAccount() const { return userType == idolAccount; }

  // What the user state does when a parse changes the favourite member (it saves the
  // preferences). Installed by the user state; without it nothing happens.
  static void SetMemberChangedHandler(std::function<void()> handler);

  bool isInited = false;
  std::string playerName;
  std::string mailAddress;
  std::string password;  // the account-transfer password; memory only
  std::int32_t playerRank = 0;
  std::int32_t playerExp = 0;
  std::int32_t maxPlayerExp = 0;
  std::int32_t heart = 0;
  std::int32_t heartItemCnt = 0;
  std::int32_t coin = 0;
  std::int32_t kiramekiPt = 0;
  std::int32_t diamondPieceCnt = 0;
  std::int32_t iconId = 0;
  std::int32_t syogoId = 0;
  std::int32_t syogoCnt = 0;
  std::int32_t memberId = 0;
  std::int32_t maxFriendCnt = 0;
  std::int32_t userType = 0;
  std::int32_t eventPushMemRanking = 0;
  // Raised by a parse, cleared only by their readers.
  bool needLogin = false;
  bool needDispNotice = false;
  bool needDispEventNotice = false;
  bool needDispWeeklyMission = false;
  bool canRegisterAccount = false;
  bool canRegisterLineAccount = false;
  bool canRegisterAppleAccount = false;
  std::string siwaUserId;
  std::int32_t lastNoticeId = 0;
  bool isEndTutorialGacha = false;
  std::int32_t remainSecH = 0;
  std::int32_t remainSecW = 0;
  std::int32_t remainSecR = 0;
  std::int32_t remainSecB1 = 0;
  std::int32_t remainSecB2 = 0;
  std::int32_t remainSecGT = 0;
  std::int32_t remainSecGTItem = 0;
  std::int32_t remainSecRSS1 = 0;
  std::int32_t remainSecRSS2 = 0;
  std::int32_t cardDeckId = 0;  // also position cardDeckId − 1 of the deck list
  std::int32_t stampDeckId = 0;
  std::int32_t cyalumeDeckId = 0;
  std::int32_t supportGoodsDeckId = 0;
  std::int32_t maxPresentBoxCnt = 0;
  std::shared_ptr<userIdolCard> oshiCard;  // key "oshiIdolCard"
  std::int32_t adType = 0;
  bool isBonusTime = false;
  std::shared_ptr<Intimacy> intimacy;
  bool isCanReviewIdolMsg = false;
  std::shared_ptr<Intimacy> intimacyHome;
  std::shared_ptr<userIdolCard> oshiIdolCardHome;
  std::shared_ptr<app::mstBannerList> mstBannerList;
  bool isDispSyogoDialog = false;
  bool updated = false;
  bool updateGBT = false;
  bool updateFriend = false;
  bool enableMaxDiaMsg = false;
  bool isAutoHeratRecover = false;
  std::shared_ptr<oshiIdolMessage> idolMessage;  // key "oshiIdolMessage"
  std::string inviteFriendMsg;
  std::shared_ptr<InviteFriend> inviteFriend;
};

}  // namespace dobon::app
