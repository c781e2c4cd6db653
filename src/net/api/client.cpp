/*
 * Moves each server command from the queue to its callback. RequestAPI queues it, Dispatch makes
 * it currentAPI_ and RequestWWW starts the transport, whose reports pass through Store into
 * wwwResult_. DeliverOutcome, run from Update, turns that report into an outcome, with Parse
 * reading the answer, and frees the slot for the next command. A serial number ties each report to
 * the request it belongs to.
 */
#include "net/api/client.h"

#include <exception>
#include <utility>

#include "app/app_config.h"
#include "app/debug.h"
#include "app/game_data.h"
#include "engine/atomic_file.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/weak_ref.h"
#include "net/api/api_error_presenter.h"
#include "net/api/commands/time_proc_protocol.h"
#include "net/api/server_transport.h"

namespace dobon::api {

// Key and token must each be longer than four characters: lengths of 5 with user id 1 count as
// logged in, a token of length 4 does not.
bool Client::isLogin() {
  const app::GameData& data = app::GameData::Instance();
  return data.deviceKey.size() > 4 && data.userId > 0 && data.token.size() > 4;
}

void Client::Awake() {
  engine::DontDestroyOnLoad(&Owner());
  serverURL = app::AppConfig::Current().gameServerHost + kDefaultBasePath;
  queueReady_ = true;
}

bool Client::RequestAPI(std::shared_ptr<Protocol> protocol, OnResultDelegate onResult) {
  timeprocWait_ = TimeprocSec;
  if (!queueReady_ || !protocol) return false;
  queueAPI_.push_back(API{std::move(protocol), std::move(onResult)});
  return true;
}

bool Client::TimeProc(OnResultDelegate onResult) {
  return Send<TimeProcProtocol>(LoginCheck::kRequired, std::move(onResult));
}

bool Client::OnApplicationForeground() {
  return TimeProc(&Client::OnTimeProcResult);
}

void Client::Update() {
  const engine::Clock& clock = GetEngine().GetClock();
  const double now = clock.UnscaledTime();
  Dispatch(now);
  KeepAlive(clock.UnscaledDeltaTime());
  DeliverOutcome();

  // The request's own step, after ours, as a routine of this object would run. A request
  // started in this frame has already taken its first step.
  if (www_ && wwwStartFrame_ != clock.FrameCount()) {
    // A report raised during this step is only stored; DeliverOutcome has already run, so the
    // command's callback waits for the next frame.
    www_->Update(now);
    // Dropping an ended request cancels any exchange still running, so a late answer to a
    // request given up by the time-out is never read.
    if (www_ && www_->isEnded()) www_.reset();
  }
}

void Client::Dispatch(double nowSec) {
  if (currentAPI_ || queueAPI_.empty()) return;
  currentAPI_ = std::move(queueAPI_.front());
  queueAPI_.pop_front();
  const Protocol& protocol = *currentAPI_->protocol;
  if (!RequestWWW(protocol.name, json::serialize(protocol.joRequest), nowSec)) {
    // Ends now instead of waiting for a report that will never come.
    wwwResult_ = WWWResult{WWWResult::RESULT::FAIL, nullptr};
  }
}

void Client::KeepAlive(double deltaSec) {
  // The countdown stands still while nobody is logged in.
  if (!isLogin()) return;
  timeprocWait_ -= static_cast<float>(deltaSec);
  // Queuing goes through RequestAPI, which sets the countdown back to TimeprocSec, so the next
  // frame does not queue another one. As every command does this, the keep-alive goes out only
  // after a quiet spell, 30 seconds by default.
  if (timeprocWait_ <= 0) TimeProc(&Client::OnTimeProcResult);
}

void Client::DeliverOutcome() {
  if (!wwwResult_) return;
  WWWResult result = std::move(*wwwResult_);
  // Emptied before anything else happens, so one report can never be delivered twice.
  wwwResult_.reset();
  if (!currentAPI_) return;

  RESULTTYPE outcome;
  switch (result.result) {
    case WWWResult::RESULT::DISPOSE:
      app::Debug::Log("Client.OnDisposed " + currentAPI_->protocol->name);
      outcome = RESULTTYPE::WWW_TIMEOUT;
      break;
    case WWWResult::RESULT::FAIL:
      app::Debug::Log("Client.OnFail " +
                      (result.www ? result.www->error() : std::string("request not sent")));
      outcome = RESULTTYPE::WWW_FAILED;
      break;
    case WWWResult::RESULT::DONE:
      app::Debug::Log("Client.OnDone API = " + currentAPI_->protocol->name);
      if (Parse(*currentAPI_->protocol, *result.www)) {
        outcome = RESULTTYPE::SUCCESS;
      } else if (currentAPI_->protocol->isRedirect()) {
        // Only later commands use the new address, since RequestWWW copies serverURL for each
        // call. The redirected command is not sent again here; its caller learns of it through
        // REDIRECT.
        serverURL = currentAPI_->protocol->serverIp;
        outcome = RESULTTYPE::REDIRECT;
      } else {
        outcome = RESULTTYPE::API_FIALED;
      }
      break;
    case WWWResult::RESULT::BUSY:
    default:
      return;
  }

  // Cleared before the callback, so a command queued from it goes out from the next frame.
  API api = std::move(*currentAPI_);
  currentAPI_.reset();
  if (api.onResult) api.onResult(outcome, api.protocol);
}

bool Client::RequestWWW(const std::string& command, std::string requestText, double nowSec) {
  // The callbacks below carry this number, so a late report stays recognisable: with request 8 in
  // flight, one from request 7 is dropped by Store.
  const std::uint64_t request = ++requestSerial_;
  // Held weakly because a report may arrive after the client has been destroyed.
  engine::WeakRef<Client> self(this);
  ServerCommandCall call;
  call.serverURL = serverURL;
  call.command = command;
  call.requestText = std::move(requestText);
  call.timeoutSec = TimeoutSec;
  call.onDone = [self, request](const std::shared_ptr<engine::WebRequest>& www) {
    if (Client* client = self.Get()) client->Store(request, {WWWResult::RESULT::DONE, www});
  };
  call.onFail = [self, request](const std::shared_ptr<engine::WebRequest>& www) {
    if (Client* client = self.Get()) client->Store(request, {WWWResult::RESULT::FAIL, www});
  };
  call.onDisposed = [self, request] {
    if (Client* client = self.Get()) client->Store(request, {WWWResult::RESULT::DISPOSE, nullptr});
  };
  try {
    www_ = RequestServerCommand(std::move(call), nowSec);
  } catch (const std::exception&) {
    // An exception while starting counts as a request not sent: the function returns false and
    // Dispatch records the failure.
    www_.reset();
  }
  wwwStartFrame_ = GetEngine().GetClock().FrameCount();
  return www_ != nullptr;
}

// The number alone is not enough: once request 7 is delivered the serial is still 7 until the next
// send, and the empty currentAPI_ is what rejects a repeated report. Before delivery, a later
// report replaces an earlier one.
void Client::Store(std::uint64_t request, WWWResult result) {
  if (request != requestSerial_ || !currentAPI_) return;
  wwwResult_ = std::move(result);
}

// Deciphers, reads the JSON, then lets the command take its values. False from any stage becomes
// API_FIALED, unless the command says it is a redirect.
bool Client::Parse(Protocol& protocol, const engine::WebRequest& www) {
  std::optional<std::string> text = DecipherServerAnswer(www);
  if (!text) {
    ReportUnreadableAnswer(protocol.name,
                           "could not be deciphered: are the configuration's pass phrase and "
                           "initialisation vector the server's?");
    return false;
  }
  // With an error code, malformed text is reported through `error` and not thrown.
  boost::system::error_code error;
  json::value tree = json::parse(*text, error);
  if (error) {
    ReportUnreadableAnswer(protocol.name, "is not JSON once deciphered");
    return false;
  }
  // An answer the command's own parser throws on must not escape into Update, so it ends as a
  // failed parse.
  try {
    return protocol.Parse(tree);
  } catch (const std::exception&) {
    return false;
  }
}

void Client::ReportUnreadableAnswer(const std::string& command, const char* why) {
  // One flag serves both causes, so after the first report of either kind this client stays
  // silent.
  if (unreadableReported_) return;
  unreadableReported_ = true;
  engine::ReportToStandardError("the game server's answer to " + command + " " + why);
}

// Other failures are passed over, as the countdown brings another keep-alive anyway; a redirect
// has already been applied by DeliverOutcome.
void Client::OnTimeProcResult(RESULTTYPE result, const std::shared_ptr<Protocol>& protocol) {
  // Only a wiped account matters to the keep-alive; the dialog leads to the title.
  if (result == RESULTTYPE::SUCCESS || !protocol || protocol->resultCode != 302) return;
  if (auto presenter = ApiErrorPresenter::Current())
    presenter->ShowAPIErrorDialog(result, protocol, nullptr, false);
}

}  // namespace dobon::api
