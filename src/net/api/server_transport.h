#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/web_backend.h"
#include "engine/web_request.h"
#include "net/api/www_client.h"

namespace dobon::api {

// The wire form of a game-server call: an HTTPS POST to "<server>/<command>.twl" whose body is
// the command's JSON text enciphered with the server pass phrase, as Base64 text; the answer
// is Base64 cipher text of the answer JSON. Nothing here logs a body, plain or enciphered.
inline constexpr std::string_view kPageExtension = ".twl";
inline constexpr std::string_view kContentType = "application-novaparade/json";

struct ServerCommandCall {
  std::string serverURL;    // host and base path, without scheme and trailing "/"
  std::string command;      // the command's name, the page name in the address
  std::string requestText;  // the request object printed as compact JSON
  float timeoutSec = 10;
  WWWClient::FinishedDelegate onDone;
  WWWClient::FinishedDelegate onFail;
  WWWClient::DisposedDelegate onDisposed;
  std::shared_ptr<engine::WebBackend> backend;  // null: the installed one
};

// "https://" + serverURL + "/" + command + ".twl"
std::string ServerCommandUrl(std::string_view serverURL, std::string_view command);

// Builds and sends the request of one command at frame time `nowSec`. None when it cannot be
// built (the body cannot be enciphered); then no callback will ever come. Otherwise the caller
// keeps the result and calls its Update once per frame until it has reported.
std::unique_ptr<WWWClient> RequestServerCommand(ServerCommandCall call, double nowSec);

// The answer of a finished request, deciphered to its JSON text; none when the body is not
// Base64 cipher text under the server pass phrase.
std::optional<std::string> DecipherServerAnswer(const engine::WebRequest& www);

}  // namespace dobon::api
