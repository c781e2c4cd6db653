#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/web_backend.h"
#include "engine/web_image.h"

namespace dobon::engine {

// One web request, polled by its owner each frame: isDone, error, responseCode,
// downloadedBytes, text. Configure it, Send it once, then read it; everything happens on the
// main thread, and its state changes only while the backend is polled at the start of a frame.
//
// The owner holds the request; when the last reference goes, a transfer still running is
// cancelled and nothing is called any more (the chunk handler dies with the request).
class WebRequest final : public WebTransferSink, public std::enable_shared_from_this<WebRequest> {
 public:
  // Where the answer's body goes.
  enum class Answer {
    kMemory,   // kept whole: text()
    kImage,    // kept whole, then decoded when the answer is complete: image()
    kChunked,  // handed to the chunk handler piece by piece as it arrives; not kept
    kDiscard,  // counted only
  };
  using ChunkHandler = std::function<void(std::string_view chunk)>;

  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body);

  // Use Get or Post; public only for make_shared.
  struct Key {
    explicit Key() = default;
  };
  WebRequest(Key, WebMethod method, std::string url, std::string body);
  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Configuration; ignored once sent.
  void SetRequestHeader(std::string name, std::string value);
  void SetTimeout(double seconds);  // 0 or less: none
  void ReceiveToMemory();
  void ReceiveImage();
  void ReceiveChunks(ChunkHandler handler);
  void DiscardBody();

  // Starts the transfer on `backend`, or on the installed one. False when it was sent already
  // or there is no backend; in the latter case the request is done with a network error.
  bool Send(std::shared_ptr<WebBackend> backend = nullptr);
  // Gives the request up: the transfer stops and the request is done with kAborted at once.
  void Abort();

  bool isSent() const { return sent_; }
  bool isDone() const { return done_; }
  WebError errorKind() const { return error_; }
  // Empty while running or after success; otherwise what went wrong, for logs.
  const std::string& error() const { return errorText_; }
  // No HTTP answer (network failure or time-out).
  bool isNetworkError() const {
    return error_ == WebError::kNetwork || error_ == WebError::kTimeout;
  }
  // An HTTP answer with a status of 400 or more; responseCode() holds it.
  bool isHttpError() const { return error_ == WebError::kHttp; }
  long responseCode() const { return responseCode_; }
  std::size_t downloadedBytes() const { return downloadedBytes_; }
  // The body (memory and image answers), complete once the request is done.
  const std::string& text() const { return body_; }
  // The decoded picture of an image answer; null until done and after any failure.
  const WebImage* image() const { return image_ ? &*image_ : nullptr; }
  const WebHeaders& responseHeaders() const { return responseHeaders_; }
  // The first response header of that name, ignoring letter case.
  std::optional<std::string> GetResponseHeader(std::string_view name) const;

  WebMethod method() const { return spec_.method; }
  const std::string& url() const { return spec_.url; }

 private:
  void OnWebData(std::string_view chunk) override;
  void OnWebComplete(const WebCompletion& completion) override;
  void Finish(WebError error, std::string errorText);

  WebTransferSpec spec_;
  Answer answer_ = Answer::kMemory;
  ChunkHandler onChunk_;
  bool inHandler_ = false;
  std::weak_ptr<WebBackend> backend_;
  WebBackend::TransferId transferId_ = 0;

  bool sent_ = false;
  bool done_ = false;
  WebError error_ = WebError::kNone;
  std::string errorText_;
  long responseCode_ = 0;
  std::size_t downloadedBytes_ = 0;
  std::string body_;
  std::optional<WebImage> image_;
  WebHeaders responseHeaders_;
};

}  // namespace dobon::engine
