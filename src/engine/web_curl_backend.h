#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/web_backend.h"

namespace dobon::engine {

// The real backend: libcurl's multi interface on one worker thread. The worker owns every curl
// handle; the main thread hands it starts and cancels through a locked inbox and takes data and
// completions from a locked outbox in Poll, so sinks are only ever called on the main thread
// at a fixed point of the frame.
//
// TLS always verifies the peer and the host name. `caFile`, when not empty, is the bundle of
// certificates to trust instead of the system's (a local test server's CA).
class CurlWebBackend final : public WebBackend {
 public:
  struct Options {
    std::string caFile;
  };

  explicit CurlWebBackend(Options options);
  ~CurlWebBackend() override;  // stops the worker; running transfers end without completion
  CurlWebBackend(const CurlWebBackend&) = delete;
  CurlWebBackend& operator=(const CurlWebBackend&) = delete;

  TransferId Start(WebTransferSpec spec, std::weak_ptr<WebTransferSink> sink) override;
  void Cancel(TransferId id) override;
  void Poll() override;

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
  // Main thread only.
  std::unordered_map<TransferId, std::weak_ptr<WebTransferSink>> sinks_;
  TransferId nextId_ = 1;
};

}  // namespace dobon::engine
