#pragma once

#include <string>
#include <string_view>

namespace dobon::app {

// Fixed values the app's parts share: addresses (those that are deployment settings are read
// from the configuration), event type codes and glow-stick colour ids.
class ConstDefine {
 public:
  // Base address of the host that serves the terms-of-use text, with its scheme.
  static std::string DOWNLOAD_TEXT_URL();
  static constexpr std::string_view UDID_TERMS_RIYOUKIYAKU = "np_kiyaku";
  // Full address of the terms-of-use text file.
  static std::string URL_Riyoukiyaku();
  static constexpr std::string_view TERMS_OS = "_android";

  static std::string MAIL_Support();
  static std::string SUPPORT_MAILADDRESS();
  // The game's page on the social network; empty when the deployment has none.
  static std::string URL_Twitter();
  // An id of the rewarded-video services by its configuration name; empty when not set.
  static std::string AdId(std::string_view key);

  static constexpr std::string_view TXT_NetworkError =
      "通信エラー。\n通信環境が不安定です。\n電波の良いところで再度試してください。";

  // Type codes of the events the game server runs. There is no type 5.
  static constexpr int BASIC_EVTTYPE_NONE = 0;
  static constexpr int BASIC_EVTTYPE_BATTLE_POINT = 1;
  static constexpr int BASIC_EVTTYPE_WIN_COUNT = 2;
  static constexpr int BASIC_EVTTYPE_STREAK = 3;
  static constexpr int BASIC_EVTTYPE_HAYAUCHI = 4;
  static constexpr int BASIC_EVTTYPE_MINCHARE = 6;
  static constexpr int BASIC_EVTTYPE_LOTTERY = 7;
  static constexpr int BASIC_EVTTYPE_LOCKBOX = 8;
  static constexpr int BASIC_EVTTYPE_GRANDPRIX = 9;
  static constexpr int BASIC_EVTTYPE_HIGHANDLOW = 10;
  static constexpr int BASIC_EVTTYPE_BINGO = 11;

  // Glow-stick ids as master data and match messages carry them.
  static constexpr int CYALUME_ID_NONE = 0;
  static constexpr int CYALUME_ID_RED = 501;
  static constexpr int CYALUME_ID_PINK = 502;
  static constexpr int CYALUME_ID_PURPLE = 503;
  static constexpr int CYALUME_ID_ORANGE = 504;
  static constexpr int CYALUME_ID_YELLOW = 505;
  static constexpr int CYALUME_ID_YELLOW_GREEN = 506;
  static constexpr int CYALUME_ID_GREEN = 507;
  static constexpr int CYALUME_ID_CYAN = 508;
  static constexpr int CYALUME_ID_BLUE = 509;
  static constexpr int CYALUME_ID_WHITE = 510;
};

}  // namespace dobon::app
