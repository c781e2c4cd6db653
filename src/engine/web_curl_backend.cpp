/*
 * Runs HTTP transfers with libcurl's multi interface on one worker thread and hands the results to
 * sinks on the main thread. Start and Cancel post commands to an inbox; the worker takes them,
 * drives curl and puts body chunks and completions in an outbox, which Poll empties. The two
 * queues and the stop flag are shared under one mutex, while the sink map stays with the main
 * thread and running transfers stay with the worker until it is joined.
 */
#include "engine/web_curl_backend.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace dobon::engine {
namespace {

constexpr long kMaxRedirects = 8;
// Upper bound on one sleep of the worker; curl_multi_wakeup cuts it short, so commands do not wait
// for it.
constexpr int kIdlePollMs = 1000;

struct StartCommand {
  WebBackend::TransferId id;
  WebTransferSpec spec;
};
struct CancelCommand {
  WebBackend::TransferId id;
};
using Command = std::variant<StartCommand, CancelCommand>;

// Owns copies of its data, because the transfer it came from may be gone by the time Poll reads
// it.
struct Event {
  WebBackend::TransferId id = 0;
  bool complete = false;
  std::string data;          // when !complete
  WebCompletion completion;  // when complete
};

// One running transfer; touched by the worker thread only.
struct Transfer {
  WebBackend::TransferId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // curl keeps just a pointer to the post data, so the body has to live as long as the handle.
  std::string body;
  std::string pending;  // received since the last hand-over
  WebHeaders responseHeaders;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The handle must already be out of the multi handle here. The header list is freed after it,
  // since curl refers to the list without copying it.
  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  transfer->pending.append(data, size * count);
  // Any other count would make curl abort the transfer with a write error.
  return size * count;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

// curl passes one header line per call: "Content-Type: text/html" is stored as that name and value
// with the line ending trimmed. The blank line that closes the headers has no colon and is
// skipped.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::string_view line(data, size * count);
  // A status line starts a new response (after a redirect or an interim answer): only the
  // headers of the last one count.
  if (line.starts_with("HTTP/")) {
    transfer->responseHeaders.clear();
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    transfer->responseHeaders.emplace_back(std::string(Trim(line.substr(0, colon))),
                                           std::string(Trim(line.substr(colon + 1))));
  }
  return size * count;
}

// Several backends may be created in one process, but the global setup should run once and before
// other curl calls.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlWebBackend::Worker {
  explicit Worker(Options options) : options(std::move(options)) {
    InitCurlOnce();
    multi = curl_multi_init();
    // Started last, in the constructor body, because Run uses the multi handle as well as the
    // mutex and queues declared after the thread member.
    thread = std::thread([this] { Run(); });
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    // Ends a poll in progress so that join does not wait out the idle time. After the join no
    // other thread uses the handles, and they are detached before the multi handle is cleaned up.
    curl_multi_wakeup(multi);
    thread.join();
    for (auto& transfer : transfers) curl_multi_remove_handle(multi, transfer->easy);
    transfers.clear();
    curl_multi_cleanup(multi);
  }

  void Post(Command command) {
    {
      std::lock_guard lock(mutex);
      inbox.push_back(std::move(command));
    }
    // A wakeup sent while the worker is not polling makes its next poll return at once, so a
    // command posted at any moment is noticed.
    curl_multi_wakeup(multi);
  }

  std::vector<Event> TakeEvents() {
    std::lock_guard lock(mutex);
    // Takes the whole batch, so sinks later run without the lock held and may call Start or
    // Cancel.
    return std::exchange(outbox, {});
  }

