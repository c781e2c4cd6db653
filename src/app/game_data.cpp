/*
 * Keeps the player's state in memory and copies its durable part to and from two key-value stores,
 * the plain preferences and the protected store. Construction registers for the device identifier
 * and then loads; the setters change memory only, so a change lasts beyond the process only after
 * the matching save. The account, the online match and the in-game help switches are saved and
 * loaded separately, while Clear() wipes all three from the stores and writes account defaults
 * back.
 */
#include "app/game_data.h"

#include <sys/utsname.h>

#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/master_data.h"
#include "app/records/social_records.h"
#include "app/utility.h"
#include "engine/data_folder.h"
#include "engine/preferences.h"

namespace dobon::app {
namespace {

// Index i goes with element i of shutampDeck in both saving and loading; reordering the keys would
// shuffle decks already saved.
constexpr const char* kShutampKeys[GameData::kShutampCount] = {
    GameData::PREFKEY_SHUTAMP1, GameData::PREFKEY_SHUTAMP2, GameData::PREFKEY_SHUTAMP3,
    GameData::PREFKEY_SHUTAMP4, GameData::PREFKEY_SHUTAMP5,
};

// Gives system name, release and machine joined by spaces, in the form "Linux 6.1.0 x86_64".
std::string SystemDescription() {
  struct utsname info {};
  if (::uname(&info) != 0) return "Linux";
  return std::string(info.sysname) + " " + info.release + " " + info.machine;
}

// The whole text must be a decimal number in range; anything else reads as 0.
std::int32_t ParseDecimal(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  // The end check rejects trailing text: "12a" parses 12 but stops before the "a", so the result
  // is 0. An empty text or one too big for 32 bits sets ec.
  if (ec != std::errc() || ptr != end) return 0;
  return value;
}

// The bit of a team number 1 to 5; 0 for any other number.
int TeamBit(int team) {
  return team >= 1 && team <= 5 ? 1 << (team - 1) : 0;
}

// Both stores are saved before the results are combined; joining the calls directly with && would
// skip the protected store whenever the preferences failed.
bool Flush() {
  bool prefs = engine::Preferences::Instance().Save();
  bool protected_store = engine::ProtectedStore::Instance().Save();
  return prefs && protected_store;
}

// Deletes the files directly in the data folder; its sub-folders (the asset folder among
// them) stay. Nothing outside the folder is touched, and a data folder that is not set
// deletes nothing.
void DeleteDataFolderFiles() {
  const std::filesystem::path& folder = engine::DataFolder::Get();
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return;
  std::optional<std::vector<std::string>> files = Utility::GetFiles(folder.string(), "*");
  if (!files) return;
  for (const std::string& file : *files) {
    std::filesystem::path path(file);
    // Keeps only direct children of the data folder, should the listing include deeper files.
    if (path.parent_path() != folder) continue;
    // symlink_status does not follow links, so a link to a regular file does not count as regular
    // and is handled here.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) {
      // A link is removed itself, never what it points at.
      if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        std::filesystem::remove(path, ec);
      }
      continue;
    }
    Utility::DeleteFile(file);
  }
}

}  // namespace

GameData& GameData::Instance() {
  static GameData& data = []() -> GameData& {
    // The hooks are installed after the constructor has finished, and they call Instance() only
    // when they fire. Calling it from within this initialiser would re-enter the static that is
    // still being set up.
    static GameData instance;
    // A parse that changes the favourite member writes it to the preferences at once.
    userData::SetMemberChangedHandler([] { GameData::Instance().Save(); });
    // Ranking rows mark the logged-in player's own row.
    SetOwnUserIdSource([] { return GameData::Instance().userId; });
    return instance;
  }();
  return data;
}

GameData::GameData() {
  osVer = SystemDescription();
  ResetRecords();
  // Must be registered before GetDeviceID(), which may answer before it returns. An empty id is
  // ignored, so an identifier already known is kept.
  deviceIdHandler_ = DeviceIDManager::AddDeviceIDHandler([this](const std::string& id) {
    if (!id.empty()) deviceId = id;
  });
  DeviceIDManager::GetDeviceID();
  enableBgmIntro = true;
  Load();
}

GameData::~GameData() {
  // The handler captures this, so it must not outlive the object.
  DeviceIDManager::RemoveDeviceIDHandler(deviceIdHandler_);
}

