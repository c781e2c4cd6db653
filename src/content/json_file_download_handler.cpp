/*
 * Collects a download's bytes in one string. The function installed by Attach cuts incoming chunks
 * into pieces and feeds them to ReceiveData; a refused piece aborts the request and the rest of
 * the chunk is dropped.
 */
#include "content/json_file_download_handler.h"

#include <limits>

#include "engine/web_request.h"

namespace dobon::content {

std::shared_ptr<JsonFileDownloadHandler> JsonFileDownloadHandler::Attach(
    engine::WebRequest& request) {
  auto handler = std::make_shared<JsonFileDownloadHandler>();
  // The request owns this function: it holds the request only weakly.
  request.ReceiveChunks([handler, weak = request.weak_from_this()](std::string_view chunk) {
    while (!chunk.empty()) {
      // A chunk of 600000 bytes goes over as 262144, 262144 and 75712.
      const std::string_view piece = chunk.substr(0, kReceiveBufferSize);
      chunk.remove_prefix(piece.size());
      if (!handler->ReceiveData(piece, static_cast<std::int32_t>(piece.size()))) {
        if (auto held = weak.lock()) held->Abort();
        return;
      }
    }
  });
  return handler;
}

bool JsonFileDownloadHandler::ReceiveData(std::string_view bytes, std::int32_t count) {
  if (closed || count < 0 || static_cast<std::size_t>(count) > bytes.size()) return false;
  // Compared by subtraction, since offset + count could itself overflow. The offset starts at 0
  // and grows only by counts accepted here.
  if (count > std::numeric_limits<std::int32_t>::max() - offset) return false;
  ms.append(bytes.substr(0, static_cast<std::size_t>(count)));
  offset += count;
  return true;
}

void JsonFileDownloadHandler::ReceiveContentLength(std::int64_t contentLength) {
  if (contentLength < 0 || contentLength > std::numeric_limits<std::int32_t>::max()) return;
  length = static_cast<std::int32_t>(contentLength);
}

}  // namespace dobon::content
