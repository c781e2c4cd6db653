#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/file_download_handler.h"
#include "engine/asset_bundle.h"
#include "engine/web_request.h"

namespace dobon::content {

// One entry of the bundle registry: an opened bundle and the references taken to it.
struct DownloadedAssetBundle {
  std::shared_ptr<engine::AssetBundle> assetBundle;
  std::int32_t referencedCount = 1;

  void AddReferencedCount(std::int32_t count = 1) { referencedCount += count; }
  // Never below 0: a release of a bundle that nobody holds must not leave it loaded for good.
  void ReduceReferencedCount() {
    if (referencedCount > 0) --referencedCount;
  }
};

// One download in flight, or one bundle file being opened.
struct AssetBundleDownLoading {
  static constexpr double kTimeOutSec = 60.0;

  std::shared_ptr<engine::WebRequest> request;   // none for a file being opened
  double downLoadingTime = 0;                    // the clock when the download started
  std::int32_t referencedCount = 0;              // references taken while the file opens
  bool immediatUnload = false;                   // the file is only stored, not opened
  std::shared_ptr<FileDownloadHandler> handler;  // downloads only
  std::uint64_t openingId = 0;                   // file openings only: which opening it is

  bool IsTimeOut(double now) const { return now - downLoadingTime >= kTimeOutSec; }
  void CountUpReferencedCount() { ++referencedCount; }
};

// The time-out record of one bundle name.
struct DownLoadingError {
  static constexpr std::int32_t maxRetryCount = 2;

  std::string error;       // "TimeOut"
  std::int32_t retry = 0;  // retries already made

  bool IsRetry() const { return retry < maxRetryCount; }
  void CountUpRetry() { ++retry; }
};

}  // namespace dobon::content
