#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset_bundle.h"

typedef struct evp_md_ctx_st EVP_MD_CTX;

namespace dobon::content {

// Receives one bundle download straight into its file through a 256 KiB buffer, so no bundle
// is held in memory whole. The bytes go to a partial file beside the target (<path>.download)
// and are digested as they come; only a download whose SHA-256 matches its content-hash name
// is moved to the target path. So a file named by a hash always holds that content: a failed,
// damaged or interrupted download (even a crash) never leaves a file that looks complete.
class FileDownloadHandler {
 public:
  static constexpr std::size_t kReceiveBufferSize = 262144;
  // No larger than a bundle that can be opened.
  static constexpr std::int64_t kMaxDownloadBytes =
      static_cast<std::int64_t>(engine::AssetBundle::kMaxBundleBytes);
  static constexpr const char* kPartialSuffix = ".download";

  // Creates (or empties) the partial file at once, making the asset folder when missing, and
  // keeps it open for writing. A download may grow to `maxBytes`.
  FileDownloadHandler(std::string name, std::string path,
                      std::int64_t maxBytes = kMaxDownloadBytes);
  // A download neither completed nor failed leaves no partial file behind.
  ~FileDownloadHandler();
  FileDownloadHandler(const FileDownloadHandler&) = delete;
  FileDownloadHandler& operator=(const FileDownloadHandler&) = delete;

  // Writes the bytes and asks for more (true); false once the file cannot be written or the
  // download grows past its limit, after which nothing more is written.
  bool ReceiveData(std::string_view bytes);
  // Stored; not used.
  void ReceiveContentLength(std::int64_t contentLength) { length = contentLength; }
  // Flushes and closes the file, checks its digest against the name and moves it into place.
  // False, and no file left, when anything failed or the digest differs.
  bool CompleteContent();
  // Flushes and closes the file, then deletes the partial file.
  void FailedFinish();

  // The partial file is open and every write so far succeeded.
  bool IsWriting() const { return fs != nullptr && !failed_; }
  bool HasFailed() const { return failed_; }
  std::string PartialPath() const { return path + kPartialSuffix; }

  const std::string name;  // the content-hash file name
  const std::string path;  // the full path of the target file
  std::FILE* fs = nullptr;
  std::int64_t offset = 0;  // bytes received so far
  std::int64_t length = 0;  // the length the server announced

 private:
  void Close();

  std::int64_t maxBytes_;
  std::vector<char> buffer_;
  EVP_MD_CTX* digest_ = nullptr;
  bool failed_ = false;
};

}  // namespace dobon::content
