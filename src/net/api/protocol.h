#pragma once

#include <boost/json.hpp>
#include <cstdint>
#include <string>
#include <string_view>

namespace dobon::api {

namespace json = boost::json;

// The base of every server command: the fields every request carries, the fields every answer
// carries, and the result codes that concern the whole app.
//
// A command derives from it, names itself in its constructor, and
//  - adds its own request keys after the common ones: a `Create(args...)` that calls
//    Protocol::Create() first, then Add(...) for each key in the command's order, returning
//    false as soon as one fails;
//  - reads its own answer keys only from successful answers: an override of Parse that calls
//    Protocol::Parse() first and returns false when it does.
// The request is built when the command is queued, so it carries the user state of that moment.
class Protocol {
 public:
  explicit Protocol(std::string commandName);
  virtual ~Protocol() = default;
  Protocol(const Protocol&) = delete;
  Protocol& operator=(const Protocol&) = delete;

  // Builds the common request into joRequest (userId, encryptUserId, deviceKey, token, appVer,
  // osType, osVer, masterVerList, in this order). False when a field could not be built;
  // joRequest may then be partly built. Never throws.
  virtual bool Create();

  // Reads the common answer from the answer tree and acts on the whole-app result codes. True
  // only for a successful answer without such a code; then "userData" and "userInfo" have
  // been applied to the user state. Never throws; a read error gives false and keeps what was
  // read before it.
  virtual bool Parse(const json::value& jo);

  // The answer carried result code 4 and a new server address we accept (a plain host, with
  // an optional port and base path). Only then does the client move to serverIp.
  bool isRedirect() const { return redirect_; }

  std::string name;  // the command name: the page in the address and the name in logs

  json::object joRequest;
  json::object joResult;  // the whole answer, for callers that read keys of their own
  std::int32_t resultType = -1;
  std::int32_t resultCode = -1;
  std::int32_t nextSceneType = 0;
  std::string dialogMsg;
  std::string serverIp;
  std::string storeUrl;
  std::int32_t newContractVerId = 0;
  bool needDispButton = false;

 protected:
  // Each adds one key after those already in joRequest; false when the key is there already.
  bool Add(std::string_view key, json::value value);
  bool Add(std::string_view key, std::string_view value) { return Add(key, json::value(value)); }
  bool Add(std::string_view key, const char* value) { return Add(key, json::value(value)); }
  bool Add(std::string_view key, const std::string& value) {
    return Add(key, json::value(std::string_view(value)));
  }
  bool Add(std::string_view key, bool value) { return Add(key, json::value(value)); }
  bool Add(std::string_view key, std::int32_t value) { return Add(key, json::value(value)); }
  bool Add(std::string_view key, std::int64_t value) { return Add(key, json::value(value)); }
  bool Add(std::string_view key, double value) { return Add(key, json::value(value)); }

 private:
  bool redirect_ = false;
};

}  // namespace dobon::api
