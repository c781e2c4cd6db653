#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/button.h"
#include "engine/dropdown.h"
#include "engine/game_object.h"
#include "engine/input_field.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"

namespace dobon::home {

// Where the player secures the account: a mail address with a secret question (after which
// the server's transfer password is shown here to be noted down), or a LINE link. The groups
// follow the player record every frame, so a registration that ends above it shows at once.
class AccountRegistrationEntrance : public ui::AbstractPopup {
 public:
  // Scene data.
  engine::WeakRef<engine::Text> txtUserId;
  engine::WeakRef<engine::Text> txtPlayerName;
  engine::WeakRef<engine::GameObject> goActive;  // the register button
  engine::WeakRef<engine::GameObject> goWait;    // nothing registered, none possible
  engine::WeakRef<engine::GameObject> goParent;  // registered: the address and the password
  engine::WeakRef<engine::Text> txtMail;
  engine::WeakRef<engine::Text> txtPass;
  engine::WeakRef<engine::GameObject> lineWait;  // shown once LINE is linked
  engine::WeakRef<engine::GameObject> goAppleParent;
  engine::WeakRef<engine::GameObject> goAppleSet;

  // The link state as last shown.
  bool canRegisterAccount = false;
  std::string password;
  std::string mailAddress;
  bool canRegisterLineAccount = false;
  bool canRegisterAppleAccount = false;

  void ShowEntrance();
  void OnMailRegistration();
  void OnLineRegistration();
  void OnUnLineRegistration();
  void OnSignInWithApple() {}
  void OnClose();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Refresh();
  void OnUnlinkAnswer(bool unlink);
};

// The note before the mail form.
class AccountRegistrationAttention : public ui::AbstractPopup {
 public:
  ui::OnOkDelegate onOK;
  void ShowRegistrationAttention(ui::OnOkDelegate callback) { onOK = std::move(callback); }
  void OnOK();
};

// The mail form: the address, a secret question and its answer.
class AccountRegistration : public ui::AbstractPopup {
 public:
  static constexpr std::size_t kMinMail = 5;
  static constexpr std::size_t kMaxMail = 200;
  static constexpr std::size_t kMinAnswer = 1;
  static constexpr std::size_t kMaxAnswer = 15;

  engine::WeakRef<engine::InputField> inputMail;
  engine::WeakRef<engine::InputField> inputAnswer;
  engine::WeakRef<engine::Dropdown> dropdownQuestion;
  engine::WeakRef<engine::Button> btnOK;

  std::string mailAddress;
  std::string answer;
  std::int32_t questionId = 0;

  // Lengths in UTF-16 code units.
  static bool IsValid(const std::string& mail, const std::string& answer);
  void OnQuestionSelect(int index);
  void OnOK();
  void OnCancel();

 protected:
  void Start() override;
  void Update() override;

 private:
  void CopyFields();
};

// The registration's confirmation; it sends the registration once.
class AccountRegistrationConfirm : public ui::AbstractPopup {
 public:
  using OnFinish = std::function<void(int)>;  // 1 registered, 0 failed
  engine::WeakRef<engine::Text> txtMail;
  engine::WeakRef<engine::Text> txtQuestion;
  engine::WeakRef<engine::Text> txtAnswer;
  bool bClick = false;

  void SetData(const std::string& mail, std::int32_t questionId, const std::string& answer,
               OnFinish onFinish);
  void OnOK();
  void OnCancel();

 private:
  std::string mail_;
  std::int32_t questionId_ = 0;
  std::string answer_;
  OnFinish onFinish_;
};

// The end of a registration or link, or the question before unlinking LINE.
class AccountRegistrationComp : public ui::AbstractPopup {
 public:
  enum registrationType : std::int32_t { mail = 0, line = 1, apple = 2 };
  engine::WeakRef<engine::GameObject> registration;
  engine::WeakRef<engine::GameObject> registrationApple;
  engine::WeakRef<engine::GameObject> registrationLine;
  engine::WeakRef<engine::GameObject> unRegistrationLine;
  engine::WeakRef<engine::GameObject> registrationMail;

  void ShowComp(std::int32_t type, bool unRegist, ui::OnOkCancelDelegate onOkCancel);
  void OnOK();
  void OnUnRegistLine();

 private:
  void Finish(bool value);
  ui::OnOkCancelDelegate onOkCancel_;
  bool finished_ = false;
};

}  // namespace dobon::home
