/*
 * Declares one record struct for a row of each table and a list type built on NamedList, whose
 * quoted argument is the JSON name of the table. Once a list is parsed, its Find functions search
 * the records by one field, which they name through a pointer to member. The result is a shared
 * pointer that is null when nothing matches, so it must be tested before it is dereferenced. The
 * list of combination bonuses adds no search of its own.
 */
#pragma once

// Master tables of what the player can own or earn, and a few server settings: icons and rare
// icon levels, titles, stamps, glow sticks, tickets, support goods with their combination
// bonuses and evolution counts, missions, reminder texts, secret questions and addresses.

#include <array>
#include <cstdint>
#include <string>

#include "app/json_based.h"
#include "app/json_based_list.h"

namespace dobon::app {

struct mstIcon : IJsonBasedObject {
  std::int32_t iconId = 0;
  std::string iconName;
  bool isRareIcon = false;
  std::int32_t iconBgId = 0;
  bool ParseJSON(const json::value& jo) override;
};
// The name must equal the key of the array in the JSON, or the list will not be found inside an
// object. The same holds for the other lists below.
struct mstIconList : NamedList<mstIcon, "mstIconList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstIcon::iconId, id); }
};

struct mstRareIconLevel : IJsonBasedObject {
  std::int32_t level = 0;
  std::int32_t lowerCnt = 0;  // icons of one kind needed to reach this level
  std::int32_t upperCnt = 0;
  bool ParseJSON(const json::value& jo) override;
};
struct mstRareIconLevelList : NamedList<mstRareIconLevel, "mstRareIconLevelList"> {
  // Searches by level number; it does not work out which level a given count of icons reaches.
  Ptr FindByLevel(std::int32_t level) const { return FindBy(&mstRareIconLevel::level, level); }
};

struct mstSyogo : IJsonBasedObject {
  std::int32_t syogoId = 0;
  std::string syogoName;
  std::int32_t syogoType = 0;  // 30: stars for the achievement count
  std::int32_t eventNumber = 0;
  std::int32_t bgId = 0;
  bool ParseJSON(const json::value& jo) override;
};
struct mstSyogoList : NamedList<mstSyogo, "mstSyogoList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstSyogo::syogoId, id); }
};

struct mstStamp : IJsonBasedObject {
  std::int32_t stampId = 0;
  std::string stampName;
  std::string idolName;
  bool ParseJSON(const json::value& jo) override;
};
struct mstStampList : NamedList<mstStamp, "mstStampList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstStamp::stampId, id); }
};

struct mstCyalume : IJsonBasedObject {
  std::int32_t cyalumeId = 0;
  std::string cyalumeName;
  bool ParseJSON(const json::value& jo) override;
};
struct mstCyalumeList : NamedList<mstCyalume, "mstCyalumeList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstCyalume::cyalumeId, id); }
};

struct mstCoinUpTicket : IJsonBasedObject {
  std::int32_t coinUpTicketId = 0;
  std::string coinUpTicketName;
  std::int32_t upPctg = 0;
  std::string description;
  bool ParseJSON(const json::value& jo) override;
};
struct mstCoinUpTicketList : NamedList<mstCoinUpTicket, "mstCoinUpTicketList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstCoinUpTicket::coinUpTicketId, id); }
};

struct mstCardExpUpTicket : IJsonBasedObject {
  std::int32_t cardExpUpTicketId = 0;
  std::string cardExpUpTicketName;
  std::int32_t upPctg = 0;
  std::string description;
  bool ParseJSON(const json::value& jo) override;
};
struct mstCardExpUpTicketList : NamedList<mstCardExpUpTicket, "mstCardExpUpTicketList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstCardExpUpTicket::cardExpUpTicketId, id); }
};

struct mstSupportGoods : IJsonBasedObject {
  std::int32_t goodsId = 0;
  std::string goodsName;
  std::int32_t goodsGroupId = 0;  // goods of one group never share a deck
  std::int32_t rarityType = 0;
  std::int32_t categoryId = 0;
  // Kept as the integer from the JSON: 10250 stands for 1.0250, and a caller that needs the
  // fraction has to divide by 10000 itself.
  std::int32_t upSuicidePctg = 0;  // ten-thousandths
  // Stays 0 when the JSON names no such goods.
  std::int32_t evolveGoodsId = 0;
  bool ParseJSON(const json::value& jo) override;
};
struct mstSupportGoodsList : NamedList<mstSupportGoods, "mstSupportGoodsList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstSupportGoods::goodsId, id); }
};

