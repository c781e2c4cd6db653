/*
 * Carries a request one way through its life: open to configuration, sent, done. sent_ closes the
 * setters, and done_ shuts out later data, completions and aborts, so the first outcome stands.
 * Send hands the spec and a weak reference to the backend, which answers through OnWebData and
 * OnWebComplete. Success, failure and abort alike end in Finish, which relies on its callers to
 * have checked done_.
 */
#include "engine/web_request.h"

#include <utility>

namespace dobon::engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_shared<WebRequest>(Key{}, WebMethod::kGet, std::move(url), std::string());
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body) {
  return std::make_shared<WebRequest>(Key{}, WebMethod::kPost, std::move(url), std::move(body));
}

WebRequest::WebRequest(Key, WebMethod method, std::string url, std::string body) {
  spec_.method = method;
  spec_.url = std::move(url);
  spec_.body = std::move(body);
}

WebRequest::~WebRequest() {
  if (sent_ && !done_) {
    if (auto backend = backend_.lock()) backend->Cancel(transferId_);
  }
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  if (sent_) return;
  spec_.headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetTimeout(double seconds) {
  if (!sent_) spec_.timeoutSec = seconds;
}

void WebRequest::ReceiveToMemory() {
  if (!sent_) answer_ = Answer::kMemory;
}

void WebRequest::ReceiveImage() {
  if (!sent_) answer_ = Answer::kImage;
}

void WebRequest::ReceiveChunks(ChunkHandler handler) {
  if (sent_) return;
  answer_ = Answer::kChunked;
  onChunk_ = std::move(handler);
}

void WebRequest::DiscardBody() {
  if (!sent_) answer_ = Answer::kDiscard;
}

bool WebRequest::Send(std::shared_ptr<WebBackend> backend) {
  if (sent_) return false;
  // Set before the backend lookup, so a request that found no backend is used up as well: a second
  // Send returns false and changes nothing.
  sent_ = true;
  if (!backend) backend = WebBackend::Current();
  if (!backend) {
    Finish(WebError::kNetwork, "no web backend");
    return false;
  }
  backend_ = backend;
  // The weak reference lets the request be destroyed in mid-transfer; weak_from_this works here
  // because Get and Post create the object inside a shared_ptr.
  transferId_ = backend->Start(spec_, weak_from_this());
  return true;
}

void WebRequest::Abort() {
  if (!sent_ || done_) return;
  if (auto backend = backend_.lock()) backend->Cancel(transferId_);
  Finish(WebError::kAborted, "aborted");
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
  for (const auto& [key, value] : responseHeaders_) {
    if (SameHeaderName(key, name)) return value;
  }
  return std::nullopt;
}

void WebRequest::OnWebData(std::string_view chunk) {
  if (done_) return;
  downloadedBytes_ += chunk.size();
  switch (answer_) {
    case Answer::kMemory:
    case Answer::kImage:
      body_.append(chunk);
      break;
    case Answer::kChunked:
      if (onChunk_) {
        // The handler may abort the request; its function object must outlive the call.
        inHandler_ = true;
        onChunk_(chunk);
        inHandler_ = false;
        // An Abort from inside the handler reached Finish with inHandler_ set, which left the
        // function in place; it is released here, once the call has returned.
        if (done_) onChunk_ = nullptr;
      }
      break;
    case Answer::kDiscard:
      break;
  }
}

void WebRequest::OnWebComplete(const WebCompletion& completion) {
  if (done_) return;
  // Stored ahead of the checks, so a 404 still shows its status and headers although it ends as
  // kHttp.
  responseCode_ = completion.status;
  responseHeaders_ = completion.headers;
  if (completion.error != WebError::kNone) {
    Finish(completion.error,
           completion.errorText.empty() ? std::string("network error") : completion.errorText);
    return;
  }
  if (completion.status >= 400) {
    Finish(WebError::kHttp, "HTTP " + std::to_string(completion.status));
    return;
  }
  // Decoded only after the status check: an HTML page sent with a 404 ends as kHttp, not as
  // kDecode.
  if (answer_ == Answer::kImage) {
    image_ = DecodeWebImage(body_);
    if (!image_) {
      Finish(WebError::kDecode, "the answer is not a picture");
      return;
    }
  }
  Finish(WebError::kNone, std::string());
}

void WebRequest::Finish(WebError error, std::string errorText) {
  done_ = true;
  error_ = error;
  errorText_ = std::move(errorText);
  // The handler may hold what its owner holds; it is of no use once the request is over.
  if (!inHandler_) onChunk_ = nullptr;
}

}  // namespace dobon::engine
