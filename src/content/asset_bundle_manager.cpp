/*
 * Moves bundles from the content server to disk and from disk into a counted registry. A name goes
 * from the queue to a running download and, unless it is store-only, into the registry;
 * LoadAssetBundle takes the other way in, opening a file already on disk through a routine that
 * ends in OnBundleOpened. Both ways check the registry before adding, so a name has one entry at a
 * time. Update drives the downloads once a frame, and failures collect in the not-found list,
 * which DownLoadInit empties together with the rest.
 */
#include "content/asset_bundle_manager.h"

#include <algorithm>

#include "app/debug.h"
#include "app/utility.h"
#include "content/asset_bundle_hash_data.h"
#include "content/asset_bundle_utility.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace dobon::content {
namespace {

bool IsSoundBundle(std::string_view bundleName) {
  return bundleName.find("sound") != std::string_view::npos;
}

}  // namespace

void AssetBundleManager::Awake() {
  engine::DontDestroyOnLoad(&Owner());
  AssetBundleUtility::Init();
}

void AssetBundleManager::Update() {
  // Finished downloads go first, so a slot freed in this frame can be filled by the queue step in
  // the same frame.
  Downloading();
  IsDownLoadQue();
}

double AssetBundleManager::Now() const {
  // Unscaled: a paused or slowed game must not stretch a network time-out.
  return GetEngine().GetClock().UnscaledTime();
}

void AssetBundleManager::DownLoadInit() {
  isDownLoadError = false;
  ClearDic();
}

void AssetBundleManager::ClearDic() {
  AssetBundleUtility::ClearFileExists();
  queue_.clear();
  queued_.clear();
  lstNotFoundFiles_.clear();
  // Must come before the unloading below: GetDownloadedAssetBundle hides a name that has a record,
  // and ForceUnloadAssetBundle would then leave its bundle registered.
  downloadingError_.clear();
  std::vector<Download> downloads = std::move(downloading_);
  downloading_.clear();
  for (auto& [name, download] : downloads) Cancel(download);
  // An opening still under way registers its bundle when it completes, with one reference.
  loading_.clear();
  std::vector<std::string> names;
  for (const auto& [name, entry] : downloadedAssetBundleDic_) names.push_back(name);
  for (const std::string& name : names) ForceUnloadAssetBundle(name);
}

void AssetBundleManager::DownLoadAsync(const std::string& bundleName, bool immediatUnload) {
  if (queued_.contains(bundleName) || downloadedAssetBundleDic_.contains(bundleName) ||
      FindDownload(bundleName) != nullptr || loading_.contains(bundleName) ||
      AssetBundleUtility::IsFileExists(bundleName)) {
    return;
  }
  queue_.emplace_back(bundleName, immediatUnload);
  queued_.insert(bundleName);
}

bool AssetBundleManager::IsNotFoundFile(std::string_view bundleName) const {
  return std::find(lstNotFoundFiles_.begin(), lstNotFoundFiles_.end(), bundleName) !=
         lstNotFoundFiles_.end();
}

std::vector<std::string> AssetBundleManager::DownloadingNames() const {
  std::vector<std::string> names;
  for (const auto& [name, download] : downloading_) names.push_back(name);
  return names;
}

AssetBundleManager::Download* AssetBundleManager::FindDownload(std::string_view bundleName) {
  const auto found = std::find_if(downloading_.begin(), downloading_.end(),
                                  [&](const Download& d) { return d.first == bundleName; });
  return found != downloading_.end() ? &*found : nullptr;
}

void AssetBundleManager::AddNotFound(const std::string& bundleName) {
  isDownLoadError = true;
  if (!IsNotFoundFile(bundleName)) lstNotFoundFiles_.push_back(bundleName);
}

void AssetBundleManager::Cancel(AssetBundleDownLoading& download) {
  if (download.request) download.request->Abort();
  if (download.handler) download.handler->FailedFinish();
}

