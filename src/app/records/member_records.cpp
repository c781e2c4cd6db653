/*
 * Fills the cast and card records from JSON and looks up the maxExp of a card level. Most records
 * copy keys into fields of the same name; a level curve also reads a nested list that must be
 * present, and an intimacy level derives two fields from one key. FindByMaxExp works on a list
 * that has been parsed before.
 */
#include "app/records/member_records.h"

namespace dobon::app {

bool mstIdolMember::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("memberId", memberId);
    r("memberName", memberName);
    r("nickname", nickname);
    // The key is all lower case while the field has a capital D; a key spelled like the field is
    // ignored.
    r("birthday", birthDay);
    r("bloodType", bloodType);
    r("hometown", hometown);
    r("teamType", teamType);
    r("teamTypeName", teamTypeName);
    r("grade", grade);
    r("voicePattern", voicePattern);
    r("cardCnt", cardCnt);
    r("isGraduate", isGraduate);
  });
}

bool mstIdolCard::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("cardId", cardId);
    r("cardName", cardName);
    r("memberId", memberId);
    r("rarityType", rarityType);
    r("levelUpType", levelUpType);
    r("beforeEvolveCardId", beforeEvolveCardId);
    r("maxLevel", maxLevel);
    r("baseSuicidePctg", baseSuicidePctg);
    r("sucidePeriod", sucidePeriod);
    r("takingWay", takingWay);
    r("seasonId", seasonId);
    r("isBirthdayCard", isBirthdayCard);
    r("hasMovie", hasMovie);
  });
}

bool mstIdolCardLevelUp::cardLevel::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("level", level);
    r("maxExp", maxExp);
  });
}

bool mstIdolCardLevelUp::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("levelUpType", levelUpType);
    // The list is required: without it the whole parse fails, though levelUpType has been stored
    // by then. An empty array passes. At a broken element ReadElements fails, and the elements
    // before it stay in levelList.
    const json::value* levels = r.Find("levelList");
    return levels != nullptr && ReadElements(*levels, levelList);
  });
}

// Type and level are the search terms and maxExp is the result. If the first curve of the type
// lacks the level, a later curve of that type is not tried. A result of 0 can also be a stored
// maxExp.
std::int32_t mstIdolCardLevelUpList::FindByMaxExp(std::int32_t type, std::int32_t level) const {
  Ptr curve = FindByType(type);
  if (!curve) return 0;
  for (const auto& entry : curve->levelList) {
    if (entry.level == level) return entry.maxExp;
  }
  return 0;
}

bool mstIdolIntimacyLv::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("level", level);
    r("rewardType", rewardType);
    r("rewardDescription", rewardDescription);
    r("voiceIndex", voiceIndex);
    // Dividing before the cast keeps the fraction, so 10500 becomes 1.05. The next line reads the
    // same key again as an integer, which spares exact arithmetic the rounding of a float.
    upSuicidePctg = static_cast<float>(r.Double("upSuicidePctg") / 10000);
    upSuicidePctgNum = r.Int("upSuicidePctg");
  });
}

bool mstTalent::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("talentId", talentId);
    r("talentName", talentName);
    r("work", work);
  });
}

bool mstIdolMessageWord::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("wordId", wordId);
    r("wordType", wordType);
    r("word", word);
  });
}

bool mstIdolMessageWordType::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("wordType", wordType);
    r("wordTypeName", wordTypeName);
  });
}

}  // namespace dobon::app
