/*
 * Shows the ban message and handles its two buttons, which both close the popup before going on to
 * the title or the mail program. The mail body is put together by static functions from the game
 * data, the API client, the platform and the locale settings, so it needs no open dialog.
 */
#include "ui/dialog_ban.h"

#include <cstdlib>
#include <string_view>

#include "app/const_define.h"
#include "app/const_language.h"
#include "app/game_data.h"
#include "app/utility.h"
#include "net/api/client.h"
#include "platform/platform.h"
#include "ui/button_sound.h"
#include "ui/scene_flow.h"

namespace dobon::ui {

using app::ConstLanguage;

void DialogBan::Show(const std::string& msg) {
  if (engine::Text* text = txtMessage.Get()) text->SetText(msg);
}

void DialogBan::OnOk() {
  // A tap on a popup that is no longer alive does nothing, not even the sound.
  if (!IsAlive()) return;
  PlayButtonSE();
  Close();
  SceneFlow::GoToTitle();
}

void DialogBan::OnSupport() {
  if (!IsAlive()) return;
  PlayButtonSE();
  // The popup closes even when there is no address. The steps after this use only locals and
  // static functions, not the popup's own fields.
  Close();
  const std::string address = app::ConstDefine::SUPPORT_MAILADDRESS();
  if (address.empty()) return;  // nowhere to write to
  app::Utility::OpenMailer(address, std::string(ConstLanguage::banMailTitle), SupportMailBody());
}

std::string DialogBan::SystemLanguageName() {
  // This is the order in which the settings override each other; an empty one counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string_view locale(value);
    // "ja_JP.UTF-8" becomes "ja_JP"; a name without a suffix stays whole.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // "C" ends the search instead of moving on: LC_ALL=C with LANG=ja_JP gives "Unknown", since
    // LC_ALL overrides LANG.
    if (locale.empty() || locale == "C" || locale == "POSIX") break;
    return std::string(locale);
  }
  return "Unknown";
}

std::string DialogBan::MailDeviceLines() {
  const std::string nl(ConstLanguage::newLine);
  const app::GameData& data = app::GameData::Instance();
  const api::Client* client = api::Client::Instance();
  const std::string version = client != nullptr ? client->version : api::Client::kDefaultVersion;
  const auto& deviceIds = platform::Platform::Get().deviceIds;
  // Without a source of device ids the line stays in the mail with an empty value.
  const std::string model = deviceIds ? deviceIds->DeviceModel() : std::string();

  std::string lines;
  lines += std::string(ConstLanguage::mailAppVersion) + version + nl;
  lines += "Device   : " + model + nl;
  lines += "OS       : " + data.osVer + nl;
  lines += "Language : " + SystemLanguageName() + nl;
  lines += std::string(80, '-') + nl + nl;
  return lines;
}

std::string DialogBan::SupportMailBody() {
  const std::string nl(ConstLanguage::newLine);
  const app::GameData& data = app::GameData::Instance();

  std::string body;
  body += std::string(ConstLanguage::mailCaution) + nl + nl;
  body += "UserId：" + data.encryptUserId + nl;
  body += std::string(ConstLanguage::mailInquiryType) +
          std::string(ConstLanguage::banMailInquiryType) + nl;
  body += MailDeviceLines();
  for (std::string_view line : {ConstLanguage::mailContentOfInquiry, ConstLanguage::mailPlayerName,
                                ConstLanguage::mailEmailAddress, ConstLanguage::mailLastPlayDate,
                                ConstLanguage::mailContentsOfQuestion}) {
    body += std::string(line) + nl;
  }
  return body;
}

}  // namespace dobon::ui
