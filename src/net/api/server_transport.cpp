#include "net/api/server_transport.h"

#include <utility>

#include "app/app_config.h"
#include "app/rijndael_crypt.h"

namespace dobon::api {

std::string ServerCommandUrl(std::string_view serverURL, std::string_view command) {
  std::string url = "https://";
  url.append(serverURL).append("/").append(command).append(kPageExtension);
  return url;
}

std::unique_ptr<WWWClient> RequestServerCommand(ServerCommandCall call, double nowSec) {
  std::optional<std::string> body;
  try {
    body = app::RijndaelCrypt(app::AppConfig::Current().passPhraseServer).Encrypt(call.requestText);
  } catch (const app::CryptError&) {
    return nullptr;
  }
  if (!body) return nullptr;

  auto www =
      std::make_unique<WWWClient>(ServerCommandUrl(call.serverURL, call.command), call.backend);
  www->AddHeader("content-type", std::string(kContentType));
  www->setEntity(*body);
  www->SetTimeout(call.timeoutSec);
  www->OnDone(std::move(call.onDone));
  www->OnFail(std::move(call.onFail));
  www->OnDisposed(std::move(call.onDisposed));
  www->Request(nowSec);
  return www;
}

std::optional<std::string> DecipherServerAnswer(const engine::WebRequest& www) {
  try {
    return app::RijndaelCrypt(app::AppConfig::Current().passPhraseServer).Decrypt(www.text());
  } catch (const app::CryptError&) {
    return std::nullopt;
  }
}

}  // namespace dobon::api