  void Run() {
    std::vector<Command> commands;
    std::vector<Event> events;
    for (;;) {
      {
        std::lock_guard lock(mutex);
        if (stop) return;
        // commands was cleared in the last round, so the swap leaves the inbox empty and holds the
        // lock only briefly.
        commands.swap(inbox);
      }
      for (auto& command : commands) {
        if (auto* start = std::get_if<StartCommand>(&command)) {
          Begin(*start, events);
        } else {
          End(std::get<CancelCommand>(command).id);
        }
      }
      commands.clear();

      int running = 0;
      curl_multi_perform(multi, &running);
      // Chunks are queued before completions are read. Complete destroys the transfer, so its last
      // bytes would otherwise be lost.
      for (auto& transfer : transfers) {
        if (!transfer->pending.empty())
          events.push_back(Event{transfer->id, false, std::exchange(transfer->pending, {}), {}});
      }
      int left = 0;
      // The message stops being valid once its handle is removed, which Complete does, so the
      // handle and result are passed on by value.
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE)
          Complete(message->easy_handle, message->data.result, events);
      }
      if (!events.empty()) {
        std::lock_guard lock(mutex);
        std::move(events.begin(), events.end(), std::back_inserter(outbox));
        events.clear();
      }
      curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
    }
  }

  void Begin(StartCommand& start, std::vector<Event>& events) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = start.id;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (easy == nullptr) {
      // A transfer that cannot start still reports a completion, so its sink is not left waiting.
      events.push_back(Event{start.id, true, {}, {WebError::kNetwork, 0, {}, "cannot start"}});
      return;
    }
    const WebTransferSpec& spec = start.spec;
    curl_easy_setopt(easy, CURLOPT_URL, spec.url.c_str());
    // Lets Complete get from the curl handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // Keeps curl from using signals for time-outs, which do not mix with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request stays secure: its redirects may only lead to other https addresses.
    const bool secure = spec.url.size() >= 8 && strncasecmp(spec.url.c_str(), "https://", 8) == 0;
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Never switched off: an unchecked peer would let anyone read and forge the game's traffic.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
    if (spec.timeoutSec > 0) {
      // Clamped before the conversion: a huge value must not overflow.
      const double ms = std::clamp(spec.timeoutSec * 1000.0, 1.0, 1e9);
      // The lower bound matters as well: 0.0004 seconds is 0.4 ms, which would truncate to 0, and
      // curl takes 0 as no time-out.
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(ms));
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());

    if (spec.method == WebMethod::kPost) {
      transfer->body = std::move(start.spec.body);
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // The explicit size lets the body contain zero bytes; without it curl would measure the data
      // as a C string.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(transfer->body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
      // Send the body at once rather than waiting for a "100 Continue" some servers never send.
      transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    } else {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& [name, value] : spec.headers) {
      // "Name;" is curl's way of sending a header with an empty value.
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      events.push_back(Event{start.id, true, {}, {WebError::kNetwork, 0, {}, "cannot start"}});
      return;
    }
    transfers.push_back(std::move(transfer));
  }

  // Drops a transfer without reporting it.
  void End(TransferId id) {
    const auto it = std::find_if(transfers.begin(), transfers.end(),
                                 [id](const auto& transfer) { return transfer->id == id; });
    // A cancel can arrive after the transfer has already completed here, so an unknown id is
    // normal.
    if (it == transfers.end()) return;
    curl_multi_remove_handle(multi, (*it)->easy);
    transfers.erase(it);
  }

  void Complete(CURL* easy, CURLcode code, std::vector<Event>& events) {
    Transfer* transfer = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
    if (transfer == nullptr) return;
    Event event;
    event.id = transfer->id;
    event.complete = true;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    event.completion.status = status;
    event.completion.headers = std::move(transfer->responseHeaders);
    // An HTTP error status is still CURLE_OK here: a 404 goes out with kNone and status 404.
    if (code != CURLE_OK) {
      event.completion.error =
          code == CURLE_OPERATION_TIMEDOUT ? WebError::kTimeout : WebError::kNetwork;
      event.completion.errorText =
          transfer->errorBuffer[0] != '\0' ? transfer->errorBuffer : curl_easy_strerror(code);
    }
    events.push_back(std::move(event));
    // Destroys the transfer, so what the event needs has been moved or copied out by now.
    End(transfer->id);
  }

  const Options options;
  CURLM* multi = nullptr;
  std::thread thread;

  std::mutex mutex;  // guards inbox, outbox and stop
  std::vector<Command> inbox;
  std::vector<Event> outbox;
  bool stop = false;

  std::vector<std::unique_ptr<Transfer>> transfers;  // worker thread only
};

CurlWebBackend::CurlWebBackend(Options options)
    : worker_(std::make_unique<Worker>(std::move(options))) {}

CurlWebBackend::~CurlWebBackend() = default;

WebBackend::TransferId CurlWebBackend::Start(WebTransferSpec spec,
                                             std::weak_ptr<WebTransferSink> sink) {
  const TransferId id = nextId_++;
  sinks_.emplace(id, std::move(sink));
  worker_->Post(StartCommand{id, std::move(spec)});
  return id;
}

void CurlWebBackend::Cancel(TransferId id) {
  // Chunks and completions already in the outbox for this id are dropped by Poll, which no longer
  // finds its sink.
  if (sinks_.erase(id) == 0) return;
  worker_->Post(CancelCommand{id});
}

void CurlWebBackend::Poll() {
  for (auto& event : worker_->TakeEvents()) {
    // Looked up per event: a sink may start or cancel transfers while it is called.
    const auto it = sinks_.find(event.id);
    if (it == sinks_.end()) continue;
    // Holds the sink alive through the call, even if the callback releases its last other owner.
    std::shared_ptr<WebTransferSink> sink = it->second.lock();
    // Removed before the callback, so a Cancel from inside it finds nothing and posts no command.
    // This also clears the entry of a sink that is gone.
    if (event.complete) sinks_.erase(it);
    if (!sink) continue;
    if (event.complete) {
      sink->OnWebComplete(event.completion);
    } else {
      sink->OnWebData(event.data);
    }
  }
}

}  // namespace dobon::engine