void GameData::Restart() {
  // A fresh value is assigned to the one instance, so every reference to it stays valid; its
  // own device-id handler stays registered.
  GameData fresh;
  // Only the GameDataFields part is assigned, so deviceIdHandler_ and the start-up's findings
  // about the data folder stay. If the advertising id is still awaited, deviceId is empty until
  // the answer reaches this instance's own handler; the one belonging to fresh is removed when it
  // goes out of scope.
  static_cast<GameDataFields&>(*this) = std::move(fresh);
}

void GameData::ResetRecords() {
  _userData = std::make_shared<userData>();
  _userInfo = std::make_shared<userInfo>();
  _cardLevelUpInfoList = std::make_shared<cardLevelUpInfoList>();
  _supportGoodsInfoList = std::make_shared<supportGoodsInfoList>();
  _supportGoodsEvolutionInfoList = std::make_shared<supportGoodsEvolutionInfoList>();
}

void GameData::Load() {
  engine::KeyValueStore& prefs = engine::Preferences::Instance();
  engine::KeyValueStore& secrets = engine::ProtectedStore::Instance();
  deviceKey = secrets.GetString(PREFKEY_DEVICE_KEY, "");
  userId = prefs.GetInt(PREFKEY_USER_ID0, 0);
  encryptUserId = prefs.GetString(PREFKEY_USER_ID1, "-");
  contractVerId = prefs.GetInt(PREFKEY_CONTRACT_VERID, 1);
  teamShowFlag = prefs.GetInt(PREFKEY_COLLECTION, kAllTeams);
  if (!_userData) _userData = std::make_shared<userData>();
  _userData->memberId = prefs.GetInt(PREFKEY_OSHIMENBER_ID, 0);
  // The home card may be absent, but the locked member's id is kept inside it, so one is made to
  // hold it.
  if (!_userData->oshiIdolCardHome) _userData->oshiIdolCardHome = std::make_shared<userIdolCard>();
  _userData->oshiIdolCardHome->memberId = prefs.GetInt(PREFKEY_HOMELOCKMENBER_ID, 0);
  // A missing key counts as 1, so a device with no saved preferences starts with both switches on.
  instructTutrial = prefs.GetInt(PREFKEY_INSTRUCT_TUTRIAL, 1) == 1;
  enableDownloadBundle = prefs.GetInt(PREFKEY_DOWNLOAD, 1) == 1;
}

bool GameData::Save() {
  engine::KeyValueStore& prefs = engine::Preferences::Instance();
  engine::ProtectedStore::Instance().SetString(PREFKEY_DEVICE_KEY, deviceKey);
  prefs.SetInt(PREFKEY_USER_ID0, userId);
  prefs.SetString(PREFKEY_USER_ID1, encryptUserId);
  prefs.SetInt(PREFKEY_CONTRACT_VERID, contractVerId);
  prefs.SetInt(PREFKEY_COLLECTION, teamShowFlag);
  // Without user data or a home card the member ids are saved as 0, the same value Load() uses for
  // a missing key.
  const userIdolCard* home = _userData ? _userData->oshiIdolCardHome.get() : nullptr;
  prefs.SetInt(PREFKEY_OSHIMENBER_ID, _userData ? _userData->memberId : 0);
  prefs.SetInt(PREFKEY_HOMELOCKMENBER_ID, home ? home->memberId : 0);
  prefs.SetInt(PREFKEY_INSTRUCT_TUTRIAL, instructTutrial ? 1 : 0);
  prefs.SetInt(PREFKEY_DOWNLOAD, enableDownloadBundle ? 1 : 0);
  return Flush();
}

void GameData::Clear() {
  userId = 0;
  deviceKey.clear();
  token.clear();
  instructTutrial = true;
  contractVerId = 1;
  gameTransactionId = 0;
  teamShowFlag = kAllTeams;
  enableDownloadBundle = false;
  encryptUserId.assign(1, '-');  // assign(): GCC 12 warns falsely on "= literal" here
  // The saved online match belongs to the account too; a rejoin after a clear would present
  // the old account's credentials.
  multiServerIp.clear();
  multiServerPort = 0;
  multiToken.clear();
  multiAuthKey = 0;

  // Has to come before Save(), which reads the member ids from these records and would otherwise
  // write the old account's favourite back. deviceId is not reset, as it describes the device and
  // not the account.
  ResetRecords();
  overEvolvedKiramekiPt = 0;

  // DeleteAll also removes keys that Save() does not write, such as the online match and the help
  // switches.
  engine::Preferences::Instance().DeleteAll();
  engine::ProtectedStore::Instance().DeleteAll();
  DeleteDataFolderFiles();
  MasterData::Instance().Clear();

  enableBgmIntro = true;
  // Comes last, so the deletions above cannot remove the defaults it writes.
  Save();
}

