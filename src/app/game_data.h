#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/device_id_manager.h"
#include "app/records/card_records.h"
#include "app/records/gacha_records.h"
#include "app/records/goods_records.h"
#include "app/user_data.h"
#include "app/user_info.h"

namespace dobon::app {

// Which teams' members the collection shows, one bit per team number 1 to 5.
enum TeamShowFlag : int {
  flg_team_1 = 1,
  flg_team_2 = 2,
  flg_team_3 = 4,
  flg_team_4 = 8,
  flg_team_5 = 16,
};

// What the user state holds, apart from its wiring: a plain value, so that a restart can
// assign a fresh one.
struct GameDataFields {
  // The collection's working copy of the card decks while the deck editor is open.
  struct LocalChangedCardDeck {
    std::int32_t deckId = 0;  // the selected deck, from 1
    std::shared_ptr<userIdolCardDeckList> decks;
  };

  static constexpr int kAllTeams = 31;
  static constexpr int kShutampCount = 5;

  // Identity and login.
  std::int32_t userId = 0;
  std::string encryptUserId = "-";
  std::string deviceKey;
  std::string deviceId;
  std::string token;
  std::int32_t osType = 2;
  std::string osVer;
  std::string appVer = "1.0.0";
  std::int32_t contractVerId = 1;
  std::int32_t newContractVerId = 0;

  // Switches from the login answer and from every answer.
  bool needDispLoginBonus = false;
  bool needDispSsLoginBonus = false;
  bool needDispSpecialLoginBonus = false;
  bool needDispBirthdayLoginBonus = false;
  bool needDispComeBackLoginBonus = false;
  bool needDistEventReward = false;
  std::string graduateMsg;
  bool needDispButton = false;
  bool needDispAutoDeckButton = false;
  bool needDispKiyaku = false;
  bool isDispReview = false;
  std::string serverDate;

  // Records; the screens read them as the user state's userData and userInfo.
  std::shared_ptr<userData> _userData;
  std::shared_ptr<userInfo> _userInfo;
  // What the last draw or present receipt produced, for the screens that present it.
  std::shared_ptr<cardLevelUpInfoList> _cardLevelUpInfoList;
  std::shared_ptr<supportGoodsInfoList> _supportGoodsInfoList;
  std::shared_ptr<supportGoodsEvolutionInfoList> _supportGoodsEvolutionInfoList;
  std::int32_t overEvolvedKiramekiPt = 0;
  bool accountTransfer = false;
  std::int32_t gacha_prizeType = 0;
  std::vector<std::shared_ptr<winPrize>> gacha_winPrizeList;
  std::int32_t getKiramekiPt = 0;
  std::vector<std::shared_ptr<GachaReward>> gacha_omakeList;

  // Navigation.
  std::int32_t selectScene = 0;  // TITLE when created; -1 opens the default page (home)
  std::int32_t selectExchangeType = 0;
  bool instructTutrial = true;
  std::shared_ptr<LocalChangedCardDeck> changedCardDeck;  // none while not editing
  std::vector<std::int32_t> notDispOshiMemberIdList;

  // The next match.
  std::int64_t gameTransactionId = 0;
  bool isMultiPlay = false;
  std::int32_t coinUpTicketId = 0;
  std::int32_t cardExpUpTicketId = 0;
  std::int32_t useHeartCnt = 0;
  bool enableGBT = false;
  std::int32_t totalPctg = 0;
  std::int32_t multiMatchingType = 0;

  // The saved online match; an empty address or token means none.
  std::string multiServerIp;
  std::int32_t multiServerPort = 0;
  std::int32_t multiAuthKey = 0;
  std::string multiToken;
  std::optional<std::array<std::int32_t, kShutampCount>> shutampDeck;
  std::int32_t costumeUpSuicidePctg = 0;

  // Presentation switches.
  bool enableBgmIntro = true;
  bool enableDownloadBundle = true;
  bool dispCyalumeHelp1 = true;
  bool dispCyalumeHelp2 = true;
  std::int32_t teamShowFlag = kAllTeams;
};

// The one user state of the process: who the player is on this device, the switches server
// answers set, the page the menu opens next, the next match's parameters, the saved online
// match for a rejoin and the player's records. Its durable part lives in the preferences;
// the device key and the online match's token and key in the protected store.
class GameData : public GameDataFields {
 public:
  static constexpr const char* PREFKEY_DEVICE_KEY = "deviceKey";
  static constexpr const char* PREFKEY_USER_ID0 = "userId0";
  static constexpr const char* PREFKEY_USER_ID1 = "userId1";
  static constexpr const char* PREFKEY_CONTRACT_VERID = "contractVerId";
  static constexpr const char* PREFKEY_COLLECTION = "collection";
  static constexpr const char* PREFKEY_OSHIMENBER_ID = "oshimenId";
  static constexpr const char* PREFKEY_HOMELOCKMENBER_ID = "homeLockId";
  static constexpr const char* PREFKEY_INSTRUCT_TUTRIAL = "tutrial";
  static constexpr const char* PREFKEY_DOWNLOAD = "bundleDownLoad";
  static constexpr const char* PREFKEY_MULTI_SERVER = "multiServerIp";
  static constexpr const char* PREFKEY_MULTI_PORT = "multiServerPort";
  static constexpr const char* PREFKEY_MULTI_TOKEN = "multiToken";
  static constexpr const char* PREFKEY_MULTI_AUTHKEY = "authKey";
  static constexpr const char* PREFKEY_SHUTAMP1 = "multiShutamp1";
  static constexpr const char* PREFKEY_SHUTAMP2 = "multiShutamp2";
  static constexpr const char* PREFKEY_SHUTAMP3 = "multiShutamp3";
  static constexpr const char* PREFKEY_SHUTAMP4 = "multiShutamp4";
  static constexpr const char* PREFKEY_SHUTAMP5 = "multiShutamp5";
  static constexpr const char* PREFKEY_DISP_CYALUME_HELP1 = "dispCyalumeHelp1";
  static constexpr const char* PREFKEY_DISP_CYALUME_HELP2 = "dispCyalumeHelp2";

  // Created (and loaded) on first use; lives until the process ends.
  static GameData& Instance();

  GameData();
  ~GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // The account part of the preferences. Save flushes to disk; false when the disk refused.
  void Load();
  bool Save();
  // Puts the user state back as a new process starts it: everything held in memory is
  // forgotten and the durable part is read again from the data folder in use. The app's
  // start-up calls it, so the state always belongs to the folder the app runs on.
  void Restart();
  // Forgets the account on this device (result code 302): the state in memory, every
  // preference and credential, and the files directly in the data folder.
  void Clear();

  bool SaveMultiGameInfo();
  void LoadMultiGameInfo();
  bool ClearMultiGameInfo();

  void LoadIngamePref();
  bool SaveIngamePref();

  bool IsShowMembers(int team) const;
  void SetShowMembersFlg(int team, bool isShow);

  // A deck's support total rounded to the unit shown: divide by 100000, rounding up from a
  // remainder of 50000; a negative total is cut towards zero and never rounded.
  static int TotalSuicidePctgRound(int totalPctg);

  bool checkDeviceKey() const { return deviceKey.size() > 10; }

  // What the start found wrong with the data folder, for the title page to say before any
  // login can make an account whose credentials would then be lost. Set by the start-up.
  std::string dataFolderUnwritable;  // why it cannot be written; empty when it can
  bool savedAccountLost = false;     // the saved files and their copies were damaged

 private:
  void ResetRecords();

  DeviceIDManager::HandlerId deviceIdHandler_ = 0;
};

}  // namespace dobon::app
