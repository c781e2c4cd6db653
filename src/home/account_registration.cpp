/*
 * Runs the popups that tie an account to a mail address or a LINE login. The entrance copies the
 * link state from the shared player record and redraws when the two differ. Mail goes from the
 * note to the form to the confirmation, which sends the request; LINE goes through the platform's
 * login before the server is told. Answers arrive in callbacks that may outlive a popup, so those
 * that need one hold it by WeakRef, and the others look up MenuPopup::Instance() afresh.
 */
#include "home/account_registration.h"

#include <utility>
#include <vector>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "engine/utf8.h"
#include "home/screen_helpers.h"
#include "net/api/client.h"
#include "net/api/protocol.h"
#include "platform/line_login.h"
#include "platform/platform.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::home {
namespace {

using namespace screen;

// Does nothing without a popup host, so a callback that finishes late can call it without checking
// first.
void ShowMessage(std::string text) {
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) host->ShowDialogOK("", std::move(text));
}

}  // namespace

// ---- entrance

void AccountRegistrationEntrance::Awake() {
  SetShown(goAppleParent, false);  // the Apple link belongs to another platform's build
}

// The id and the name are written here and not in Refresh, so a later change of the record updates
// the link groups but leaves these two as they are. Without a player record the name is empty.
void AccountRegistrationEntrance::ShowEntrance() {
  const app::GameData& data = app::GameData::Instance();
  SetText(txtUserId, data.encryptUserId);
  SetText(txtPlayerName, data._userData ? data._userData->playerName : std::string());
  Refresh();
}

// Copies the record into the fields that Update compares. A value compared there must be copied
// here as well, or the entrance would refresh on every frame after it changed. Without a record
// the last shown state stays.
void AccountRegistrationEntrance::Refresh() {
  const auto& user = app::GameData::Instance()._userData;
  if (!user) return;
  canRegisterAccount = user->canRegisterAccount;
  password = user->password;
  mailAddress = user->mailAddress;
  canRegisterLineAccount = user->canRegisterLineAccount;
  canRegisterAppleAccount = user->canRegisterAppleAccount;
  // Exactly one mail group shows, so a registration that finished while the entrance was open
  // takes the register button away.
  const bool registered = !canRegisterAccount && !(password.empty() && mailAddress.empty());
  // With canRegisterAccount set the register button shows, whatever the address holds. With it
  // clear, a stored address or password selects the registered group, and both being empty selects
  // the waiting one.
  SetShown(goActive, canRegisterAccount);
  SetShown(goWait, !canRegisterAccount && !registered);
  SetShown(goParent, registered);
  if (registered) {
    SetText(txtMail, mailAddress);
    SetText(txtPass, password);
  }
  SetShown(lineWait, !canRegisterLineAccount);
}

void AccountRegistrationEntrance::Update() {
  const auto& user = app::GameData::Instance()._userData;
  if (!user) return;
  if (user->password != password || user->mailAddress != mailAddress ||
      user->canRegisterAccount != canRegisterAccount ||
      user->canRegisterLineAccount != canRegisterLineAccount ||
      user->canRegisterAppleAccount != canRegisterAppleAccount) {
    Refresh();
  }
}

// The note comes first and its OK opens the mail form; when the note can't be created the form
// opens directly, so the player isn't left without a way on.
void AccountRegistrationEntrance::OnMailRegistration() {
  ui::PlayButtonSE();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) return;
  auto* note =
      host->AddChild<AccountRegistrationAttention>(nullptr, "AccountRegistrationAttention");
  if (note == nullptr) {
    host->ShowAccountRegistration();
    return;
  }
  note->ShowRegistrationAttention([] {
    if (ui::MenuPopup* h = ui::MenuPopup::Instance()) h->ShowAccountRegistration();
  });
}

void AccountRegistrationEntrance::OnLineRegistration() {
  if (!canRegisterLineAccount) return;
  const auto& line = platform::Platform::Get().lineLogin;
  if (!line) return;
  ui::PlayButtonSE();
  // From here each way out has to take the indicator down: a cancelled login, a request that
  // didn't start, and the server's answer. The early returns above come before it is shown.
  ShowIndicator();
  line->Login(platform::LineLogin::DefaultScopes(), [](const platform::LineLogin::LoginAnswer& a) {
    if (!a.succeeded) {
      HideIndicator();
      ShowMessage(std::string(app::ConstLanguage::lineLoginCancel));
      return;
    }
    api::Client* client = api::Client::Instance();
    auto onResult = [](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p) {
      HideIndicator();
      if (result != api::RESULTTYPE::SUCCESS) {
        ShowError(result, p);
        return;
      }
      if (ui::MenuPopup* host = ui::MenuPopup::Instance())
        host->ShowAccountRegistrationComp(AccountRegistrationComp::line, false, nullptr);
    };
    // False is taken to mean that no answer will come, so the indicator is hidden here instead of
    // in onResult.
    if (!client || !client->RegisterLineAccount(a.accessToken, std::move(onResult)))
      HideIndicator();
  });
}

