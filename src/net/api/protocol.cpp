#include "net/api/protocol.h"

#include <exception>
#include <utility>

#include "app/game_data.h"
#include "app/json_based.h"
#include "app/master_data.h"
#include "net/api/client.h"
#include "net/api/server_transport.h"

namespace dobon::api {

Protocol::Protocol(std::string commandName) : name(std::move(commandName)) {}

bool Protocol::Add(std::string_view key, json::value value) {
  if (joRequest.contains(key)) return false;
  joRequest.emplace(key, std::move(value));
  return true;
}

bool Protocol::Create() {
  try {
    const app::GameData& data = app::GameData::Instance();
    const Client* client = Client::Instance();
    const std::string& appVer = client != nullptr ? client->version : Client::kDefaultVersion;

    json::object versions;
    app::MasterData::Instance().SetVersionList(versions);
    json::value* list = versions.if_contains(app::MasterDataBase::kVersionFile);
    if (list == nullptr || !list->is_array()) return false;

    return Add("userId", data.userId) && Add("encryptUserId", data.encryptUserId) &&
           Add("deviceKey", data.deviceKey) && Add("token", data.token) && Add("appVer", appVer) &&
           Add("osType", data.osType) && Add("osVer", data.osVer) &&
           Add(app::MasterDataBase::kVersionFile, std::move(*list));
  } catch (const std::exception&) {
    return false;
  }
}

bool Protocol::Parse(const json::value& jo) {
  redirect_ = false;
  const json::object* answer = jo.if_object();
  if (answer == nullptr) return false;  // missing, null, or not an answer object at all
  joResult = *answer;

  return app::ParseRecord(jo, [&](const app::JsonReader& r) -> bool {
    r("resultType", resultType);
    r("resultCode", resultCode);
    r("nextSceneType", nextSceneType);
    r("dialogMsg", dialogMsg);
    r("serverIp", serverIp);
    r("storeUrl", storeUrl);
    r("newContractVerId", newContractVerId);

    // Display switches and the server's clock come with every answer, failures included.
    app::GameData& data = app::GameData::Instance();
    r("needDispButton", needDispButton);
    data.needDispButton = needDispButton;
    r("needDispAutoDeckButton", data.needDispAutoDeckButton);
    data.serverDate = r.OptText("currentDate").value_or(std::string());

    if (r.Has("userId")) {
      const std::int32_t userId = r.Int("userId");
      // Ids are positive: a negative one must not replace the account on this device.
      if (userId > 0 && userId != data.userId) {
        data.userId = userId;
        data.Save();
      }
    }

    if (resultCode == 4) {
      // Only an address of the shape we were configured with may replace it; anything else
      // (a scheme, a query, spaces) would let an answer point the client elsewhere.
      redirect_ = IsPlainServerAddress(serverIp);
      return false;
    }
    if (resultCode == 302) {
      data.Clear();
      return false;
    }
    if (resultType != 0) return false;
    // A record that fails part-way keeps what it read; the command itself still succeeded.
    if (r.Has("userData")) data._userData->ParseJSON(jo);
    if (r.Has("userInfo")) data._userInfo->ParseJSON(jo);
    return true;
  });
}

}  // namespace dobon::api
