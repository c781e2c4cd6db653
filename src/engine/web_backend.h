#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dobon::engine {

enum class WebMethod { kGet, kPost };

// How a web request ended. Network failures (no HTTP answer at all) and HTTP errors (an answer
// with a status of 400 or more) are kept apart, because callers treat them differently.
enum class WebError {
  kNone,     // answered with a status below 400 (or still running)
  kNetwork,  // no answer: connection refused, DNS, TLS, broken connection, no backend
  kTimeout,  // no complete answer within the request's time-out
  kHttp,     // answered with a status of 400 or more
  kDecode,   // answered, but the body could not be decoded as asked (image)
  kAborted,  // given up by its owner
};

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

// Header names compare without regard to letter case.
bool SameHeaderName(std::string_view a, std::string_view b);

// One transfer as a backend sees it.
struct WebTransferSpec {
  WebMethod method = WebMethod::kGet;
  std::string url;
  WebHeaders headers;
  std::string body;
  double timeoutSec = 0;  // 0 or less: none
};

// The end of a transfer. A backend reports only kNone, kNetwork or kTimeout; the request turns
// statuses into HTTP errors, so both backends classify them the same way.
struct WebCompletion {
  WebError error = WebError::kNone;
  long status = 0;  // 0 when no answer arrived
  WebHeaders headers;
  std::string errorText;
};

// Receives a transfer's events on the main thread, from inside the backend's Poll.
class WebTransferSink {
 public:
  virtual ~WebTransferSink() = default;
  virtual void OnWebData(std::string_view chunk) = 0;
  virtual void OnWebComplete(const WebCompletion& completion) = 0;
};

// Performs web transfers. App code never sees which backend runs: the real one (libcurl on a
// worker thread) or the fake of the tests. Every method is called on the main thread.
//
// Results reach the main thread only inside Poll, which the engine calls once per frame before
// the components update; a backend never calls a sink from another thread. Sinks are held
// weakly: a sink that is gone is skipped, and its owner cancels the transfer when it dies.
class WebBackend {
 public:
  using TransferId = std::uint64_t;

  virtual ~WebBackend() = default;

  // Starts a transfer; its data and its one completion go to `sink` during later Polls.
  virtual TransferId Start(WebTransferSpec spec, std::weak_ptr<WebTransferSink> sink) = 0;
  // Stops a transfer; nothing more is delivered for it. Unknown or finished ids are ignored.
  virtual void Cancel(TransferId id) = 0;
  // Delivers what arrived since the last call. Once per frame.
  virtual void Poll() = 0;

  // The process's backend, used by requests sent without one.
  static void Install(std::shared_ptr<WebBackend> backend);
  static std::shared_ptr<WebBackend> Current();
  // The engine's per-frame hook: polls the installed backend, if any.
  static void PollCurrent();
};

}  // namespace dobon::engine
