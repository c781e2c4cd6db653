#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/bundle_records.h"
#include "engine/routine.h"
#include "engine/singleton.h"

namespace dobon::content {

// The one bundle registry of the app. It downloads bundles from the content server into the
// asset folder (at most 16 at a time, at most one new start per frame, each attempt given 60 s
// and a timed-out bundle tried three times), keeps the list of bundle files on the device,
// opens bundle files, and counts references to the loaded bundles so that a bundle is unloaded
// when its last user releases it. Bundles whose name contains "sound" stay loaded at any count.
//
// A download goes to the file named by the bundle's content hash and counts only once the
// received bytes match that hash; a bundle the version list gives no such hash for, or whose
// name or file name is not plain, is not fetched at all and ends as not found at once. A
// bundle file that does not open ends as not found too, and its file is deleted.
//
// A long-lived scene object: add it once (it is kept across scene loads); a second copy
// destroys itself. Each frame its Update runs the download step, then the queue step. Main
// thread only.
class AssetBundleManager : public engine::Singleton<AssetBundleManager> {
 public:
  static constexpr const char* assetVerssionFile = "AssetVersion.json";
  static constexpr std::int32_t maxDownLoadCount = 16;

  using Registry = std::map<std::string, std::shared_ptr<DownloadedAssetBundle>, std::less<>>;

  // Set when any download failed for good; cleared only by DownLoadInit.
  bool isDownLoadError = false;
  // The engine's bundle manifest, kept by the manifest load of the bundle loader.
  engine::AssetPtr assetBundleManifest;

  // Clears the error flag and resets the registry: the lists, the queue and the time-out
  // records emptied, downloads cancelled with their partial files deleted, pending openings
  // dropped and every loaded bundle unloaded with its objects.
  void DownLoadInit();
  // Queues a download unless the name is already queued, registered, downloading, being
  // opened or its file is present. The not-found list does not stop it.
  void DownLoadAsync(const std::string& bundleName, bool immediatUnload);
  std::int32_t GetDownLoadQueCount() const { return static_cast<std::int32_t>(queue_.size()); }
  bool IsNotFoundFile(std::string_view bundleName) const;

  // Takes one reference, opening the file when needed: true when the bundle was registered or
  // already being opened, false when this call starts opening it (in a later frame).
  bool LoadAssetBundle(const std::string& bundleName);
  // Releases one reference (at 0 the bundle is unloaded, its loaded objects kept), or with
  // `isForceUnload` unloads it at once with its objects, whatever its count.
  void UnloadAssetBundle(const std::string& bundleName, bool isForceUnload);
  // The registry entry; none when the name has a time-out record or is not registered.
  // `error` stays empty.
  std::shared_ptr<DownloadedAssetBundle> GetDownloadedAssetBundle(std::string_view bundleName,
                                                                  std::string& error) const;
  // Start-up into a rejoin: reads the stored version list's map and the files in the asset
  // folder, as the title update would have.
  void LoadOchimodoriLocalAssetVerssionLoad();
  // Releases one reference of every entry at 0 or less.
  void IsUnload();
  // The manifest bundle (named like the platform folder): opened with one reference when its
  // file is present or it is registered, else queued for a download that registers it with one.
  void DownloadManifest();

  const Registry& downloadedAssetBundleDic() const { return downloadedAssetBundleDic_; }
  const std::vector<std::string>& lstNotFoundFiles() const { return lstNotFoundFiles_; }
  // Names of the downloads in flight, in start order.
  std::vector<std::string> DownloadingNames() const;
  bool IsLoading(std::string_view bundleName) const { return loading_.contains(bundleName); }
  // An opening of the bundle's file is under way, counting one that a reset dropped from the
  // pending list (it still registers the bundle if the file opens). A loader waiting for the
  // bundle to be registered gives up once this is false and the bundle is not registered.
  bool IsOpening(std::string_view bundleName) const;
  // A download is queued or running, or a bundle's file is being opened.
  bool HasWorkInFlight() const {
    return !queue_.empty() || !downloading_.empty() || !loading_.empty() ||
           !openingsInFlight_.empty();
  }

  // The device's network reachability, asked each frame while downloads run; none (the
  // default) counts as reachable.
  void SetReachability(std::function<bool()> reachable) { reachable_ = std::move(reachable); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  using Download = std::pair<std::string, AssetBundleDownLoading>;

  // Starts a download: true when the bundle was registered or already downloading (a reference
  // is counted), false otherwise, including a start that is refused at once.
  bool DownloadAssetBundle(const std::string& bundleName, bool manifest, bool immediatUnload);
  void Downloading();
  void IsDownLoadQue();
  void ClearDic();
  void ForceUnloadAssetBundle(const std::string& bundleName);
  void AddDownLoadingError(const std::string& bundleName, const std::string& error);
  engine::Routine LoadAssetBundleAsync(std::string bundleName, std::uint64_t openingId);
  void OnBundleOpened(const std::string& bundleName, std::uint64_t openingId,
                      std::shared_ptr<engine::AssetBundle> bundle);

  // A download that failed for good: on the not-found list (once), the error flag set.
  void AddNotFound(const std::string& bundleName);
  // Ends a download in flight that will not complete: request stopped, partial file deleted.
  static void Cancel(AssetBundleDownLoading& download);
  Download* FindDownload(std::string_view bundleName);
  double Now() const;

  Registry downloadedAssetBundleDic_;
  std::map<std::string, DownLoadingError, std::less<>> downloadingError_;
  std::deque<std::pair<std::string, bool>> queue_;  // name, unload-after-download flag
  std::set<std::string, std::less<>> queued_;
  std::vector<std::string> lstNotFoundFiles_;
  std::vector<Download> downloading_;  // in start order
  std::map<std::string, AssetBundleDownLoading, std::less<>> loading_;
  std::map<std::string, std::int32_t, std::less<>> openingsInFlight_;  // routines per name
  std::uint64_t nextOpeningId_ = 1;
  std::function<bool()> reachable_;
};

}  // namespace dobon::content
