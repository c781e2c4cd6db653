/*
 * Brings an account to this device by mail address and password or by LINE login. Both ways pass
 * through WithDeviceKey, which obtains a device key when there is none, and then send the
 * transfer. A success ends in FinishTransfer, which marks the entrance before closing all popups,
 * because the entrance reports its flag as it is destroyed. The completion note's OK then sets
 * accountTransfer in the game data and goes back to the title.
 */
#include "home/account_transfer.h"

#include <utility>

#include "app/app_config.h"
#include "app/const_language.h"
#include "app/game_data.h"
#include "app/utility.h"
#include "engine/utf8.h"
#include "home/screen_helpers.h"
#include "net/api/client.h"
#include "net/api/protocol.h"
#include "platform/line_login.h"
#include "platform/platform.h"
#include "shell/title_scene.h"
#include "ui/button_sound.h"
#include "ui/dialog_ban.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::home {
namespace {

using namespace screen;

// Empty when the platform offers no device ids; both the transfer request and the support mail use
// it.
std::string DeviceModel() {
  const auto& ids = platform::Platform::Get().deviceIds;
  return ids ? ids->DeviceModel() : std::string();
}

// Runs `send` once the device has a key, asking the server for one first when it has none.
// `onKeyFailed` runs when that fails; false when nothing could be sent.
bool WithDeviceKey(
    std::function<bool()> send,
    std::function<void(api::RESULTTYPE, std::shared_ptr<api::Protocol>)> onKeyFailed) {
  // With a key at hand the result is that of send() itself. Otherwise true means no more than that
  // the key request has started, and send() runs from its answer.
  if (app::GameData::Instance().checkDeviceKey()) return send();
  api::Client* client = api::Client::Instance();
  if (client == nullptr) return false;
  return client->CreateDeviceKey(
      [send = std::move(send), onKeyFailed = std::move(onKeyFailed)](
          api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p) {
        // onKeyFailed also runs when the key arrived but send() returned false, and then gets
        // SUCCESS. Its callers therefore tidy up in either case and show an error for other
        // results alone.
        if (result == api::RESULTTYPE::SUCCESS && send()) return;
        onKeyFailed(result, p);
      });
}

// After a transfer answer: every popup goes, then the error or the completion note.
void FinishTransfer(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p,
                    std::int32_t type) {
  HideIndicator();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  // Has to come before CloseAll(): closing destroys the entrance, whose OnDestroy reports the
  // flag, and a mark set later would be reported as false.
  if (result == api::RESULTTYPE::SUCCESS) MarkTransferred();
  if (host) host->CloseAll();
  if (result != api::RESULTTYPE::SUCCESS) {
    ShowError(result, p);
    return;
  }
  // Opened after CloseAll(), which would otherwise close this note as well.
  if (host) host->ShowAccountTransferComp(type);
}

}  // namespace

void MarkTransferred() {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) return;
  // The answer's callback holds no pointer to the entrance, so it is looked for among the open
  // popups by type.
  for (ui::AbstractPopup* popup : host->Stack()) {
    if (auto* entrance = dynamic_cast<AccountTransferEntrance*>(popup)) entrance->transfer = true;
  }
}

// ---- entrance

void AccountTransferEntrance::ShowTransferEntrance(OnFinish onFinish) {
  onFinish_ = std::move(onFinish);
  transfer = false;
  SetShown(goApple, false);
  SetShown(goMail, true);
  SetShown(goLine, true);
}

void AccountTransferEntrance::OnTransferMail() {
  ui::PlayButtonSE();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
    // The form calls this with false from OnCancel and OnSupport; a successful transfer is marked
    // through MarkTransferred instead.
    host->ShowAccountTransfer([self = engine::WeakRef<AccountTransferEntrance>(this)](bool done) {
      if (AccountTransferEntrance* entrance = self.Get()) entrance->transfer = done;
    });
  }
}

