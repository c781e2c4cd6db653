/*
 * Plays the game server on top of a fake web backend: answers are enciphered and scripted under a
 * command's full URL, and sent requests are picked out by that URL and deciphered into JSON
 * objects. Host, pass phrase and IV are read from the current AppConfig on every call, so a change
 * between sending and reading back can hide requests or leave them unreadable.
 */
#include "testing/scripted_game_server.h"

#include <gtest/gtest.h>

#include "app/app_config.h"
#include "app/rijndael_crypt.h"
#include "net/api/client.h"
#include "net/api/server_transport.h"

namespace dobon::testing {

ScriptedGameServer::ScriptedGameServer(std::shared_ptr<FakeWebBackend> backend)
    : backend_(std::move(backend)) {}

void ScriptedGameServer::Answer(std::string_view command, std::string_view answerJson,
                                int afterFrames) {
  backend_->Script(Url(command), Enciphered(answerJson, afterFrames));
}

void ScriptedGameServer::Script(std::string_view command, FakeWebBackend::Answer answer) {
  // Passed on as given, whereas Answer enciphers its JSON first.
  backend_->Script(Url(command), std::move(answer));
}

std::vector<boost::json::object> ScriptedGameServer::Requests(std::string_view command) const {
  std::vector<boost::json::object> bodies;
  const std::string url = Url(command);
  for (const FakeWebBackend::Sent& sent : backend_->sent()) {
    if (sent.spec.url == url)
      bodies.push_back(Decipher(sent.spec.body).value_or(boost::json::object{}));
  }
  return bodies;
}

boost::json::object ScriptedGameServer::LastRequest(std::string_view command) const {
  std::vector<boost::json::object> bodies = Requests(command);
  // Empty both when nothing was sent and when the last body was unreadable; Count tells the two
  // apart.
  return bodies.empty() ? boost::json::object{} : std::move(bodies.back());
}

std::size_t ScriptedGameServer::Count(std::string_view command) const {
  const std::string url = Url(command);
  std::size_t count = 0;
  for (const FakeWebBackend::Sent& sent : backend_->sent()) count += sent.spec.url == url ? 1 : 0;
  return count;
}

std::string ScriptedGameServer::Url(std::string_view command) {
  return api::ServerCommandUrl(
      app::AppConfig::Current().gameServerHost + api::Client::kDefaultBasePath, command);
}

FakeWebBackend::Answer ScriptedGameServer::Enciphered(std::string_view json, int afterFrames) {
  const app::AppConfig& config = app::AppConfig::Current();
  auto body = app::RijndaelCrypt(config.passPhraseServer, config.cipherIv).Encrypt(json);
  // Marks the test as failed but does not return, so an answer with an empty body still goes out.
  if (!body) ADD_FAILURE() << "cannot encipher an answer";
  return FakeWebBackend::Ok(body.value_or(std::string()), afterFrames);
}

std::optional<boost::json::object> ScriptedGameServer::Decipher(std::string_view body) {
  const app::AppConfig& config = app::AppConfig::Current();
  std::optional<std::string> text;
  // Decrypt can fail by throwing or by returning no text; both end as nullopt.
  try {
    text = app::RijndaelCrypt(config.passPhraseServer, config.cipherIv).Decrypt(body);
  } catch (const app::CryptError&) {
    return std::nullopt;
  }
  if (!text) return std::nullopt;
  boost::system::error_code ec;
  boost::json::value value = boost::json::parse(*text, ec);
  // A body such as `[1]` parses but is no object, so it is refused like a syntax error.
  if (ec || !value.is_object()) return std::nullopt;
  return std::move(value.as_object());
}

}  // namespace dobon::testing
