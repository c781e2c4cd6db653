#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/singleton.h"
#include "engine/web_request.h"
#include "net/api/commands/keyed_protocol.h"
#include "net/api/commands/match_protocols.h"
#include "net/api/protocol.h"
#include "net/api/result_type.h"
#include "net/api/www_client.h"

namespace dobon::api {

// The one way to the game server. Screens call one method per command; each builds a command
// object, queues it, and later gets exactly one callback with the outcome. One command is in
// flight at a time, first in first out, each waiting at most TimeoutSec; while the player is
// logged in the client also sends the keep-alive "timeProc" by itself. It never retries.
//
// A long-lived scene object: add it once to an object (it is kept across scene loads); a
// second copy destroys itself. Each frame its Update runs, in this order:
//   1. dispatch: with nothing in flight, the first queued command is sent;
//   2. keep-alive: while logged in, the countdown runs by the frame's (unscaled) duration and,
//      at 0 or below, "timeProc" is queued;
//   3. outcome: a result the transport reported in an earlier frame becomes the outcome and
//      the command's callback runs (a command queued from it is sent the next frame);
//   then the request in flight takes its own per-frame step (time-out watch, report).
// So with an answer in the frame after sending, the callback runs three frames after the
// command went out, and the next command goes out in the frame after that.
//
// Callbacks run only from this object's Update: none reaches anyone once the client is gone
// (queued commands then end without a callback). Request bodies, answers, tokens and keys
// are never logged.
class Client : public engine::Singleton<Client> {
 public:
  using RESULTTYPE = api::RESULTTYPE;
  using OnResultDelegate = api::OnResultDelegate;

  // One queue entry.
  struct API {
    std::shared_ptr<Protocol> protocol;
    OnResultDelegate onResult;  // may be empty
  };

  // What the transport reported for the command in flight.
  struct WWWResult {
    enum class RESULT : int { BUSY = 0, DONE = 1, FAIL = 2, DISPOSE = 3 };
    RESULT result = RESULT::BUSY;
    std::shared_ptr<engine::WebRequest> www;  // none for DISPOSE and for a request never sent
  };

  // Whether a command method checks isLogin() before queuing.
  enum class LoginCheck { kRequired, kExempt };

  static constexpr const char* kDefaultVersion = "1.0.0";
  static constexpr float kDefaultTimeoutSec = 10;
  static constexpr float kDefaultTimeprocSec = 30;
  static constexpr const char* kDefaultBasePath = "/npn";

  // Host and base path of the game server, without scheme or trailing "/". Starts as the
  // configured game-server host + "/npn" when the client wakes; only result code 4 with an
  // acceptable address changes it, in memory.
  std::string serverURL;
  std::string version = kDefaultVersion;  // sent as "appVer"
  float TimeoutSec = kDefaultTimeoutSec;
  float TimeprocSec = kDefaultTimeprocSec;

  // The player has a device key, a user id and a token (from the user state).
  static bool isLogin();

  // The generic command method: checks the login when asked, makes the command P, builds it
  // with `Create(args...)` and queues it. False (nothing queued, no callback ever) when not
  // logged in for a checked command, when Create fails, or when the queue does not exist.
  template <class P, class... Args>
  bool Send(LoginCheck check, OnResultDelegate onResult, Args&&... args) {
    if (check == LoginCheck::kRequired && !isLogin()) return false;
    auto protocol = std::make_shared<P>();
    if (!protocol->Create(std::forward<Args>(args)...)) return false;
    return RequestAPI(std::move(protocol), std::move(onResult));
  }

  // A command of the keyed kind (the common request, then `keys` in order; no answer keys of
  // its own) under the name `command`; otherwise as Send.
  bool SendKeyed(std::string command, LoginCheck check, OnResultDelegate onResult,
                 std::initializer_list<RequestKey> keys = {}) {
    if (check == LoginCheck::kRequired && !isLogin()) return false;
    auto protocol = std::make_shared<KeyedProtocol>(std::move(command));
    if (!protocol->Create(keys)) return false;
    return RequestAPI(std::move(protocol), std::move(onResult));
  }

  // Queues a built command. Resets the keep-alive countdown first, always. False when the
  // queue does not exist yet (before the client woke) or the command is missing.
  bool RequestAPI(std::shared_ptr<Protocol> protocol, OnResultDelegate onResult);

  // Queues the keep-alive command; login-checked.
  bool TimeProc(OnResultDelegate onResult);
  // The app came back to the foreground (the menu scene calls this): the keep-alive goes out
  // at once, with the client's own handling of its outcome.
  bool OnApplicationForeground();

  // The server commands, one method each, grouped as their sources are (commands/*.cpp).
  // Each takes the result callback last and returns false when nothing was queued.

  // Account, login and master data (commands/account_commands.cpp).

  // ---

  // Match (commands/match_commands.cpp).
  bool BeginSingleGame(std::int32_t heartCnt, std::int32_t coinUpTicketId,
                       std::int32_t cardExpUpTicketId, std::int32_t cardDeckId, bool isRetry,
                       OnResultDelegate onResult);
  // `param` is the match's report; nullptr sends none.
  bool EndSingleGame(std::int64_t gameTransactionId, bool isRetry,
                     const endSingleGame::EndSingleGameParam* param, OnResultDelegate onResult);
  bool GetMultiServerInfo(std::int32_t matchingType, OnResultDelegate onResult);
  bool GetMultiOpenInfo(OnResultDelegate onResult);
  bool UseGbtItem(OnResultDelegate onResult);
  bool UseHeartItem(OnResultDelegate onResult);

  // ---

  // Cards, decks, gacha, items and exchange (commands/card_commands.cpp).

  // ---

  // Friends, invitations, rankings and records (commands/social_commands.cpp).

  // ---

  // Presents, missions, news, messages, videos and reviews (commands/home_commands.cpp).

  // ---

  // For screens and tests.
  std::size_t QueuedCount() const { return queueAPI_.size(); }
  bool IsInFlight() const { return currentAPI_.has_value(); }
  float timeprocWait() const { return timeprocWait_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Dispatch(double nowSec);
  void KeepAlive(double deltaSec);
  void DeliverOutcome();
  bool RequestWWW(const std::string& command, std::string requestText, double nowSec);
  static bool Parse(Protocol& protocol, const engine::WebRequest& www);
  void Store(std::uint64_t request, WWWResult result);
  static void OnTimeProcResult(RESULTTYPE result, const std::shared_ptr<Protocol>& protocol);

  bool queueReady_ = false;
  std::deque<API> queueAPI_;
  std::optional<API> currentAPI_;
  float timeprocWait_ = 0;
  std::optional<WWWResult> wwwResult_;

  std::unique_ptr<WWWClient> www_;
  std::uint64_t wwwStartFrame_ = 0;
  // Numbers each request; a report for any but the one in flight is ignored.
  std::uint64_t requestSerial_ = 0;
};

}  // namespace dobon::api
