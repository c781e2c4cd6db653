#pragma once

#include <array>
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/records/gacha_records.h"

namespace dobon::match {

// The result of one match as the game server computes it: final order, scores and icons of the
// four seats, what the local player earned, event points, intimacy and card level-ups. Single
// play gets it as the whole answer of the end command, online play inside the enciphered
// result notice; both fill it through ParseJson.
class GameResult {
 public:
  // One step of the player-rank experience bar.
  struct rank {
    int32_t playerRank = 0;
    int32_t exp = 0;
    int32_t maxExp = 0;
  };
  struct OshimenEvent {
    int32_t oshimenEventType = 0;
    std::string oshimenEventName;
    int32_t oshimenGetEventPoint = 0;
    int64_t oshimenTotalEventPoint = 0;
    int32_t oshimenBeforeRanking = 0;
    int32_t oshimenAfterRanking = 0;
    bool isDispIchioshiIcon = false;
    bool isDispGBTIcon = false;
    int32_t heartBoostIcon = 0;
  };
  struct BasicEvent {
    int32_t basicEventType = 0;
    std::string basicEventName;
    int32_t basicGetEventPoint = 0;
    int32_t basicTotalEventPoint = 0;
    int32_t basicBeforeRanking = 0;
    int32_t basicAfterRanking = 0;
  };
  struct IntimacyLvUpReward {
    int32_t rewardType = 0;
    std::string rewardMessage;
  };
  enum class GP_CLASS : int32_t { S = 1, A = 2, B = 3, C = 4, D = 5, E = 6, F = 7 };
  struct GpReward {
    int32_t rewardType = 0;
    int32_t rewardId = 0;
    int32_t rewardCnt = 0;
  };
  struct GpClassUp {
    GP_CLASS classType = GP_CLASS::S;
    int32_t breforeExp = 0;
    int32_t afterExp = 0;
    int32_t maxExp = 0;
    std::vector<GpReward> rewardList;
    // Its own JSON object; false when a value cannot be read (what was read stays).
    bool ParseJson(const boost::json::object& object);
  };
  struct ClubResultInfo {
    std::string clubName;
    int32_t clubRankExp = 0;
    int32_t clubCoin = 0;
    int32_t contributionPt = 0;
    bool isDispIchioshiIcon = false;
    bool isDispGBTIcon = false;
    int32_t heartBoostIcon = 0;
    bool ParseJson(const boost::json::object& object);
  };

  std::array<int32_t, 4> resultIndex{};  // the absolute seat at each final position
  std::array<int32_t, 4> friendState{};
  std::array<int32_t, 4> gameIconFlg{};  // 0 none, 1 hand emptied, 2 dobon, 3 return, 4 burst
  std::array<int32_t, 4> score{};
  int32_t timeBonusFactor = 0;
  int32_t honninBonusFactor = 0;
  float playerRankBonusFactor = 0;
  bool isGetFriendBonusCoin = false;
  int32_t goldenTimeBonusFactor = 0;
  bool isDispHeartIconByGetItem = false;
  bool isDispBirthdayIconByIntimacy = false;
  bool isDispHonninIconByIntimacy = false;
  bool isDispCampaignIconByIntimacy = false;
  bool isDispGoldPassIcon = false;
  int32_t getPlayerRankExp = 0;
  int32_t getCardExp = 0;
  int32_t getTotalCardExp = 0;
  int32_t getCoin = 0;
  int32_t cardTicketFactor = 0;
  int32_t coinTicketFactor = 0;
  int32_t heartFactor = 0;
  float cardExpUpCampaignFactor = 0;
  std::vector<rank> playerRankList;
  std::vector<OshimenEvent> oshimenEventList;
  std::vector<BasicEvent> BasicEventList;
  // Grand-prix figures and the club result, read from keys named as the fields; an answer
  // without them leaves zeros, empty lists and no club.
  int32_t gpItemRemainMinutes = 0;
  int32_t gpItemCnt = 0;
  int32_t gpRensyoBonus = 0;
  int32_t gpRensyoCnt = 0;
  float totalGpTokkou = 0;
  std::vector<GpClassUp> gpClassUpList;
  int32_t beforeIntimacyLv = 0;
  int32_t afterIntimacyLv = 0;
  int32_t getIntimacyExp = 0;
  int32_t getBonusIntimacyExp = 0;
  std::vector<IntimacyLvUpReward> intimacyLvUpRewardList;
  std::optional<ClubResultInfo> clubResultInfo;
  app::cardLevelUpInfoList cardLevelUpInfoList;
  app::cardLevelUpInfoList rewardCardLevelUpInfoList;

  // Fills the record from the result object and hands the review flag, the card level-ups and
  // any player record or owned things in it to the user state. A value that cannot be read
  // stops the reading and keeps what was read; the answer is always true.
  bool ParseJson(const boost::json::object& object);

  // Whether the final order names each of the four seats exactly once; the result screens
  // index seats by it, so a record without a valid order must not be shown.
  bool IsOrderValid() const;
  // The final position (0 first) of an absolute seat; none for an invalid order or seat.
  std::optional<int32_t> PositionOfSeat(int32_t seat) const;

  // One seat's entries of the four-entry arrays, which the record lists by final position.
  struct SeatResult {
    int32_t position = 0;
    int32_t score = 0;
    int32_t gameIconFlg = 0;
    int32_t friendState = 0;
  };
  // The entries by absolute seat; none for an invalid order.
  std::optional<std::array<SeatResult, 4>> BySeat() const;
  // The first basic event of the grand prix (type 9), or null.
  const BasicEvent* GrandPrixEvent() const;
  static constexpr int32_t kGrandPrixEventType = 9;

 private:
  void ReadFields(const boost::json::object& object);
  // What a whole record carries into the user state.
  void UpdateUserState(const boost::json::object& object) const;
};

}  // namespace dobon::match
