#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/input_field.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"

namespace dobon::home {

// The choices of moving a secured account onto this device: by mail address and transfer
// password, or by LINE. Its finish callback is called exactly once whichever way it ends:
// with true once a transfer went through, else false (closed, or gone after a failure), so
// whoever opened it is never left waiting.
class AccountTransferEntrance : public ui::AbstractPopup {
 public:
  using OnFinish = std::function<void(bool)>;
  engine::WeakRef<engine::GameObject> goMail;
  engine::WeakRef<engine::GameObject> goLine;
  engine::WeakRef<engine::GameObject> goApple;

  bool transfer = false;

  void ShowTransferEntrance(OnFinish onFinish);
  void OnTransferMail();
  void OnTransferLine();
  void OnTransferApple() {}
  void OnClose();

 protected:
  void OnDestroy() override;

 private:
  void Report();
  OnFinish onFinish_;
};

// The mail form of a transfer.
class AccountTransfer : public ui::AbstractPopup {
 public:
  using OnFinish = std::function<void(bool)>;
  static constexpr std::size_t kMinMail = 5;
  static constexpr std::size_t kMaxMail = 200;
  static constexpr std::size_t kMinPassword = 8;
  static constexpr std::size_t kMaxPassword = 16;

  engine::WeakRef<engine::InputField> inputMail;
  engine::WeakRef<engine::InputField> inputPassword;
  engine::WeakRef<engine::Button> btnOK;
  std::string mailAddress;
  std::string password;

  // Lengths in UTF-16 code units.
  static bool IsValid(const std::string& mail, const std::string& password);
  // The support mail of a player who lost the password.
  static std::string SupportMailBody();

  void Show(OnFinish onFinish);
  void OnOK();
  void OnCancel();
  void OnSupport();

 protected:
  void Update() override;

 private:
  void CopyFields();
  OnFinish onFinish_;
};

// The transfer's confirmation: shows the address and the password and sends the transfer,
// first asking for a device key when this device has none.
class AccountTransferConf : public ui::AbstractPopup {
 public:
  engine::WeakRef<engine::Text> txtMail;
  engine::WeakRef<engine::Text> txtPassword;

  void SetData(const std::string& mail, const std::string& password);
  void OnOK();
  void OnCancel();

 private:
  void SendTransfer();
  std::string mail_;
  std::string password_;
  bool sent_ = false;
};

// The end of a transfer; its OK returns to the title page, which clears the former account's
// caches before the next login.
class AccountTransferComp : public ui::AbstractPopup {
 public:
  enum transferType : std::int32_t { mail = 0, line = 1, apple = 2 };
  engine::WeakRef<engine::GameObject> goMail;
  engine::WeakRef<engine::GameObject> goLine;
  engine::WeakRef<engine::GameObject> goApple;
  engine::WeakRef<engine::GameObject> goMember;

  void ShowTransferComp(std::int32_t type);
  void OnOK();

 private:
  bool done_ = false;
};

// Marks the open transfer entrance as having transferred, before every popup closes.
void MarkTransferred();

}  // namespace dobon::home
