#pragma once

#include <cstdint>
#include <string>

#include "engine/toggle.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"

namespace dobon::home {

// The support form: the player picks what the inquiry is about and whether a reply is
// wanted, and the device's mail composer opens addressed to support with the player's public
// id, the device details and a form for that kind of inquiry.
class Support : public ui::AbstractPopup {
 public:
  // 0 opinions and requests, 1 problems with the game's progress, 2 problems with payments,
  // 3 other.
  std::int32_t InquiryType = 0;
  engine::WeakRef<engine::Toggle> toggleReply;  // on: no reply needed

  void OnInquiryTypeSelect(std::int32_t type);
  void OnDontNeedReply();
  void OnSendMail();
  void OnClose();

  // The prefilled body. It carries only the public id and device details, never the
  // player's credentials.
  static std::string MailBody(std::int32_t inquiryType, bool noReplyNeeded);
  static std::string InquiryTypeText(std::int32_t inquiryType);

 private:
  bool closing_ = false;
};

}  // namespace dobon::home