// Unlinking takes three steps in order: the player's answer, the LINE logout, then the server's
// cancellation. A failed logout stops the chain, so the server isn't asked to drop a link while
// LINE is still logged in.
void AccountRegistrationEntrance::OnUnLineRegistration() {
  if (canRegisterLineAccount) return;
  ui::PlayButtonSE();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
    host->ShowAccountRegistrationComp(AccountRegistrationComp::line, true, [](bool unlink) {
      // The completion note's OnOK answers false and its OnUnRegistLine answers true, so a plain
      // OK leaves the link alone.
      if (!unlink) return;
      const auto& line = platform::Platform::Get().lineLogin;
      if (!line) return;
      line->Logout([](const platform::LineLogin::LogoutAnswer& a) {
        if (!a.succeeded) {
          ShowMessage(std::string(app::ConstLanguage::lineLogOutError) + "\n" + a.errorMessage);
          return;
        }
        api::Client* client = api::Client::Instance();
        auto onResult = [](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p) {
          HideIndicator();
          if (result != api::RESULTTYPE::SUCCESS) {
            ShowError(result, p);
            return;
          }
          ShowMessage(std::string(app::ConstLanguage::lineLogOut));
        };
        // The indicator goes up once the request is accepted and onResult takes it down, which
        // relies on the answer arriving after this call has returned.
        if (client && client->CancelLineAccount(std::move(onResult))) ShowIndicator();
      });
    });
  }
}

void AccountRegistrationEntrance::OnClose() {
  ui::PlayButtonSE();
  Close();
}

// ---- attention note

void AccountRegistrationAttention::OnOK() {
  ui::PlayButtonSE();
  // Moved into a local so that the call doesn't run from this popup's own field. It opens the mail
  // form before the note closes.
  ui::OnOkDelegate callback = std::move(onOK);
  if (callback) callback();
  Close();
}

// ---- mail form

bool AccountRegistration::IsValid(const std::string& mail, const std::string& answer) {
  // Length is the whole test, so "abcdef" with the answer "blue" passes.
  return LengthIn(mail, kMinMail, kMaxMail) && LengthIn(answer, kMinAnswer, kMaxAnswer);
}

void AccountRegistration::Start() {
  mailAddress.clear();
  answer.clear();
  questionId = 0;
  const auto& questions = app::MasterData::Instance().mstSecretQuestionList;
  if (engine::Dropdown* dropdown = dropdownQuestion.Get()) {
    std::vector<std::string> texts;
    if (questions) {
      for (const auto& question : *questions) texts.push_back(question->description);
    }
    // Options go in with the list's order, because OnQuestionSelect uses the dropdown's position
    // as an index into the same list.
    dropdown->ClearOptions();
    dropdown->AddOptions(texts);
    // Setting the value without notice keeps OnQuestionSelect and its sound from running, which is
    // why the first question's id is stored by hand below. With no questions the id stays 0.
    dropdown->SetValueWithoutNotify(0);
  }
  if (questions && questions->size() > 0) questionId = questions->At(0)->questionId;
}

void AccountRegistration::CopyFields() {
  mailAddress = FieldText(inputMail);
  answer = FieldText(inputAnswer);
}

void AccountRegistration::Update() {
  CopyFields();
  if (engine::Button* ok = btnOK.Get()) ok->SetInteractable(IsValid(mailAddress, answer));
}

// The index is a position, not an id: the third entry arrives as 2, and the questionId of the
// record at 2 is stored. When no record is found the earlier choice stays.
void AccountRegistration::OnQuestionSelect(int index) {
  const auto& questions = app::MasterData::Instance().mstSecretQuestionList;
  const auto question = questions ? questions->At(index) : nullptr;
  if (!question) return;
  ui::PlayButtonSE();
  questionId = question->questionId;
}