bool GameData::SaveMultiGameInfo() {
  engine::KeyValueStore& prefs = engine::Preferences::Instance();
  engine::KeyValueStore& secrets = engine::ProtectedStore::Instance();
  prefs.SetString(PREFKEY_MULTI_SERVER, multiServerIp);
  prefs.SetInt(PREFKEY_MULTI_PORT, multiServerPort);
  secrets.SetString(PREFKEY_MULTI_TOKEN, multiToken);
  // Stored as decimal text; LoadMultiGameInfo() turns it back into a number and reads malformed
  // text as 0.
  secrets.SetString(PREFKEY_MULTI_AUTHKEY, std::to_string(multiAuthKey));
  for (int i = 0; i < kShutampCount; ++i) {
    // No deck is saved as five zeros, and loading always produces a deck, so it comes back as five
    // zeros and not as an empty optional.
    prefs.SetInt(kShutampKeys[i], shutampDeck ? (*shutampDeck)[i] : 0);
  }
  return Flush();
}

void GameData::LoadMultiGameInfo() {
  engine::KeyValueStore& prefs = engine::Preferences::Instance();
  engine::KeyValueStore& secrets = engine::ProtectedStore::Instance();
  multiServerIp = prefs.GetString(PREFKEY_MULTI_SERVER, "");
  multiServerPort = prefs.GetInt(PREFKEY_MULTI_PORT, 0);
  multiToken = secrets.GetString(PREFKEY_MULTI_TOKEN, "");
  multiAuthKey = ParseDecimal(secrets.GetString(PREFKEY_MULTI_AUTHKEY, "0"));
  std::array<std::int32_t, kShutampCount> deck{};
  for (int i = 0; i < kShutampCount; ++i) deck[i] = prefs.GetInt(kShutampKeys[i], 0);
  shutampDeck = deck;
}

bool GameData::ClearMultiGameInfo() {
  multiServerIp.clear();
  multiToken.clear();
  multiServerPort = 0;
  multiAuthKey = 0;
  // shutampDeck is not reset, so its numbers are written again; the empty address and token are
  // what mark the match as absent.
  return SaveMultiGameInfo();
}

void GameData::LoadIngamePref() {
  engine::KeyValueStore& prefs = engine::Preferences::Instance();
  dispCyalumeHelp1 = prefs.GetInt(PREFKEY_DISP_CYALUME_HELP1, 1) != 0;
  dispCyalumeHelp2 = prefs.GetInt(PREFKEY_DISP_CYALUME_HELP2, 1) != 0;
}

bool GameData::SaveIngamePref() {
  engine::KeyValueStore& prefs = engine::Preferences::Instance();
  prefs.SetInt(PREFKEY_DISP_CYALUME_HELP1, dispCyalumeHelp1 ? 1 : 0);
  prefs.SetInt(PREFKEY_DISP_CYALUME_HELP2, dispCyalumeHelp2 ? 1 : 0);
  // Only the preferences are flushed, since nothing here touches the protected store.
  return prefs.Save();
}

bool GameData::IsShowMembers(int team) const {
  int bit = TeamBit(team);
  // A number outside 1 to 5 has no bit to hide it and always counts as shown.
  return bit == 0 || (teamShowFlag & bit) != 0;
}

void GameData::SetShowMembersFlg(int team, bool isShow) {
  int bit = TeamBit(team);
  if (userId == 0 || bit == 0) return;
  // Hiding team 3 from the full set gives 31 & ~4 = 27. The call does nothing while userId is 0,
  // and the new flags stay in memory until Save().
  teamShowFlag = isShow ? (teamShowFlag | bit) : (teamShowFlag & ~bit);
}

int GameData::TotalSuicidePctgRound(int totalPctg) {
  int quotient = totalPctg / 100000;
  // 149999 gives 1 and 150000 gives 2, while -150000 stays at -1 because integer division drops
  // the fraction.
  if (totalPctg >= 0 && totalPctg % 100000 > 49999) ++quotient;
  return quotient;
}

}  // namespace dobon::app