bool AssetBundleManager::DownloadAssetBundle(const std::string& bundleName, bool /*manifest*/,
                                             bool immediatUnload) {
  if (const auto entry = downloadedAssetBundleDic_.find(bundleName);
      entry != downloadedAssetBundleDic_.end()) {
    entry->second->AddReferencedCount();
    return true;
  }
  if (Download* running = FindDownload(bundleName)) {
    running->second.CountUpReferencedCount();
    return true;
  }
  // Only a plain name with a hash to check the bytes against is fetched, into the asset
  // folder; anything else could not be trusted once it arrived.
  const std::string hash = AssetBundleUtility::GetBundleNameToHash(bundleName);
  const std::string path = AssetBundleUtility::LocalStorageFilePath(hash);
  std::string url = AssetBundleUtility::DownLoadURL(bundleName);
  // A name missing from the version list comes back as its own hash and fails the hash test. An
  // empty path means that the file name was refused, an empty address that no download address
  // could be built.
  if (!AssetBundleUtility::IsSafeBundleName(bundleName) ||
      !AssetBundleUtility::IsContentHash(hash) || path.empty() || url.empty()) {
    app::Debug::LogWarning("DownloadAssetBundle refused : " + bundleName);
    AddNotFound(bundleName);
    return false;
  }
  app::Utility::UrlAddTimeStamp(url);
  auto handler = std::make_shared<FileDownloadHandler>(hash, path);
  auto request = engine::WebRequest::Get(std::move(url));
  // The callback shares ownership of the handler, so the handler lives as long as the request can
  // still deliver bytes.
  request->ReceiveChunks([handler](std::string_view chunk) { handler->ReceiveData(chunk); });
  request->Send();
  AssetBundleDownLoading download;
  download.request = std::move(request);
  // Time runs from the start of the attempt, so waiting in the queue uses up none of it.
  download.downLoadingTime = Now();
  download.immediatUnload = immediatUnload;
  download.handler = std::move(handler);
  downloading_.emplace_back(bundleName, std::move(download));
  return false;
}

void AssetBundleManager::IsDownLoadQue() {
  // With 15 running one more may start; with 16 the queue waits.
  if (downloading_.size() > static_cast<std::size_t>(maxDownLoadCount - 1) || queue_.empty()) {
    return;
  }
  auto [name, immediatUnload] = std::move(queue_.front());
  queue_.pop_front();
  queued_.erase(name);
  DownloadAssetBundle(name, false, immediatUnload);
}

void AssetBundleManager::AddDownLoadingError(const std::string& bundleName,
                                             const std::string& error) {
  // A later time-out finds the existing record, so the retry count carries over from attempt to
  // attempt and the first error text stays.
  auto [record, added] = downloadingError_.try_emplace(bundleName);
  if (added) record->second.error = error;
  app::Debug::Log("[AddDownLoadingError : " + bundleName + "] [error : " + record->second.error +
                  "] [count : " + std::to_string(record->second.retry) + "]");
}

void AssetBundleManager::Downloading() {
  // Asked on every update, so being offline sets the error flag even with nothing in flight.
  // Downloads lost this way end at once, without a retry.
  if (reachable_ && !reachable_()) {
    isDownLoadError = true;
    std::vector<Download> downloads = std::move(downloading_);
    downloading_.clear();
    for (auto& [name, download] : downloads) {
      AddNotFound(name);
      Cancel(download);
    }
    return;
  }

  // Works in two passes. The first judges the downloads and notes the names that are over; the
  // second removes them and starts retries. Removing or starting inside the first loop would
  // invalidate its references, since both change downloading_.
  std::vector<std::string> handled;
  for (auto& [name, download] : downloading_) {
    engine::WebRequest& request = *download.request;
    FileDownloadHandler& handler = *download.handler;
    // A handler failure counts at once, even while the request is still running; a request error
    // counts only when the request is done.
    bool failed =
        handler.HasFailed() || (request.isDone() && request.errorKind() != engine::WebError::kNone);
    if (!failed && !request.isDone()) {
      if (download.IsTimeOut(Now())) {
        AddDownLoadingError(name, "TimeOut");
        handled.push_back(name);
      }
      continue;
    }
    // The whole body has arrived by now, so the hash can be checked. A mismatch turns a finished
    // request into a failure.
    if (!failed) failed = !handler.CompleteContent();
    if (!failed && !download.immediatUnload && !downloadedAssetBundleDic_.contains(name)) {
      auto bundle = engine::AssetBundle::LoadFromFile(handler.path);
      if (bundle) {
        auto entry = std::make_shared<DownloadedAssetBundle>();
        entry->assetBundle = std::move(bundle);
        // Registered without a user; the manifest bundle alone keeps its reference.
        if (name != AssetBundleUtility::GetPlatformFolder()) entry->ReduceReferencedCount();
        downloadedAssetBundleDic_.emplace(name, std::move(entry));
      } else {
        // The bytes matched the hash but do not open, and the file already has its final name, so
        // it is deleted here.
        app::Utility::DeleteFile(handler.path);
        failed = true;
      }
    }
    if (failed) {
      // No time-out record is made for this, so an HTTP error, a hash mismatch or an unreadable
      // bundle gets no retry of its own. A record left by an earlier time-out still gives the
      // tries that remain, in the second pass.
      AddNotFound(name);
      Cancel(download);
      handled.push_back(name);
      break;  // one failure per frame
    }
    // The list of present files holds hashes, and the handler was created with the hash as its
    // name.
    AssetBundleUtility::AddFileExists(handler.name);
    downloadingError_.erase(name);
    handled.push_back(name);
  }

  for (const std::string& name : handled) {
    const auto found = std::find_if(downloading_.begin(), downloading_.end(),
                                    [&](const Download& d) { return d.first == name; });
    if (found == downloading_.end()) continue;
    if (!found->second.request->isDone()) Cancel(found->second);  // timed out
    // Must go before the retry: DownloadAssetBundle would otherwise find this entry and count a
    // reference on it instead of sending a new request.
    downloading_.erase(found);
    const auto record = downloadingError_.find(name);
    if (record == downloadingError_.end()) continue;
    if (record->second.IsRetry()) {
      record->second.CountUpRetry();
      // A retried bundle is opened afterwards, even one first queued as store-only.
      DownloadAssetBundle(name, false, false);
    } else {
      AddNotFound(name);
    }
  }
}

