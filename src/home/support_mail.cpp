/*
 * Composes the support mail from the player's choices and passes it to the device's mailer.
 * Choosing a type only stores it; sending reads that type and the reply toggle, builds the body,
 * closes the popup and then opens the mailer. Sending and closing share one flag, so whichever
 * comes first wins and later taps on either do nothing. The text functions are static and need no
 * open popup.
 */
#include "home/support_mail.h"

#include <string_view>

#include "app/const_define.h"
#include "app/const_language.h"
#include "app/game_data.h"
#include "app/utility.h"
#include "ui/button_sound.h"
#include "ui/dialog_ban.h"

namespace dobon::home {

using app::ConstLanguage;

// Any number outside 0 to 3 gets the unknown label instead of failing, so MailBody can take
// whatever it is given.
std::string Support::InquiryTypeText(std::int32_t inquiryType) {
  switch (inquiryType) {
    case 0:
      return std::string(ConstLanguage::supportInquiry1);
    case 1:
      return std::string(ConstLanguage::supportInquiry2);
    case 2:
      return std::string(ConstLanguage::supportInquiry3);
    case 3:
      return std::string(ConstLanguage::supportInquiry4);
    default:
      return std::string(ConstLanguage::supportInquiryUnknown);
  }
}

std::string Support::MailBody(std::int32_t inquiryType, bool noReplyNeeded) {
  const std::string nl(ConstLanguage::newLine);
  std::string body;
  body += std::string(ConstLanguage::mailCaution) + nl + nl;
  body += "UserId：" + app::GameData::Instance().encryptUserId + nl;
  body += std::string(ConstLanguage::mailInquiryType) + InquiryTypeText(inquiryType) + nl;
  body += std::string(ConstLanguage::supportReplay) +
          std::string(noReplyNeeded ? ConstLanguage::supportUnnecessary
                                    : ConstLanguage::supportNecessary) +
          nl;
  body += ui::DialogBan::MailDeviceLines();
  body += std::string(ConstLanguage::mailContentOfInquiry) + nl;
  // Appends each line with its line break to the body, which it captures by reference.
  auto lines = [&](std::initializer_list<std::string_view> form) {
    for (std::string_view line : form) body += std::string(line) + nl;
  };
  // Only types 1 and 2 add lines to fill in; for the others the body ends with the contents
  // heading.
  if (inquiryType == 1) {
    lines({ConstLanguage::supportOutbreakDate, ConstLanguage::supportOutbreak});
  } else if (inquiryType == 2) {
    lines({ConstLanguage::supportPurchaseDate, ConstLanguage::supportPurchaseProductName,
           ConstLanguage::supportPurchasePrice, ConstLanguage::supoortReceiptInformation,
           ConstLanguage::supportAlert});
  }
  return body;
}

void Support::OnInquiryTypeSelect(std::int32_t type) {
  if (type == InquiryType) return;
  InquiryType = type;
  ui::PlayButtonSE();
}

// Nothing is stored here: OnSendMail reads the toggle itself.
void Support::OnDontNeedReply() {
  ui::PlayButtonSE();
}

void Support::OnSendMail() {
  if (closing_) return;
  closing_ = true;
  ui::PlayButtonSE();
  // The toggle is read and the body built before Close, while the popup's parts are still there. A
  // toggle that is gone counts as off, so the mail then says a reply is needed.
  const engine::Toggle* toggle = toggleReply.Get();
  const std::string body = MailBody(InquiryType, toggle != nullptr && toggle->IsOn());
  Close();
  const std::string address = app::ConstDefine::MAIL_Support();
  // The popup has already closed at this point, so without an address the tap still ends the form.
  if (address.empty()) return;  // nowhere to write to
  app::Utility::OpenMailer(address, std::string(ConstLanguage::supportMailTitle), body);
}

void Support::OnClose() {
  if (closing_) return;
  closing_ = true;
  ui::PlayButtonSE();
  Close();
}

}  // namespace dobon::home
