#include "net/api/www_client.h"

#include <algorithm>
#include <utility>

namespace dobon::api {
namespace {

bool HasHeader(const std::map<std::string, std::string>& headers, std::string_view wanted) {
  return std::any_of(headers.begin(), headers.end(), [wanted](const auto& header) {
    return engine::SameHeaderName(header.first, wanted);
  });
}

}  // namespace

WWWClient::WWWClient(std::string url, std::shared_ptr<engine::WebBackend> backend)
    : mUrl(std::move(url)), backend_(std::move(backend)) {}

bool WWWClient::AddHeader(std::string name, std::string value) {
  return mHeaders.emplace(std::move(name), std::move(value)).second;
}

void WWWClient::AddData(std::string name, std::string value) {
  mForm.AddField(std::move(name), std::move(value));
}

void WWWClient::AddBinaryData(std::string name, std::span<const std::uint8_t> bytes,
                              std::string fileName, std::string contentType) {
  mForm.AddBinaryData(std::move(name), std::string(bytes.begin(), bytes.end()), std::move(fileName),
                      std::move(contentType));
}

void WWWClient::Request(double nowSec) {
  if (state_ != State::kConfigured) return;
  // A raw body wins over form fields; an empty raw body counts as none. Without either the
  // request is a GET whose answer is not kept.
  if (mEntity && !mEntity->empty()) {
    mWww = engine::WebRequest::Post(mUrl, *mEntity);
  } else if (!mForm.empty()) {
    auto encoded = mForm.Encode();
    mWww = engine::WebRequest::Post(mUrl, std::move(encoded.body));
    if (!HasHeader(mHeaders, "content-type"))
      mWww->SetRequestHeader("Content-Type", std::move(encoded.contentType));
  } else {
    mWww = engine::WebRequest::Get(mUrl);
    mWww->DiscardBody();
  }
  for (const auto& [name, value] : mHeaders) mWww->SetRequestHeader(name, value);
  mWww->Send(backend_);
  sentAt_ = nowSec;
  state_ = State::kWatching;
  Watch(nowSec);
}

void WWWClient::Dispose() {
  if (mWww && !mDisposed) mDisposed = true;
}

void WWWClient::Update(double nowSec) {
  switch (state_) {
    case State::kWatching:
      Watch(nowSec);
      break;
    case State::kEnding:
      Report();
      break;
    case State::kConfigured:
    case State::kEnded:
      break;
  }
}

void WWWClient::Watch(double nowSec) {
  // Done is tested first: an answer in the frame the time-out is reached counts as an answer.
  if (mDisposed || mWww->isDone()) {
    state_ = State::kEnding;
  } else if (mTimeout > 0 && nowSec - sentAt_ >= mTimeout) {
    mDisposed = true;
    state_ = State::kEnding;
  }
}

void WWWClient::Report() {
  state_ = State::kEnded;
  // Copies: a callback may destroy this object.
  if (mDisposed) {
    if (DisposedDelegate callback = mOnDisposed) callback();
    return;
  }
  std::shared_ptr<engine::WebRequest> www = mWww;
  FinishedDelegate callback = www->errorKind() == engine::WebError::kNone ? mOnDone : mOnFail;
  if (callback) callback(www);
}

}  // namespace dobon::api