bool AssetBundleManager::LoadAssetBundle(const std::string& bundleName) {
  if (const auto entry = downloadedAssetBundleDic_.find(bundleName);
      entry != downloadedAssetBundleDic_.end()) {
    entry->second->AddReferencedCount();
    return true;
  }
  if (const auto pending = loading_.find(bundleName); pending != loading_.end()) {
    pending->second.CountUpReferencedCount();
    return true;
  }
  // The number tells this opening from an earlier one of the same name that a reset dropped but
  // whose routine still runs.
  const std::uint64_t openingId = nextOpeningId_++;
  AssetBundleDownLoading opening;
  opening.downLoadingTime = Now();
  opening.openingId = openingId;
  // Stored before the routine starts, since OnBundleOpened looks here for the references that
  // joined meanwhile.
  loading_.emplace(bundleName, std::move(opening));
  if (!StartCoroutine(LoadAssetBundleAsync(bundleName, openingId))) {
    // Not active, so no routine runs: open it now rather than leave the opening pending.
    OnBundleOpened(
        bundleName, openingId,
        engine::AssetBundle::LoadFromFile(AssetBundleUtility::BundleFilePath(bundleName)));
  }
  return false;
}

// Takes the name by value: the routine outlives the call that started it, and a reference could
// dangle after the first wait.
engine::Routine AssetBundleManager::LoadAssetBundleAsync(std::string bundleName,
                                                         std::uint64_t openingId) {
  auto request =
      engine::AssetBundle::LoadFromFileAsync(AssetBundleUtility::BundleFilePath(bundleName));
  // A count rather than a flag, because after a reset a second opening of the same name can
  // overlap the first.
  ++openingsInFlight_[bundleName];
  // A plain frame wait: GCC 12 mishandles a capturing lambda inside a co_await expression.
  while (!request->isDone()) co_await engine::NextFrame();
  if (const auto count = openingsInFlight_.find(bundleName);
      count != openingsInFlight_.end() && --count->second <= 0) {
    openingsInFlight_.erase(count);
  }
  OnBundleOpened(bundleName, openingId, request->assetBundle());
}

bool AssetBundleManager::IsOpening(std::string_view bundleName) const {
  return loading_.contains(bundleName) || openingsInFlight_.contains(bundleName);
}

void AssetBundleManager::DownloadManifest() {
  const std::string name = AssetBundleUtility::GetPlatformFolder();
  // DownLoadAsync ignores a name that is present, registered or being opened, so these cases go to
  // LoadAssetBundle, which takes the reference.
  if (AssetBundleUtility::IsFileExists(name) || downloadedAssetBundleDic_.contains(name) ||
      loading_.contains(name)) {
    LoadAssetBundle(name);
  } else {
    DownLoadAsync(name, false);
  }
}

