/*
 * Reads the answer that ends a match into a GameResult, passes parts of it to the shared GameData,
 * and answers questions about the finishing order. Helpers signal a bad value by throwing; Guarded
 * turns that into false at the edge of each record, and ReadFields throws again when a nested
 * record fails, so one bad value ends the whole read. Scores, icons and friend states are stored
 * by finishing position, and resultIndex gives the seat at each position. PositionOfSeat and
 * BySeat rely on that mapping only after IsOrderValid has accepted it.
 */
#include "match/game_result.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "app/game_data.h"
#include "app/json_based.h"
#include "match/dobon_const.h"

namespace dobon::match {
namespace {

namespace json = boost::json;
using app::JsonReader;
using app::JsonReadError;

constexpr int32_t kLastIcon = 4;  // burst

// Returns a reference into `v`, so the value has to outlive the reader built on it.
const json::object& AsObject(const json::value& v) {
  const json::object* object = v.if_object();
  if (object == nullptr) throw JsonReadError("element is not an object");
  return *object;
}

// The array under `key`: none when missing or null; a value of another kind is a read error
// unless `lenient`, where it also gives none.
const json::array* ArrayAt(const JsonReader& r, std::string_view key, bool lenient) {
  const json::value* v = r.Find(key);
  if (v == nullptr) return nullptr;
  if (const json::array* array = v->if_array()) return array;
  if (lenient) return nullptr;
  throw JsonReadError("not an array");
}

// The order of `keys` decides the slot: the first key fills position 0, the winner's side of the
// arrays.
void ReadFour(const JsonReader& r, const char* const (&keys)[4], std::array<int32_t, 4>& out) {
  for (std::size_t i = 0; i < 4; ++i) out[i] = r.Int(keys[i]);
}

GameResult::rank ReadRank(const JsonReader& r) {
  GameResult::rank out;
  r("playerRank", out.playerRank);
  r("exp", out.exp);
  r("maxExp", out.maxExp);
  return out;
}

GameResult::OshimenEvent ReadOshimenEvent(const JsonReader& r) {
  GameResult::OshimenEvent out;
  r("oshimenEventType", out.oshimenEventType);
  r("oshimenEventName", out.oshimenEventName);
  r("oshimenGetEventPoint", out.oshimenGetEventPoint);
  r("oshimenTotalEventPoint", out.oshimenTotalEventPoint);
  r("oshimenBeforeRanking", out.oshimenBeforeRanking);
  r("oshimenAfterRanking", out.oshimenAfterRanking);
  r("isDispIchioshiIcon", out.isDispIchioshiIcon);
  r("isDispGBTIcon", out.isDispGBTIcon);
  r("heartBoostIcon", out.heartBoostIcon);
  return out;
}

GameResult::BasicEvent ReadBasicEvent(const JsonReader& r) {
  GameResult::BasicEvent out;
  r("basicEventType", out.basicEventType);
  r("basicEventName", out.basicEventName);
  r("basicGetEventPoint", out.basicGetEventPoint);
  r("basicTotalEventPoint", out.basicTotalEventPoint);
  r("basicBeforeRanking", out.basicBeforeRanking);
  r("basicAfterRanking", out.basicAfterRanking);
  return out;
}

GameResult::IntimacyLvUpReward ReadIntimacyReward(const JsonReader& r) {
  GameResult::IntimacyLvUpReward out;
  r("rewardType", out.rewardType);
  r("rewardMessage", out.rewardMessage);
  return out;
}

// Appends without clearing, so reading twice into one record would add the elements again. An
// element that is not an object, null included, throws, and the elements before it stay in `out`.
template <class T, class Read>
void ReadList(const json::array* array, std::vector<T>& out, Read read) {
  if (array == nullptr) return;
  for (const json::value& element : *array) out.push_back(read(JsonReader(AsObject(element))));
}

// Level-up records; null elements are passed over. A record that cannot be read stops the
// reading like any other value.
void ReadLevelUps(const json::array* array, app::cardLevelUpInfoList& out) {
  if (array == nullptr) return;
  for (const json::value& element : *array) {
    if (element.is_null()) continue;
    auto record = std::make_shared<app::cardLevelUpInfo>();
    // ParseJSON reports failure by its return value; throwing puts it on the same path as other
    // unreadable values.
    if (!record->ParseJSON(element)) throw JsonReadError("card level-up record");
    out.Add(std::move(record));
  }
}

// Writes made by the body before it threw are not undone. The body may throw only types derived
// from std::exception: any other would hit the noexcept and terminate the program.
template <class Body>
bool Guarded(Body&& body) noexcept {
  try {
    body();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// On false the fields read so far stay set. ReadFields parses into a local object and drops it in
// that case.
bool GameResult::GpClassUp::ParseJson(const json::object& object) {
  return Guarded([&] {
    JsonReader r(object);
    classType = static_cast<GP_CLASS>(r.Int("classType"));
    r("breforeExp", breforeExp);
    r("afterExp", afterExp);
    r("maxExp", maxExp);
    ReadList(ArrayAt(r, "rewardList", false), rewardList, [](const JsonReader& e) {
      GpReward reward;
      e("rewardType", reward.rewardType);
      e("rewardId", reward.rewardId);
      e("rewardCnt", reward.rewardCnt);
      return reward;
    });
  });
}

bool GameResult::ClubResultInfo::ParseJson(const json::object& object) {
  return Guarded([&] {
    JsonReader r(object);
    r("clubName", clubName);
    r("clubRankExp", clubRankExp);
    r("clubCoin", clubCoin);
    r("contributionPt", contributionPt);
    r("isDispIchioshiIcon", isDispIchioshiIcon);
    r("isDispGBTIcon", isDispGBTIcon);
    r("heartBoostIcon", heartBoostIcon);
  });
}

// Reads, then cleans the icons, then updates the user state; the icons come second so that they
// are checked after a failed read too.
bool GameResult::ParseJson(const json::object& object) {
  // What was read before a failure stays in the record, but the user state takes only a
  // whole record: a review flag without the level-ups and the player record of the same
  // answer would leave it half of one match and half of the one before.
  const bool whole = Guarded([&] { ReadFields(object); });
  // The screens pick a picture by the icon number: an unknown one shows no icon. Also for the
  // icons read before a failure.
  for (int32_t& icon : gameIconFlg) {
    // 4 is kept, while 5 and -1 both become 0.
    if (icon < 0 || icon > kLastIcon) icon = 0;
  }
  // Guarded separately, so an unreadable user record neither escapes as an exception nor affects
  // the fields already read.
  if (whole) Guarded([&] { UpdateUserState(object); });
  // True even after a partial read, so a caller cannot learn from it whether the record is whole.
  return true;
}

// Takes the answer again besides the record, because the review flag and the user data are not
// kept in GameResult.
void GameResult::UpdateUserState(const json::object& object) const {
  JsonReader r(object);
  app::GameData& user = app::GameData::Instance();
  user.isDispReview = r.Bool("isDispReview");
  // Installs a new list object instead of changing the old one, so anyone still holding the
  // previous pointer keeps the previous match's list.
  user._cardLevelUpInfoList = std::make_shared<app::cardLevelUpInfoList>(cardLevelUpInfoList);
  if (r.Has("userData") || r.Has("userInfo")) {
    // ParseJSON is given the whole answer, not the part under the key. Wrapping it copies the
    // object, which is why this waits until one of the keys is present.
    const json::value answer(object);
    if (r.Has("userData") && user._userData) user._userData->ParseJSON(answer);
    if (r.Has("userInfo") && user._userInfo) user._userInfo->ParseJSON(answer);
  }
}

// The order of the reads is significant: the first bad value throws, and every field after it
// keeps what it had before.
void GameResult::ReadFields(const json::object& object) {
  JsonReader r(object);
  ReadFour(r, {"resultIndex1", "resultIndex2", "resultIndex3", "resultIndex4"}, resultIndex);
  ReadFour(r, {"friendApplyFlg1st", "friendApplyFlg2nd", "friendApplyFlg3rd", "friendApplyFlg4th"},
           friendState);
  ReadFour(r, {"gameIconFlg1st", "gameIconFlg2nd", "gameIconFlg3rd", "gameIconFlg4th"},
           gameIconFlg);
  ReadFour(r, {"score1", "score2", "score3", "score4"}, score);
  r("timeBonusFactor", timeBonusFactor);
  r("honninBonusFactor", honninBonusFactor);
  // Sent in thousandths: 1500 becomes 1.5.
  playerRankBonusFactor = static_cast<float>(r.Double("playerRankBonusFactor") / 1000.0);
  r("isGetFriendBonusCoin", isGetFriendBonusCoin);
  r("goldenTimeBonusFactor", goldenTimeBonusFactor);
  r("isDispHeartIconByGetItem", isDispHeartIconByGetItem);
  r("isDispBirthdayIconByIntimacy", isDispBirthdayIconByIntimacy);
  r("isDispHonninIconByIntimacy", isDispHonninIconByIntimacy);
  r("isDispCampaignIconByIntimacy", isDispCampaignIconByIntimacy);
  r("isDispGoldPassIcon", isDispGoldPassIcon);
  r("getPlayerRankExp", getPlayerRankExp);
  r("getCardExp", getCardExp);
  r("getTotalCardExp", getTotalCardExp);
  r("getCoin", getCoin);
  r("cardTicketFactor", cardTicketFactor);
  r("coinTicketFactor", coinTicketFactor);
  r("heartFactor", heartFactor);
  // Sent in ten-thousandths, unlike the player rank factor: 12000 becomes 1.2.
  cardExpUpCampaignFactor = static_cast<float>(r.Double("cardExpUpCampaignFactor") / 10000.0);

  r.Bool("isDispReview");  // read in its place, so a bad value stops the reading there

  ReadList(ArrayAt(r, "playerRankList", false), playerRankList, ReadRank);
  // Lenient, so a value that is not an array leaves the list empty, whereas the same under
  // playerRankList stops the read. A bad element inside the array still throws.
  ReadList(ArrayAt(r, "oshimenEventList", true), oshimenEventList, ReadOshimenEvent);
  // The basic event has no object of its own: its keys lie at the top level of the answer, so the
  // same reader is passed on and at most one event is added.
  if (r.Has("basicEventType")) BasicEventList.push_back(ReadBasicEvent(r));

  r("beforeIntimacyLv", beforeIntimacyLv);
  r("afterIntimacyLv", afterIntimacyLv);
  r("getIntimacyExp", getIntimacyExp);
  r("getBonusIntimacyExp", getBonusIntimacyExp);
  ReadList(ArrayAt(r, "intimacyLvUpRewardList", true), intimacyLvUpRewardList, ReadIntimacyReward);

  ReadLevelUps(ArrayAt(r, "cardLevelUpInfoList", false), cardLevelUpInfoList);
  ReadLevelUps(ArrayAt(r, "rewardCardLevelUpInfoList", false), rewardCardLevelUpInfoList);

  r("gpItemRemainMinutes", gpItemRemainMinutes);
  r("gpItemCnt", gpItemCnt);
  r("gpRensyoBonus", gpRensyoBonus);
  r("gpRensyoCnt", gpRensyoCnt);
  totalGpTokkou = static_cast<float>(r.Double("totalGpTokkou"));
  ReadList(ArrayAt(r, "gpClassUpList", true), gpClassUpList, [](const JsonReader& e) {
    GpClassUp step;
    if (!step.ParseJson(e.object())) throw JsonReadError("grand-prix class step");
    return step;
  });
  // A club entry that is missing or not an object is passed over, but an object that cannot be
  // read stops everything. Parsing into a local keeps a half-read club out of the record.
  if (const json::value* club = r.Find("clubResultInfo"); club && club->is_object()) {
    ClubResultInfo info;
    if (!info.ParseJson(club->as_object())) throw JsonReadError("club result");
    clubResultInfo = std::move(info);
  }
}

// True when resultIndex names each seat exactly once. {2, 0, 3, 1} passes; {0, 0, 1, 2} fails at
// the second 0. IsSeat is tested first because the value then indexes `seen`.
bool GameResult::IsOrderValid() const {
  std::array<bool, 4> seen{};
  for (int32_t seat : resultIndex) {
    if (!DobonConst::IsSeat(seat) || seen[seat]) return false;
    seen[seat] = true;
  }
  return true;
}

// With resultIndex {2, 0, 3, 1}, seat 3 gives position 2. A number that is no seat gives nothing,
// as does an invalid order.
std::optional<int32_t> GameResult::PositionOfSeat(int32_t seat) const {
  if (!IsOrderValid()) return std::nullopt;
  auto it = std::find(resultIndex.begin(), resultIndex.end(), seat);
  if (it == resultIndex.end()) return std::nullopt;
  return static_cast<int32_t>(it - resultIndex.begin());
}

// Turns the arrays from finishing order into seat order: with resultIndex {2, 0, 3, 1}, out[2]
// receives position 0 and score[0]. The order check guarantees that every slot is filled exactly
// once and no index is out of range.
std::optional<std::array<GameResult::SeatResult, 4>> GameResult::BySeat() const {
  if (!IsOrderValid()) return std::nullopt;
  std::array<SeatResult, 4> out{};
  for (std::size_t k = 0; k < 4; ++k) {
    out[static_cast<std::size_t>(resultIndex[k])] = {static_cast<int32_t>(k), score[k],
                                                     gameIconFlg[k], friendState[k]};
  }
  return out;
}

// Gives the first match or null. The pointer refers into BasicEventList, so it must not be used
// after that list changes or the result is gone.
const GameResult::BasicEvent* GameResult::GrandPrixEvent() const {
  for (const BasicEvent& event : BasicEventList)
    if (event.basicEventType == kGrandPrixEventType) return &event;
  return nullptr;
}

}  // namespace dobon::match
