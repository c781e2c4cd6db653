/*
 * Builds the requests of the account, login and master-data commands and applies their answers to
 * the user state and the master tables. Each Parse lets the common protocol judge the answer first
 * and goes on to its own keys only if that succeeds. Where several values belong together they are
 * read into locals first and written to the GameData singleton afterwards, since a read can throw
 * midway. The account commands share one Parse, steered by two settings from their constructors,
 * and differ in the keys they send.
 */
#include "net/api/commands/account_protocols.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "app/game_data.h"
#include "app/json_based.h"
#include "app/master_data.h"

namespace dobon::api {
namespace {

using app::GameData;
using app::JsonReader;

// The switches a login answer sets, false when missing.
struct LoginSwitch {
  const char* key;
  // A pointer to member, so that one loop can fill every switch in the table.
  bool GameData::*field;
};
// The size is written out and must grow with the list. With a size larger than the list, the extra
// entries would hold null pointers that the loops in Parse then use.
constexpr std::array<LoginSwitch, 6> kLoginSwitches = {{
    {"needDispLoginBonus", &GameData::needDispLoginBonus},
    {"needDispSsLoginBonus", &GameData::needDispSsLoginBonus},
    {"needDispSpecialLoginBonus", &GameData::needDispSpecialLoginBonus},
    {"needDispBirthdayLoginBonus", &GameData::needDispBirthdayLoginBonus},
    {"needDispComeBackLoginBonus", &GameData::needDispComeBackLoginBonus},
    {"needDistEventReward", &GameData::needDistEventReward},
}};

// The number under `key` of each record in the list under `listKey`, in order; none when the
// list is missing or null. A list that is not one, or an element that is not a record, is a
// read error.
std::optional<std::vector<std::int32_t>> ReadIdList(const JsonReader& r, std::string_view listKey,
                                                    std::string_view key) {
  const json::value* list = r.Find(listKey);
  // Kept apart from an empty list, which returns a vector without elements; the login treats the
  // two differently.
  if (list == nullptr) return std::nullopt;
  const json::array* array = list->if_array();
  if (array == nullptr) throw app::JsonReadError("not a list");
  std::vector<std::int32_t> ids;
  ids.reserve(array->size());
  for (const json::value& element : *array) {
    const json::object* record = element.if_object();
    if (record == nullptr) throw app::JsonReadError("not a record");
    // Duplicates are kept. [{"groupId":3},{"groupId":5}] read with "groupId" gives {3, 5}.
    ids.push_back(JsonReader(*record).Int(key));
  }
  return ids;
}

}  // namespace

bool LoginProtocol::Create() {
  errorCode = kErrorNone;
  // Must run before the token is cleared, because the common request copies it. If this step
  // fails, the method returns with the token still held.
  if (!Protocol::Create()) {
    errorCode = kErrorCommon;
    return false;
  }
  GameData& data = GameData::Instance();
  data.token.clear();
  // A failure here comes after the token was cleared, so the player is logged out even though no
  // request is sent.
  if (!Add("contractVerId", data.contractVerId) || !Add("clientDeviceKey", data.deviceId)) {
    errorCode = kErrorKeys;
    return false;
  }
  return true;
}

bool LoginProtocol::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const JsonReader& r) {
    // Read everything before applying anything: an answer that cannot be read must not log
    // the player in halfway.
    std::string token = r.Text("token");
    // Runs parallel to kLoginSwitches: index i here belongs to entry i there, both when reading
    // and when applying.
    std::array<bool, kLoginSwitches.size()> switches{};
    for (std::size_t i = 0; i < switches.size(); ++i) switches[i] = r.Bool(kLoginSwitches[i].key);
    std::string graduateMsg = r.Text("graduateMsg");
    const std::int32_t costumeUpSuicidePctg = r.Int("costumeUpSuicidePctg");
    // Either list can throw on a malformed element, so both are read above the first write to the
    // user state.
    auto groups = ReadIdList(r, "masterGroupIdList", "groupId");
    auto hiddenMembers = ReadIdList(r, "notDispOshiMemberIdList", "memberId");

    GameData& data = GameData::Instance();
    data.token = std::move(token);
    for (std::size_t i = 0; i < switches.size(); ++i) data.*kLoginSwitches[i].field = switches[i];
    data.graduateMsg = std::move(graduateMsg);
    data.costumeUpSuicidePctg = costumeUpSuicidePctg;
    // Overwritten even when absent, so the protocol never shows groups from an earlier answer.
    masterGroupIdList = std::move(groups);
    // An absent list keeps the current members, while an empty one clears them.
    if (hiddenMembers) data.notDispOshiMemberIdList = std::move(*hiddenMembers);
    if (data._userData) data._userData->needLogin = false;
  });
}

