#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dobon::engine {
class WebRequest;
}

namespace dobon::content {

// Receives one master-table download into memory, piece by piece.
class JsonFileDownloadHandler {
 public:
  // The most the request hands over in one ReceiveData call.
  static constexpr std::size_t kReceiveBufferSize = 262144;

  // A new handler as the request's receiver (before it is sent). A piece it refuses aborts
  // the request.
  static std::shared_ptr<JsonFileDownloadHandler> Attach(engine::WebRequest& request);

  // Takes the first `count` bytes of `bytes`; true asks for more. False, taking nothing, for
  // a count outside the bytes given, once the stream is closed, or when the total would no
  // longer fit `offset`.
  bool ReceiveData(std::string_view bytes, std::int32_t count);
  // The announced length, kept for information only; a value outside 0..INT32_MAX is ignored.
  void ReceiveContentLength(std::int64_t contentLength);
  void CompleteContent() { Close(); }
  void FailedFinish() { Close(); }
  // Everything received, also after the stream is closed.
  const std::string& GetText() const { return ms; }

  std::string ms;
  std::int32_t offset = 0;
  std::int32_t length = 0;
  bool closed = false;

 private:
  void Close() { closed = true; }
};

}  // namespace dobon::content
