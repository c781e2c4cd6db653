/*
 * Turns each account operation of Client into a command and hands it to the shared queue. A true
 * result means only that the command was queued; the server's answer comes later through onResult.
 * Commands with a protocol class go through Send, which passes the arguments on to its Create,
 * while simple ones give SendKeyed a page name and their keys. kRequired refuses the command when
 * nobody is logged in, and kExempt skips that check.
 */
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/game_data.h"
#include "net/api/client.h"
#include "net/api/commands/account_protocols.h"
#include "platform/platform.h"

namespace dobon::api {
namespace {

// Gives an empty string when the platform has no device id provider, so CreateUser can still be
// sent.
std::string DeviceModel() {
  const std::shared_ptr<platform::DeviceIds>& ids = platform::Platform::Get().deviceIds;
  return ids ? ids->DeviceModel() : std::string();
}

}  // namespace

// Builds the command by hand instead of through Send, because the caller needs the reason when
// Create fails. No login check is made, as this is the command that logs in.
bool Client::Login(int& error, OnResultDelegate onResult) {
  auto protocol = std::make_shared<LoginProtocol>();
  const bool built = protocol->Create();
  // Copied before the failure return, so it is set on both paths, and before the move below, after
  // which protocol is empty.
  error = protocol->errorCode;
  if (!built) return false;
  return RequestAPI(std::move(protocol), std::move(onResult));
}

bool Client::CreateDeviceKey(OnResultDelegate onResult) {
  // The device id is read at the time of the call, so GameData must already hold it.
  return Send<CreateDeviceKeyProtocol>(LoginCheck::kExempt, std::move(onResult),
                                       app::GameData::Instance().deviceId);
}

bool Client::CreateUser(std::string_view playerName, OnResultDelegate onResult) {
  // The device model goes before the player name, and both are text, so swapping them would still
  // compile.
  return Send<CreateUserProtocol>(LoginCheck::kExempt, std::move(onResult), DeviceModel(),
                                  playerName);
}

bool Client::TransferGameData(std::string_view deviceName, std::string_view mailAddress,
                              std::string_view password, OnResultDelegate onResult) {
  // Three text arguments in a row: the compiler cannot catch a changed order, so keep it in step
  // with the protocol's Create.
  return Send<TransferGameDataProtocol>(LoginCheck::kExempt, std::move(onResult), deviceName,
                                        mailAddress, password);
}

bool Client::TransferGameDataByLine(std::string_view accessToken, OnResultDelegate onResult) {
  return Send<TransferGameDataByLineProtocol>(LoginCheck::kExempt, std::move(onResult),
                                              accessToken);
}

bool Client::TransferGameDataByApple(std::string_view deviceName, std::string_view appleResponse,
                                     OnResultDelegate onResult) {
  return Send<TransferGameDataByAppleProtocol>(LoginCheck::kExempt, std::move(onResult), deviceName,
                                               appleResponse);
}

bool Client::RegisterAccount(std::string_view mailAddress, std::int32_t questionId,
                             std::string_view answer, OnResultDelegate onResult) {
  // The text is wrapped in json::value, which makes its own copy, so the caller's views need not
  // outlive the call. questionId goes out as a number.
  return SendKeyed("registerAccount", LoginCheck::kRequired, std::move(onResult),
                   {{"mailAddress", json::value(mailAddress)},
                    {"questionId", questionId},
                    {"answer", json::value(answer)}});
}

bool Client::RegisterLineAccount(std::string_view accessToken, OnResultDelegate onResult) {
  return SendKeyed("registerLineAccount", LoginCheck::kRequired, std::move(onResult),
                   {{"accessToken", json::value(accessToken)}});
}

bool Client::RegisterAppleAccount(std::string_view appleResponse, bool isForceRegist,
                                  OnResultDelegate onResult) {
  return Send<RegisterAppleAccountProtocol>(LoginCheck::kRequired, std::move(onResult),
                                            appleResponse, isForceRegist);
}

bool Client::CancelLineAccount(OnResultDelegate onResult) {
  return SendKeyed("cancelLineAccount", LoginCheck::kExempt, std::move(onResult));
}

bool Client::CancelAppleAccount(OnResultDelegate onResult) {
  // Without a key list, the request carries just the keys every command has.
  return SendKeyed("cancelAppleAccount", LoginCheck::kRequired, std::move(onResult));
}

bool Client::ChangeName(std::string_view playerName, OnResultDelegate onResult) {
  return SendKeyed("changeName", LoginCheck::kRequired, std::move(onResult),
                   {{"playerName", json::value(playerName)}});
}

bool Client::ChangeIcon(std::int32_t iconId, OnResultDelegate onResult) {
  return SendKeyed("changeIcon", LoginCheck::kRequired, std::move(onResult), {{"iconId", iconId}});
}

bool Client::UpdatePushKey(std::string_view pushKey, OnResultDelegate onResult) {
  return SendKeyed("updatePushKey", LoginCheck::kRequired, std::move(onResult),
                   {{"pushKey", json::value(pushKey)}});
}

bool Client::GetMasterData(std::int32_t groupId, const std::vector<std::string>& tableNames,
                           OnResultDelegate onResult) {
  return Send<GetMasterDataProtocol>(LoginCheck::kRequired, std::move(onResult), groupId,
                                     tableNames);
}

bool Client::DistEventReward(OnResultDelegate onResult) {
  return SendKeyed("distEventReward", LoginCheck::kRequired, std::move(onResult));
}

}  // namespace dobon::api
