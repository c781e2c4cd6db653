#pragma once

// The account, login and master-data commands that have answer keys or a request of their own.
// The others of the group are keyed commands (Client::SendKeyed).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/api/commands/keyed_protocol.h"
#include "net/api/protocol.h"

namespace dobon::api {

// "login". Building the request takes the token held now into "token" and then empties it, so
// the client counts as logged out until a successful answer brings a new one (even when this
// request then fails or times out).
class LoginProtocol final : public Protocol {
 public:
  static constexpr int kErrorNone = 0;
  static constexpr int kErrorCommon = -1;  // the common request could not be built
  static constexpr int kErrorKeys = -2;    // the login keys could not be added

  LoginProtocol() : Protocol("login") {}

  bool Create() override;
  // After the common answer: the token, the login-bonus and event-reward switches, the
  // graduation message and the costume bonus into the user state; the groups to download
  // here; the hidden favourite members when the answer lists them. These keys are taken all
  // or none.
  bool Parse(const json::value& jo) override;

  int errorCode = kErrorNone;  // why Create failed
  // The master-data groups to download after this login; none when the answer named none.
  std::optional<std::vector<std::int32_t>> masterGroupIdList;
};

// "createDeviceKey": the server issues this device's credential, which is saved at once. A
// failed answer clears the master data in memory (the cache files stay).
class CreateDeviceKeyProtocol final : public Protocol {
 public:
  CreateDeviceKeyProtocol() : Protocol("createDeviceKey") {}

  bool Create(std::string_view clientDeviceKey);
  bool Parse(const json::value& jo) override;

  std::string deviceKey;
};

// The commands whose answer gives this device its account: the user id, the public id, the
// accepted terms version and, for the transfers, the favourite member, saved at once. An answer
// without a positive user id is a failure that changes nothing, so a device never loses the
// account it has to an answer that names none. The keys are taken all or none.
class AccountProtocol : public KeyedProtocol {
 public:
  bool Parse(const json::value& jo) override;

 protected:
  // What a key besides "userId" that the answer lacks (or holds as null) does: it sets 0 or
  // empty text, or it leaves the value as it is.
  enum class Missing { kClears, kKeeps };

  AccountProtocol(std::string commandName, Missing missing, bool hasMemberId)
      : KeyedProtocol(std::move(commandName)), missing_(missing), hasMemberId_(hasMemberId) {}

 private:
  Missing missing_;
  bool hasMemberId_;
};

// "createUser": a new player on this device.
class CreateUserProtocol final : public AccountProtocol {
 public:
  CreateUserProtocol() : AccountProtocol("createUser", Missing::kClears, false) {}
  bool Create(std::string_view deviceName, std::string_view playerName);
};

// "transferGameData": moves an account here by its mail address and password. Only the user
// id is taken from an answer that lacks a key; the others keep their values.
class TransferGameDataProtocol final : public AccountProtocol {
 public:
  TransferGameDataProtocol() : AccountProtocol("transferGameData", Missing::kKeeps, true) {}
  bool Create(std::string_view deviceName, std::string_view mailAddress, std::string_view password);
};

// "transferGameDataByLine": moves the account linked to a LINE login here.
class TransferGameDataByLineProtocol final : public AccountProtocol {
 public:
  TransferGameDataByLineProtocol()
      : AccountProtocol("transferGameDataByLine", Missing::kClears, true) {}
  bool Create(std::string_view accessToken);
};

// "transferGameDataByApple": moves the account linked to an Apple account here.
class TransferGameDataByAppleProtocol final : public AccountProtocol {
 public:
  TransferGameDataByAppleProtocol()
      : AccountProtocol("transferGameDataByApple", Missing::kClears, true) {}
  bool Create(std::string_view deviceName, std::string_view appleResponse);
};

// "registerAppleAccount": links the account to an Apple account; isConfirm asks the player
// whether to replace a link that exists already.
class RegisterAppleAccountProtocol final : public KeyedProtocol {
 public:
  RegisterAppleAccountProtocol() : KeyedProtocol("registerAppleAccount") {}
  bool Create(std::string_view appleResponse, bool isForceRegist);
  bool Parse(const json::value& jo) override;

  bool isConfirm = false;
};

// "getMasterData": one group of master tables ("tableNames" joined by "|", empty for the whole
// group). An answer with "masterDataInfo" goes to the master data as it stands, version list
// included; one without it changes nothing.
class GetMasterDataProtocol final : public KeyedProtocol {
 public:
  GetMasterDataProtocol() : KeyedProtocol("getMasterData") {}
  bool Create(std::int32_t groupId, const std::vector<std::string>& tableNames);
  bool Parse(const json::value& jo) override;
};

}  // namespace dobon::api
