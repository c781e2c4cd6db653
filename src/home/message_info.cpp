/*
 * Fills and drives the menu header's message balloon from the shared GameData user record. AddTo
 * builds the parts and binds the buttons; ShowMessageInfo then writes the record into them and
 * must be called again whenever the record changes. Each tap handler rereads the record and
 * rechecks its conditions instead of relying on what was last drawn. A like goes to the server and
 * a successful answer redraws the balloon, while the full text and the composer open through the
 * popup host.
 */
#include "home/message_info.h"

#include "app/game_data.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "home/message.h"
#include "home/screen_helpers.h"
#include "net/api/client.h"
#include "net/api/protocol.h"
#include "ui/button_sound.h"
#include "ui/menu_popup.h"
#include "ui/template_parts.h"
#include "ui/text_box.h"

namespace dobon::home {
namespace {

using namespace screen;

// The length of a UTF-8 lead byte's sequence (1 for anything else).
std::size_t SequenceLength(unsigned char lead) {
  // Continuation bytes (0x80 to 0xBF) count as one, so the scan in Fitted moves on by at least a
  // byte even through malformed text.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string MessageInfo::Fitted(const std::string& message, std::size_t visible, bool* cut) {
  std::vector<std::size_t> starts;  // byte offset of each code point
  for (std::size_t i = 0; i < message.size();) {
    starts.push_back(i);
    i += SequenceLength(static_cast<unsigned char>(message[i]));
  }
  const bool fits = starts.size() <= visible;
  if (cut) *cut = !fits;
  if (fits) return message;
  // The test on visible keeps the unsigned subtraction from wrapping. Nine three-byte characters
  // with visible 6 give keep 3 and starts[3] = 9, so the cut falls between characters at byte 9.
  const std::size_t keep = visible >= 3 ? visible - 3 : 0;
  return message.substr(0, keep < starts.size() ? starts[keep] : message.size()) + "...";
}

void MessageInfo::ShowMessageInfo() {
  const auto& user = app::GameData::Instance()._userData;
  if (!user) return;
  const auto& message = user->idolMessage;
  bool cut = false;
  std::string shown;
  if (message) {
    const engine::Text* box = txtMessage.Get();
    // Without a text box nothing counts as visible, so a non-empty message shrinks to the
    // ellipsis.
    shown = Fitted(message->message, box ? ui::VisibleCharacters(message->message, *box) : 0, &cut);
  }
  SetText(txtMessage, std::move(shown));
  SetShown(goMessageAll, cut);
  std::string time = timeFormat;
  // The 3 is the length of "{0}". The format has to contain it, as replace throws when find
  // returns npos.
  time.replace(time.find("{0}"), 3, message ? message->postDt : std::string());
  SetText(txtTime, time);
  SetText(txtGoogCount, std::to_string(message ? message->goodCnt : 0));
  SetShown(btnTweet, user->IsIdolAccount());
  // Both buttons sit at the same place in AddTo, so the two conditions must exclude each other.
  SetShown(btnGood, !user->IsIdolAccount() && user->isCanReviewIdolMsg);
}

void MessageInfo::OnMessageAll() {
  ui::PlayButtonSE();
  const auto& user = app::GameData::Instance()._userData;
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (!user || !user->idolMessage || host == nullptr) return;
  if (auto* all = host->AddChild<MessageAll>(host->TopLayer(), messageAllTemplate)) {
    all->ShowAllMessage(user->idolMessage->message, nullptr);
  }
}

void MessageInfo::OnGood() {
  const auto& user = app::GameData::Instance()._userData;
  if (!user || user->IsIdolAccount() || !user->isCanReviewIdolMsg || !user->idolMessage) return;
  api::Client* client = api::Client::Instance();
  if (client == nullptr) return;
  ui::PlayButtonSE();
  // The balloon may be gone when the answer arrives, hence the weak reference. The indicator is
  // hidden before that check, so it goes down either way.
  auto onResult = [self = engine::WeakRef<MessageInfo>(this)](
                      api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p) {
    HideIndicator();
    if (result != api::RESULTTYPE::SUCCESS) {
      ShowError(result, p);
      return;
    }
    if (MessageInfo* info = self.Get()) info->ShowMessageInfo();
  };
  if (client->ReviewMessage(user->idolMessage->messageId, std::move(onResult))) ShowIndicator();
}

void MessageInfo::OnTweet() {
  const auto& user = app::GameData::Instance()._userData;
  if (!user || !user->IsIdolAccount()) return;
  ui::PlayButtonSE();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) host->ShowMessage();
}

MessageInfo* MessageInfo::AddTo(engine::GameObject& balloon) {
  // A second call returns the first component, so the parts are not built twice.
  if (auto* existing = balloon.GetComponent<MessageInfo>()) return existing;
  using ui::template_parts::AddText;
  using ui::template_parts::TapButton;
  auto* info = balloon.AddComponent<MessageInfo>();
  // Two lines of the message; what does not fit is cut.
  info->txtMessage = AddText(balloon, "txtMessage", {420.0f, 72.0f}, {-60.0f, 20.0f});
  // ShowMessageInfo measures against this box: 420 px at size 24 holds 17 full-width characters a
  // line.
  info->txtMessage.Get()->SetFontSize(24);
  info->txtTime = AddText(balloon, "txtTime", {300.0f, 30.0f}, {-120.0f, -40.0f});
  info->txtGoogCount = AddText(balloon, "txtGoogCount", {80.0f, 30.0f}, {160.0f, -40.0f});
  info->goMessageAll = &TapButton(balloon, "goMessageAll", {60.0f, 40.0f}, {180.0f, 20.0f}, info,
                                  [](MessageInfo& m) { m.OnMessageAll(); })
                            ->Owner();
  info->btnGood =
      &TapButton(balloon, "btnGood", {80.0f, 60.0f}, {260.0f, 0.0f}, info, [](MessageInfo& m) {
         m.OnGood();
       })->Owner();
  info->btnTweet =
      &TapButton(balloon, "btnTweet", {80.0f, 60.0f}, {260.0f, 0.0f}, info, [](MessageInfo& m) {
         m.OnTweet();
       })->Owner();
  return info;
}

}  // namespace dobon::home