void AccountTransferEntrance::OnTransferLine() {
  const auto& line = platform::Platform::Get().lineLogin;
  if (!line) return;
  ui::PlayButtonSE();
  ShowIndicator();
  line->Login(platform::LineLogin::DefaultScopes(), [](const platform::LineLogin::LoginAnswer& a) {
    if (!a.succeeded) {
      HideIndicator();
      if (ui::MenuPopup* host = ui::MenuPopup::Instance())
        host->ShowDialogOK("", std::string(app::ConstLanguage::lineLoginCancel));
      return;
    }
    // Copied because send may run from the key request's answer, after this login answer has gone.
    std::string token = a.accessToken;
    auto send = [token] {
      api::Client* client = api::Client::Instance();
      return client &&
             client->TransferGameDataByLine(
                 token, [](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p) {
                   FinishTransfer(result, p, AccountTransferComp::line);
                 });
    };
    const bool sent =
        WithDeviceKey(send, [](api::RESULTTYPE result, std::shared_ptr<api::Protocol> p) {
          HideIndicator();
          if (result != api::RESULTTYPE::SUCCESS) ShowError(result, p);
        });
    // Nothing is under way, so no callback is left to take the indicator down.
    if (!sent) HideIndicator();
  });
}

void AccountTransferEntrance::OnClose() {
  ui::PlayButtonSE();
  Close();
  Report();
}

void AccountTransferEntrance::OnDestroy() {
  // Closed with every popup (a transfer's end, a failed LINE transfer): still one report.
  Report();
  ui::AbstractPopup::OnDestroy();
}

// Reached from OnClose and again from OnDestroy. The callback is taken out and the field cleared
// before the call, so the second visit finds nothing to report. Clearing is explicit because a
// moved-from std::function need not be empty.
void AccountTransferEntrance::Report() {
  OnFinish callback = std::move(onFinish_);
  onFinish_ = nullptr;
  if (callback) callback(transfer);
}

// ---- mail form

bool AccountTransfer::IsValid(const std::string& mail, const std::string& password) {
  return LengthIn(mail, kMinMail, kMaxMail) && LengthIn(password, kMinPassword, kMaxPassword);
}

void AccountTransfer::Show(OnFinish onFinish) {
  onFinish_ = std::move(onFinish);
}

void AccountTransfer::CopyFields() {
  mailAddress = FieldText(inputMail);
  password = FieldText(inputPassword);
}

void AccountTransfer::Update() {
  CopyFields();
  if (engine::Button* ok = btnOK.Get()) ok->SetInteractable(IsValid(mailAddress, password));
}

void AccountTransfer::OnOK() {
  // Refreshes the fields at the tap, so the check and the confirmation use the current text and
  // not that of the last Update.
  CopyFields();
  if (!IsValid(mailAddress, password)) return;
  ui::PlayButtonSE();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  auto* confirm =
      host ? host->AddChild<AccountTransferConf>(nullptr, "AccountTransferConf") : nullptr;
  if (confirm) confirm->SetData(mailAddress, password);
}

void AccountTransfer::OnCancel() {
  ui::PlayCancelSE();
  // Taken out before Close(), so that it can be called once the popup has closed.
  OnFinish callback = std::move(onFinish_);
  Close();
  if (callback) callback(false);
}

// Builds the mail as questions with empty lines left for the answers, followed by device and
// account details filled in from the running game. A missing device model leaves its label with
// nothing after it.
std::string AccountTransfer::SupportMailBody() {
  using L = app::ConstLanguage;
  const std::string nl(L::newLine);
  std::string body;
  body += std::string(L::accountQuestion1) + nl;
  body += std::string(L::accountMailPlayerName) + nl;
  body += std::string(L::accountMailRank) + nl + nl;
  body += std::string(L::accountQuestion2) + nl + nl;
  body += std::string(L::accountQuestion3) + nl + nl;
  body += nl + std::string(L::mailCaution) + nl + nl;
  body += "Device   : " + DeviceModel() + nl;
  body += "OS       : " + app::GameData::Instance().osVer + nl;
  body += "Language : " + ui::DialogBan::SystemLanguageName() + nl;
  body += "UserId : " + app::GameData::Instance().encryptUserId + nl + nl;
  return body;
}