void AccountRegistration::OnOK() {
  // Read again at the tap, so the text that is checked and handed on is the current one and not
  // that of the last Update.
  CopyFields();
  if (!IsValid(mailAddress, answer)) return;
  ui::PlayButtonSE();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  auto* confirm =
      host ? host->AddChild<AccountRegistrationConfirm>(nullptr, "AccountRegistrationConfirm")
           : nullptr;
  if (confirm == nullptr) return;
  confirm->SetData(mailAddress, questionId, answer,
                   [self = engine::WeakRef<AccountRegistration>(this)](int registered) {
                     if (AccountRegistration* form = self.Get(); form && registered > 0)
                       form->Close();
                   });
}

void AccountRegistration::OnCancel() {
  ui::PlayCancelSE();
  Close();
}

// ---- confirmation

void AccountRegistrationConfirm::SetData(const std::string& mail, std::int32_t questionId,
                                         const std::string& answer, OnFinish onFinish) {
  // Own copies, so the request carries what the player was shown even if the form's fields change
  // meanwhile.
  mail_ = mail;
  questionId_ = questionId;
  answer_ = answer;
  onFinish_ = std::move(onFinish);
  const auto& questions = app::MasterData::Instance().mstSecretQuestionList;
  const auto question = questions ? questions->FindById(questionId) : nullptr;
  SetText(txtMail, mail);
  SetText(txtQuestion, question ? question->description : "<N/A>");
  SetText(txtAnswer, answer);
  bClick = false;
}

void AccountRegistrationConfirm::OnOK() {
  // Blocks a second request while one is under way; the answer clears the flag again.
  if (bClick) return;
  bClick = true;
  ui::PlayButtonSE();
  api::Client* client = api::Client::Instance();
  auto onResult = [self = engine::WeakRef<AccountRegistrationConfirm>(this)](
                      api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p) {
    HideIndicator();
    AccountRegistrationConfirm* confirm = self.Get();
    if (confirm == nullptr) return;
    confirm->bClick = false;
    // Copied out of the popup because on success it is called after Close().
    OnFinish finish = confirm->onFinish_;
    if (result != api::RESULTTYPE::SUCCESS) {
      // The confirmation stays open here with bClick cleared, so OK can be pressed again.
      if (finish) finish(0);
      ShowError(result, p);
      return;
    }
    // The order matters: this popup closes, finish(1) closes the form, and the completion note is
    // opened last, on top of whatever remains.
    confirm->Close();
    if (finish) finish(1);
    if (ui::MenuPopup* host = ui::MenuPopup::Instance())
      host->ShowAccountRegistrationComp(AccountRegistrationComp::mail, false, nullptr);
  };
  if (client && client->RegisterAccount(mail_, questionId_, answer_, std::move(onResult))) {
    ShowIndicator();
  } else {
    // Nothing was sent, so the confirmation goes without calling onFinish_ and the form stays.
    Close();
  }
}

void AccountRegistrationConfirm::OnCancel() {
  ui::PlayCancelSE();
  Close();
}

// ---- completion note

void AccountRegistrationComp::ShowComp(std::int32_t type, bool unRegist,
                                       ui::OnOkCancelDelegate onOkCancel) {
  onOkCancel_ = std::move(onOkCancel);
  // All five groups are hidden first, so the result doesn't depend on what the scene had showing.
  // Type line with unRegist then shows unRegistrationLine alone; without unRegist it shows
  // registration and registrationLine.
  for (const auto* group : {&registration, &registrationApple, &registrationLine,
                            &unRegistrationLine, &registrationMail})
    SetShown(*group, false);
  SetShown(registration, !unRegist);
  if (type == apple) SetShown(registrationApple, true);
  if (type == line) SetShown(unRegist ? unRegistrationLine : registrationLine, true);
  if (type == mail) SetShown(registrationMail, true);
}

void AccountRegistrationComp::Finish(bool value) {
  // Lets one answer through, so tapping both buttons can't run the callback twice. The callback
  // runs before this note closes.
  if (finished_) return;
  finished_ = true;
  ui::PlayButtonSE();
  ui::OnOkCancelDelegate callback = std::move(onOkCancel_);
  if (callback) callback(value);
  Close();
}

void AccountRegistrationComp::OnOK() {
  Finish(false);
}

void AccountRegistrationComp::OnUnRegistLine() {
  Finish(true);
}

}  // namespace dobon::home