void AssetBundleManager::OnBundleOpened(const std::string& bundleName, std::uint64_t openingId,
                                        std::shared_ptr<engine::AssetBundle> bundle) {
  // One reference for the call that began the opening, plus one for each that joined: two
  // LoadAssetBundle calls give 1 + 1 = 2.
  std::int32_t references = 1;
  bool current = false;
  // A stale opening must not consume a newer one. Say a reset drops opening 1 and opening 2
  // starts: if 1 finishes first, it registers the bundle with one reference and leaves 2 pending;
  // 2 then finds the bundle registered and adds its own references.
  if (const auto pending = loading_.find(bundleName);
      pending != loading_.end() && pending->second.openingId == openingId) {
    references += pending->second.referencedCount;
    loading_.erase(pending);
    current = true;
  }
  if (!bundle) {
    // A damaged or missing file ends like a bundle that was not found, so that every loader
    // waiting for it gets nothing; the file goes, so that the next update fetches it again.
    // Not when dropped by a reset, nor while a download of it is under way.
    if (!current || FindDownload(bundleName) != nullptr) return;
    const std::string hash = AssetBundleUtility::GetBundleNameToHash(bundleName);
    const std::string path = AssetBundleUtility::LocalStorageFilePath(hash);
    if (!path.empty()) app::Utility::DeleteFile(path);
    AssetBundleUtility::RemoveFileExists(hash);
    // Written to the list directly, so isDownLoadError stays as it was, unlike with AddNotFound.
    if (!IsNotFoundFile(bundleName)) lstNotFoundFiles_.push_back(bundleName);
    return;
  }
  if (const auto entry = downloadedAssetBundleDic_.find(bundleName);
      entry != downloadedAssetBundleDic_.end()) {
    // Registered meanwhile (a download finished): one copy is enough.
    entry->second->AddReferencedCount(references);
    bundle->Unload(false);
    return;
  }
  auto entry = std::make_shared<DownloadedAssetBundle>();
  entry->assetBundle = std::move(bundle);
  entry->referencedCount = references;
  downloadedAssetBundleDic_.emplace(bundleName, std::move(entry));
}

std::shared_ptr<DownloadedAssetBundle> AssetBundleManager::GetDownloadedAssetBundle(
    std::string_view bundleName, std::string& error) const {
  error.clear();
  if (downloadingError_.contains(bundleName)) return nullptr;
  const auto entry = downloadedAssetBundleDic_.find(bundleName);
  return entry != downloadedAssetBundleDic_.end() ? entry->second : nullptr;
}

void AssetBundleManager::UnloadAssetBundle(const std::string& bundleName, bool isForceUnload) {
  if (isForceUnload) {
    ForceUnloadAssetBundle(bundleName);
    return;
  }
  std::string error;
  const auto entry = GetDownloadedAssetBundle(bundleName, error);
  if (!entry) return;
  entry->ReduceReferencedCount();
  // An entry already at 0 stays at 0 when reduced, so releasing a bundle that nobody holds unloads
  // it as well.
  if (entry->referencedCount == 0 && !IsSoundBundle(bundleName)) {
    entry->assetBundle->Unload(false);
    downloadedAssetBundleDic_.erase(bundleName);
  }
}

void AssetBundleManager::ForceUnloadAssetBundle(const std::string& bundleName) {
  std::string error;
  const auto entry = GetDownloadedAssetBundle(bundleName, error);
  if (!entry) return;
  app::Debug::Log("ForceUnloadAssetBundle : " + bundleName);
  entry->assetBundle->Unload(true);
  downloadedAssetBundleDic_.erase(bundleName);
}

void AssetBundleManager::IsUnload() {
  // Collected first, because UnloadAssetBundle erases from the registry. Sound entries are
  // collected too but stay.
  std::vector<std::string> idle;
  for (const auto& [name, entry] : downloadedAssetBundleDic_) {
    if (entry->referencedCount <= 0) idle.push_back(name);
  }
  for (const std::string& name : idle) UnloadAssetBundle(name, false);
}

void AssetBundleManager::LoadOchimodoriLocalAssetVerssionLoad() {
  const std::string path = AssetBundleUtility::LocalStorageFilePath(assetVerssionFile);
  if (path.empty() || !app::Utility::ExistsFile(path)) return;
  const std::optional<std::string> text = app::Utility::LoadCFile(path, true);
  if (!text || text->empty()) return;
  AssetBundleHashDataList list;
  // A list that does not parse leaves the current name-to-hash map in place, while the files are
  // still listed below.
  if (list.Parse(*text)) AssetBundleUtility::SetBundlHashDictionary(list.HashDictionary());
  std::vector<std::string> names;
  if (const auto files = app::Utility::GetFiles(AssetBundleUtility::AssetFolderPath(), "*")) {
    for (const std::string& file : *files) names.push_back(app::Utility::GetFileName(file));
  }
  AssetBundleUtility::AddFileExists(names);
}

}  // namespace dobon::content