bool CreateDeviceKeyProtocol::Create(std::string_view clientDeviceKey) {
  return Protocol::Create() && Add("clientDeviceKey", clientDeviceKey);
}

bool CreateDeviceKeyProtocol::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) {
    // Reached when the common answer fails, before any key is read. The device key in the user
    // state is not touched.
    app::MasterData::Instance().Clear();
    return false;
  }
  return app::ParseRecord(jo, [&](const JsonReader& r) {
    // A null key reads as empty text, which then replaces and saves over the old one.
    deviceKey = r.Text("deviceKey");
    GameData& data = GameData::Instance();
    data.deviceKey = deviceKey;
    data.Save();
  });
}

bool AccountProtocol::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const JsonReader& r) -> bool {
    const std::int32_t userId = r.Int("userId");
    // Also catches a missing or null id, which reads as 0. It returns before the user state is
    // touched or saved.
    if (userId <= 0) return false;

    GameData& data = GameData::Instance();
    // For an absent key this decides between writing 0 or empty text and writing nothing. With
    // {"userId":88}, kClears sets the terms version to 0 and kKeeps leaves a 3 as it is.
    const bool takeMissing = missing_ == Missing::kClears;
    // Read everything before applying anything, so that the account changes whole or not at
    // all.
    const bool takeContract = takeMissing || r.Has("contractVerId");
    const bool takePublicId = takeMissing || r.Has("encryptUserId");
    // Commands without a member id never touch the favourite member, even if the answer names one.
    const bool takeMember = hasMemberId_ && (takeMissing || r.Has("memberId"));
    const std::int32_t contractVerId = takeContract ? r.Int("contractVerId") : 0;
    std::string encryptUserId = takePublicId ? r.Text("encryptUserId") : std::string();
    const std::int32_t memberId = takeMember ? r.Int("memberId") : 0;

    if (takeContract) data.contractVerId = contractVerId;
    if (takePublicId) data.encryptUserId = std::move(encryptUserId);
    data.userId = userId;
    if (takeMember && data._userData) data._userData->memberId = memberId;
    // Comes after every assignment, so that the account on disk is never a mix of old and new.
    data.Save();
    return true;
  });
}

bool CreateUserProtocol::Create(std::string_view deviceName, std::string_view playerName) {
  return KeyedProtocol::Create(
      {{"deviceName", json::value(deviceName)}, {"playerName", json::value(playerName)}});
}

bool TransferGameDataProtocol::Create(std::string_view deviceName, std::string_view mailAddress,
                                      std::string_view password) {
  return KeyedProtocol::Create({{"deviceName", json::value(deviceName)},
                                {"mailAddress", json::value(mailAddress)},
                                {"password", json::value(password)}});
}

bool TransferGameDataByLineProtocol::Create(std::string_view accessToken) {
  return KeyedProtocol::Create({{"accessToken", json::value(accessToken)}});
}

bool TransferGameDataByAppleProtocol::Create(std::string_view deviceName,
                                             std::string_view appleResponse) {
  return KeyedProtocol::Create(
      {{"deviceName", json::value(deviceName)}, {"appleResponse", json::value(appleResponse)}});
}

bool RegisterAppleAccountProtocol::Create(std::string_view appleResponse, bool isForceRegist) {
  return KeyedProtocol::Create(
      {{"appleResponse", json::value(appleResponse)}, {"isForceRegist", isForceRegist}});
}

bool RegisterAppleAccountProtocol::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  // Runs only after a successful common answer, so a refused one leaves isConfirm at its false
  // default even if it carries true.
  return app::ParseRecord(jo, [&](const JsonReader& r) { isConfirm = r.Bool("isConfirm"); });
}

bool GetMasterDataProtocol::Create(std::int32_t groupId,
                                   const std::vector<std::string>& tableNames) {
  // The separator goes between names, so {"mstIconList", "mstStampList"} becomes
  // "mstIconList|mstStampList" and an empty list becomes "", which is still sent as a key.
  std::string joined;
  for (std::size_t i = 0; i < tableNames.size(); ++i) {
    if (i > 0) joined += '|';
    joined += tableNames[i];
  }
  return KeyedProtocol::Create({{"groupId", groupId}, {"tableNames", json::value(joined)}});
}

bool GetMasterDataProtocol::Parse(const json::value& jo) {
  if (!Protocol::Parse(jo)) return false;
  return app::ParseRecord(jo, [&](const JsonReader& r) -> bool {
    // Without the tables nothing is taken, not even the versions: they must never claim
    // tables this device does not hold.
    if (!r.Has("masterDataInfo")) return true;
    // Takes the whole answer, not just the tables, because the version list sits beside them. Its
    // return value decides whether the command succeeds.
    return app::MasterData::Instance().ParseJSON(jo);
  });
}

}  // namespace dobon::api
