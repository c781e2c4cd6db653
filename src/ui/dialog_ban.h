#pragma once

#include <string>

#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"

namespace dobon::ui {

// The account-ban notice with the server's message: OK goes to the title; the support button
// opens a mail to the support address with the player's account details filled in.
class DialogBan : public AbstractPopup {
 public:
  engine::WeakRef<engine::Text> txtMessage;

  void Show(const std::string& msg);
  void OnOk();
  void OnSupport();

  // The support mail's body: the account and device details, then the questions to answer.
  static std::string SupportMailBody();
  // The lines every support mail carries after its inquiry lines: app version, device, OS,
  // language, then a rule and a blank line.
  static std::string MailDeviceLines();
  // The device's language, as the locale settings name it ("ja_JP"); "Unknown" without one.
  static std::string SystemLanguageName();
};

}  // namespace dobon::ui
