#pragma once

#include <functional>
#include <memory>

namespace dobon::api {

class Protocol;

// The outcome of one server command, as its caller sees it.
enum class RESULTTYPE : int {
  SUCCESS = 0,      // answered, deciphered, parsed, and the server reported success
  API_FIALED = 1,   // answered, but undecodable or a failure reported by the server
  WWW_FAILED = 2,   // HTTP error status or network error (or the request could not be sent)
  WWW_TIMEOUT = 3,  // no answer within the client's time-out
  REDIRECT = 4,     // the server moved us to another address; the caller may send again
};

// The callback of one command: called exactly once, on the main thread, with the outcome and
// the command object that was queued (which the callback may keep).
using OnResultDelegate =
    std::function<void(RESULTTYPE result, const std::shared_ptr<Protocol>& protocol)>;

}  // namespace dobon::api
