#pragma once

// Master tables of the cast and the cards: members, cards, card level curves, intimacy levels,
// talents, and the words and word types of member messages.

#include <cstdint>
#include <string>
#include <vector>

#include "app/json_based.h"
#include "app/json_based_list.h"

namespace dobon::app {

struct mstIdolMember : IJsonBasedObject {
  std::int32_t memberId = 0;
  std::string memberName;
  std::string nickname;
  std::string birthDay;  // key "birthday"
  std::string bloodType;
  std::string hometown;
  std::int32_t teamType = 0;  // 1 to 5
  std::string teamTypeName;
  std::string grade;
  std::int32_t voicePattern = 0;
  std::int32_t cardCnt = 0;
  bool isGraduate = false;
  bool ParseJSON(const json::value& jo) override;
};
struct mstIdolMemberList : NamedList<mstIdolMember, "mstIdolMemberList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstIdolMember::memberId, id); }
};

struct mstIdolCard : IJsonBasedObject {
  std::int32_t cardId = 0;
  std::string cardName;
  std::int32_t memberId = 0;
  std::int32_t rarityType = 0;
  std::int32_t levelUpType = 0;
  std::int32_t beforeEvolveCardId = 0;
  std::int32_t maxLevel = 0;
  std::int32_t baseSuicidePctg = 0;  // hundredths of a percent
  std::string sucidePeriod;
  std::string takingWay;
  std::int32_t seasonId = 0;
  bool isBirthdayCard = false;
  bool hasMovie = false;
  // One of four looks, 1 to 4, repeating with the season: (seasonId − 1) mod 4 + 1, taken
  // without a negative remainder so that a season of 0 or less still names a look.
  int SeasonLook() const { return ((seasonId - 1) % 4 + 4) % 4 + 1; }
  bool ParseJSON(const json::value& jo) override;
};
struct mstIdolCardList : NamedList<mstIdolCard, "mstIdolCardList"> {
  Ptr FindByCardId(std::int32_t id) const { return FindBy(&mstIdolCard::cardId, id); }
  Ptr FindByMemberId(std::int32_t id) const { return FindBy(&mstIdolCard::memberId, id); }
};

struct mstIdolCardLevelUp : IJsonBasedObject {
  struct cardLevel : IJsonBasedObject {
    std::int32_t level = 0;
    std::int32_t maxExp = 0;
    bool ParseJSON(const json::value& jo) override;
  };
  std::int32_t levelUpType = 0;
  std::vector<cardLevel> levelList;
  bool ParseJSON(const json::value& jo) override;
};
struct mstIdolCardLevelUpList : NamedList<mstIdolCardLevelUp, "mstIdolCardLevelUpList"> {
  Ptr FindByType(std::int32_t type) const { return FindBy(&mstIdolCardLevelUp::levelUpType, type); }
  // `maxExp` of the first entry of `level` in the first curve of `type`; 0 when either is
  // missing.
  std::int32_t FindByMaxExp(std::int32_t type, std::int32_t level) const;
};

struct mstIdolIntimacyLv : IJsonBasedObject {
  std::int32_t level = 0;
  std::int32_t rewardType = 0;
  std::string rewardDescription;
  std::int32_t voiceIndex = 0;
  float upSuicidePctg = 0;            // multiplier: "upSuicidePctg" / 10000
  std::int32_t upSuicidePctgNum = 0;  // ten-thousandths: "upSuicidePctg" as an integer
  bool ParseJSON(const json::value& jo) override;
};
struct mstIdolIntimacyLvList : NamedList<mstIdolIntimacyLv, "mstIdolIntimacyLvList"> {
  Ptr FindByLevel(std::int32_t level) const { return FindBy(&mstIdolIntimacyLv::level, level); }
};

struct mstTalent : IJsonBasedObject {
  std::int32_t talentId = 0;  // the member id that stands for the entertainer in a match
  std::string talentName;
  std::string work;
  bool ParseJSON(const json::value& jo) override;
};
struct mstTalentList : NamedList<mstTalent, "mstTalentList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstTalent::talentId, id); }
};

struct mstIdolMessageWord : IJsonBasedObject {
  std::int32_t wordId = 0;
  std::int32_t wordType = 0;
  std::string word;
  bool ParseJSON(const json::value& jo) override;
};
struct mstIdolMessageWordList : NamedList<mstIdolMessageWord, "mstIdolMessageWordList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstIdolMessageWord::wordId, id); }
};

struct mstIdolMessageWordType : IJsonBasedObject {
  std::int32_t wordType = 0;
  std::string wordTypeName;
  bool ParseJSON(const json::value& jo) override;
};
struct mstIdolMessageWordTypeList
    : NamedList<mstIdolMessageWordType, "mstIdolMessageWordTypeList"> {
  Ptr FindById(std::int32_t type) const { return FindBy(&mstIdolMessageWordType::wordType, type); }
};

}  // namespace dobon::app