void AccountTransfer::OnSupport() {
  ui::PlayButtonSE();
  // The form closes and reports false before the mailer opens, so asking for support counts as no
  // transfer.
  OnFinish callback = std::move(onFinish_);
  Close();
  if (callback) callback(false);
  app::Utility::OpenMailer(app::AppConfig::Current().supportMail,
                           std::string(app::ConstLanguage::accountMailTitle), SupportMailBody());
}

// ---- confirmation

void AccountTransferConf::SetData(const std::string& mail, const std::string& password) {
  mail_ = mail;
  password_ = password;
  SetText(txtMail, mail);
  SetText(txtPassword, password);
}

void AccountTransferConf::OnOK() {
  if (sent_) return;
  sent_ = true;
  ui::PlayButtonSE();
  // Held weakly because the key request can outlast this popup. If it has gone, send returns false
  // and keyFailed runs with SUCCESS, which hides the indicator and shows no error.
  engine::WeakRef<AccountTransferConf> self(this);
  auto send = [self] {
    AccountTransferConf* confirm = self.Get();
    if (confirm == nullptr) return false;
    confirm->SendTransfer();
    // True even if the request couldn't start, since SendTransfer then resets the indicator and
    // sent_ itself.
    return true;
  };
  auto keyFailed = [self](api::RESULTTYPE result, std::shared_ptr<api::Protocol> p) {
    HideIndicator();
    if (AccountTransferConf* confirm = self.Get()) confirm->Close();
    if (result != api::RESULTTYPE::SUCCESS) ShowError(result, p);
  };
  // Read beforehand, because WithDeviceKey may change the answer. With a key already there,
  // SendTransfer looks after the indicator; without one, it has to be shown here while the key is
  // fetched.
  const bool keyNeeded = !app::GameData::Instance().checkDeviceKey();
  if (!WithDeviceKey(send, keyFailed)) {
    // Neither request started, so OK may be pressed again.
    sent_ = false;
    return;
  }
  if (keyNeeded) ShowIndicator();
}

void AccountTransferConf::SendTransfer() {
  api::Client* client = api::Client::Instance();
  auto onResult = [self = engine::WeakRef<AccountTransferConf>(this)](
                      api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p) {
    HideIndicator();
    // The confirmation closes on success and failure alike, if it is still there; the branches
    // below differ in what happens to the popups beneath it.
    if (AccountTransferConf* confirm = self.Get()) {
      confirm->sent_ = false;
      confirm->Close();
    }
    if (result != api::RESULTTYPE::SUCCESS) {
      ShowError(result, p);  // the form stays for another try
      return;
    }
    FinishTransfer(result, p, AccountTransferComp::mail);
  };
  if (client && client->TransferGameData(DeviceModel(), mail_, password_, std::move(onResult))) {
    ShowIndicator();
  } else {
    // The indicator may still be up from the key request that led here.
    HideIndicator();
    sent_ = false;
  }
}

void AccountTransferConf::OnCancel() {
  ui::PlayCancelSE();
  Close();
}

// ---- completion note

void AccountTransferComp::ShowTransferComp(std::int32_t type) {
  const auto& user = app::GameData::Instance()._userData;
  // For such an account goMember replaces the group of the transfer's type, hence the early
  // return.
  if (user && user->IsIdolAccount()) {
    SetShown(goMember, true);
    return;
  }
  // Groups are switched on here and none is switched off, so they are expected to start hidden.
  if (type == apple) SetShown(goApple, true);
  if (type == line) SetShown(goLine, true);
  if (type == mail) SetShown(goMail, true);
}

void AccountTransferComp::OnOK() {
  // A second tap must not close the popups and restart the title again.
  if (done_) return;
  done_ = true;
  ui::PlayButtonSE();
  // Set before ShowTitle(true), so the flag is in place when the title starts.
  app::GameData::Instance().accountTransfer = true;
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) host->CloseAll();
  if (shell::TitleScene* root = shell::TitleScene::Instance()) root->ShowTitle(true);
}

}  // namespace dobon::home
