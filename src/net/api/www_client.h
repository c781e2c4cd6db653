#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/web_backend.h"
#include "engine/web_form.h"
#include "engine/web_request.h"

namespace dobon::api {

// One HTTP request of the game-server client: given an address, headers and a body, it sends
// the request, watches a time-out frame by frame and reports the end through exactly one of
// three callbacks.
//
// Its owner drives it: Request() in the frame it starts, then Update() once in every later
// frame (where the owner's routines resume, after its own per-frame work). Callbacks run only
// inside Update, so they never reach an owner that is gone; the owner may drop the object from
// inside a callback. Dropping it while its exchange still runs cancels the exchange.
class WWWClient {
 public:
  using FinishedDelegate = std::function<void(const std::shared_ptr<engine::WebRequest>& www)>;
  using DisposedDelegate = std::function<void()>;

  // `backend`: the web backend to use; null for the installed one.
  explicit WWWClient(std::string url, std::shared_ptr<engine::WebBackend> backend = nullptr);
  WWWClient(const WWWClient&) = delete;
  WWWClient& operator=(const WWWClient&) = delete;

  // False (and the first value kept) when a header of that name was added already.
  bool AddHeader(std::string name, std::string value);
  const std::map<std::string, std::string>& Headers() const { return mHeaders; }
  void SetHeaders(std::map<std::string, std::string> headers) { mHeaders = std::move(headers); }

  // The raw body: the text's UTF-8 bytes, or the bytes themselves.
  void setEntity(std::string_view text) { mEntity = std::string(text); }
  void setEntity(std::span<const std::uint8_t> bytes) {
    mEntity = std::string(bytes.begin(), bytes.end());
  }

  void AddData(std::string name, std::string value);
  void AddBinaryData(std::string name, std::span<const std::uint8_t> bytes,
                     std::string fileName = {}, std::string contentType = {});

  // Seconds; 0 or less means no time-out (the default is -1).
  float Timeout() const { return mTimeout; }
  void SetTimeout(float seconds) { mTimeout = seconds; }

  void OnDone(FinishedDelegate callback) { mOnDone = std::move(callback); }
  void OnFail(FinishedDelegate callback) { mOnFail = std::move(callback); }
  void OnDisposed(DisposedDelegate callback) { mOnDisposed = std::move(callback); }

  // Sends the request; `nowSec` is the frame clock (seconds since the app started). Only the
  // first call counts.
  void Request(double nowSec);
  // Gives the request up: it then ends through OnDisposed. The exchange itself runs on.
  void Dispose();
  // The owner's per-frame step.
  void Update(double nowSec);

  bool isEnded() const { return state_ == State::kEnded; }
  const std::string& url() const { return mUrl; }
  const std::shared_ptr<engine::WebRequest>& www() const { return mWww; }

 private:
  enum class State { kConfigured, kWatching, kEnding, kEnded };

  void Watch(double nowSec);
  void Report();

  std::string mUrl;
  std::shared_ptr<engine::WebBackend> backend_;
  std::shared_ptr<engine::WebRequest> mWww;
  engine::WebForm mForm;
  std::optional<std::string> mEntity;
  std::map<std::string, std::string> mHeaders;
  float mTimeout = -1;
  FinishedDelegate mOnDone;
  FinishedDelegate mOnFail;
  DisposedDelegate mOnDisposed;
  bool mDisposed = false;

  State state_ = State::kConfigured;
  double sentAt_ = 0;
};

}  // namespace dobon::api
