#pragma once

#include <boost/json.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testing/fake_web_backend.h"

namespace dobon::testing {

// A game-server double for unit tests, on the fake web backend: it answers a command page with
// the given JSON, enciphered as the server does, and reads back, deciphered, what the client
// sent there. Addresses and the cipher come from the installed configuration.
class ScriptedGameServer {
 public:
  explicit ScriptedGameServer(
      std::shared_ptr<FakeWebBackend> backend = std::make_shared<FakeWebBackend>());

  const std::shared_ptr<FakeWebBackend>& backend() const { return backend_; }

  // Every later request to `command` gets `answerJson`, delivered `afterFrames` polls after it
  // was sent.
  void Answer(std::string_view command, std::string_view answerJson, int afterFrames = 1);
  // Any other answer to `command` (a network failure, an HTTP status, none at all).
  void Script(std::string_view command, FakeWebBackend::Answer answer);

  // The bodies sent to `command`, deciphered, oldest first; a body that does not decipher to a
  // JSON object gives an empty object.
  std::vector<boost::json::object> Requests(std::string_view command) const;
  // The last of them; an empty object when none was sent.
  boost::json::object LastRequest(std::string_view command) const;
  // The number of requests sent to `command`.
  std::size_t Count(std::string_view command) const;

  // "https://<game-server host>/npn/<command>.twl", the address the client posts to.
  static std::string Url(std::string_view command);
  // An answer of `json` enciphered as the server does.
  static FakeWebBackend::Answer Enciphered(std::string_view json, int afterFrames = 1);
  // A request body deciphered to its JSON object; none when it is not one.
  static std::optional<boost::json::object> Decipher(std::string_view body);

 private:
  std::shared_ptr<FakeWebBackend> backend_;
};

}  // namespace dobon::testing
