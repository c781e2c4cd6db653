/*
 * Lets a player replace their name through a popup. Every frame the OK button follows the validity
 * of the typed text, and a tap on it checks the name again before a request is queued. The answer
 * returns through a callback that holds the popup weakly, so it may arrive after the popup is
 * gone. Success closes the popup and shows a notice, while a failure leaves it open for another
 * try.
 */
#include "home/player_name_change.h"

#include <string>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/user_data.h"
#include "home/player_name_rule.h"
#include "net/api/client.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::home {
namespace {
constexpr float kIndicatorDelaySec = 1.0f;
}  // namespace

void AccountChangeName::Start() {
  const auto& user = app::GameData::Instance()._userData;
  // Without a user record the old name shows as empty text.
  if (engine::Text* text = oldName.Get()) text->SetText(user ? user->playerName : std::string());
  if (engine::InputField* field = input.Get()) field->SetText("");
}

void AccountChangeName::Update() {
  UpdateNameOkButton(input.Get(), btn_OK.Get());
}

void AccountChangeName::EndEdit() {
  CutNameField(input.Get());
}

void AccountChangeName::OnOK() {
  ui::PlayButtonSE();
  std::string name;
  if (!ReadPlayerName(input.Get(), name)) return;
  api::Client* client = api::Client::Instance();
  const bool queued = client != nullptr &&
                      client->ChangeName(name, [self = engine::WeakRef<AccountChangeName>(this)](
                                                   api::RESULTTYPE result,
                                                   const std::shared_ptr<api::Protocol>& protocol) {
                        // The indicator goes even when the popup is gone, or input stays blocked.
                        if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
                        if (AccountChangeName* popup = self.Get())
                          popup->OnResult(result, protocol);
                      });
  // The indicator waits for a queued request, because hiding it is the job of that request's
  // callback.
  if (!queued) return;
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(kIndicatorDelaySec);
}

void AccountChangeName::OnResult(api::RESULTTYPE result,
                                 const std::shared_ptr<api::Protocol>& protocol) {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (result != api::RESULTTYPE::SUCCESS) {
    if (host) host->ShowAPIErrorDialog(result, protocol, nullptr);
    return;
  }
  // The popup closes first, so the notice does not end up stacked on top of it.
  Close();
  if (host) host->ShowDialogOK("", std::string(app::ConstLanguage::accountNameChange));
}

void AccountChangeName::OnCancel() {
  ui::PlayCancelSE();
  Close();
}

}  // namespace dobon::home