struct mstSupportGoodsComboBonus : IJsonBasedObject {
  // Fixes the size of the array that the slot reader fills. A test compares the ids with an array
  // of three, so it has to change together with this number.
  static constexpr int categoryIdCount = 3;
  // The braces zero the array, so a slot without a key reads as 0.
  std::array<std::int32_t, categoryIdCount> categoryIds{};  // "categoryId1" to "categoryId3"
  std::int32_t upSuicidePctg = 0;
  bool ParseJSON(const json::value& jo) override;
};
using mstSupportGoodsComboBonusList =
    NamedList<mstSupportGoodsComboBonus, "mstSupportGoodsComboBonusList">;

struct mstSupportGoodsneedEvCnt : IJsonBasedObject {
  std::int32_t rarityType = 0;
  std::int32_t needCnt = 0;  // copies of one goods needed to evolve it
  bool ParseJSON(const json::value& jo) override;
};
struct mstSupportGoodsneedEvCntList
    : NamedList<mstSupportGoodsneedEvCnt, "mstSupportGoodsneedEvCntList"> {
  // The table holds counts by rarity and not by goods, so the argument is a rarityType and not a
  // goods id.
  Ptr FindByRarity(std::int32_t rarity) const {
    return FindBy(&mstSupportGoodsneedEvCnt::rarityType, rarity);
  }
};

struct mstMission : IJsonBasedObject {
  std::int32_t missionId = 0;
  std::string missionName;
  std::int32_t missionType = 0;
  std::int32_t clearType = 0;
  std::int32_t clearParam1 = 0;
  std::int32_t clearParam2 = 0;
  std::int32_t clearParam3 = 0;
  std::int32_t rewardType = 0;
  std::int32_t rewardId = 0;
  std::int32_t rewardCnt = 0;
  std::string description;
  bool ParseJSON(const json::value& jo) override;
};
struct mstMissionList : NamedList<mstMission, "mstMissionList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstMission::missionId, id); }
};

struct mstPushNotification : IJsonBasedObject {
  std::int32_t notificationId = 0;  // 1 to 4: the home page's reminders
  std::string title;
  std::string body;
  std::string ticker;
  bool ParseJSON(const json::value& jo) override;
};
struct mstPushNotificationList : NamedList<mstPushNotification, "mstPushNotificationList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstPushNotification::notificationId, id); }
};

struct mstSecretQuestion : IJsonBasedObject {
  std::int32_t questionId = 0;
  std::string description;
  bool ParseJSON(const json::value& jo) override;
};
struct mstSecretQuestionList : NamedList<mstSecretQuestion, "mstSecretQuestionList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstSecretQuestion::questionId, id); }
};

struct mstUrl : IJsonBasedObject {
  // An unscoped enum with a fixed 32-bit type, so its names convert without a cast to the integer
  // that urlType holds and FindByType takes. The values are compared with numbers from the JSON;
  // renumbering one here alone would make its lookup miss.
  enum URLTYPE : std::int32_t {
    HELP = 1,
    RULE = 2,
    PRESENTCAMPAIGN = 3,
    SUPPORTGOODS = 4,
    ASSETBUNDLE = 100,
  };
  // Not declared as URLTYPE, so numbers outside the enum can be stored and searched for too.
  std::int32_t urlType = 0;
  std::string url;
  bool ParseJSON(const json::value& jo) override;
};
struct mstUrlList : NamedList<mstUrl, "mstUrlList"> {
  // When two records share a type, the earlier one in the list is returned.
  Ptr FindByType(std::int32_t type) const { return FindBy(&mstUrl::urlType, type); }
  // The address of the first record of `type`, or empty text.
  std::string GetUrl(std::int32_t type) const {
    // The null test lets a type without a record give empty text. That text can also come from a
    // record whose url is empty; a caller that must tell the two apart uses FindByType. The result
    // is a copy, so it outlives the list.
    Ptr record = FindByType(type);
    return record ? record->url : std::string();
  }
  // Looks up type 100 and, like GetUrl, gives empty text when the table has no such record, so
  // check the result before building an address on it.
  std::string GetAssetBundleUrl() const { return GetUrl(mstUrl::ASSETBUNDLE); }
};

}  // namespace dobon::app
