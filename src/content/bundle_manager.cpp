#include "content/bundle_manager.h"

#include <utility>

#include "app/game_data.h"
#include "content/asset_bundle_manager.h"
#include "content/asset_bundle_utility.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace dobon::content {
namespace {

// One reference to a bundle in the registry, given back when its holder is done, also when
// the routine holding it ends early (a callback that throws, the loader destroyed).
class BundleReference {
 public:
  explicit BundleReference(std::string bundleName) : bundleName_(std::move(bundleName)) {}
  ~BundleReference() { Release(); }
  BundleReference(const BundleReference&) = delete;
  BundleReference& operator=(const BundleReference&) = delete;

  void Release() {
    if (!held_) return;
    held_ = false;
    if (AssetBundleManager* registry = AssetBundleManager::Instance()) {
      registry->UnloadAssetBundle(bundleName_, false);
    }
  }
  // The reference is someone else's now, or was never counted.
  void Dismiss() { held_ = false; }

 private:
  std::string bundleName_;
  bool held_ = true;
};

}  // namespace

void BundleManager::Awake() {
  engine::DontDestroyOnLoad(&Owner());
}

bool BundleManager::DownloadsAccepted() {
  return app::GameData::Instance().enableDownloadBundle;
}

void BundleManager::Run(engine::Routine routine, const std::function<void()>& answerNone) {
  if (!StartCoroutine(std::move(routine))) answerNone();
}

void BundleManager::LoadAsset(const std::string& bundleName, const std::string& assetName,
                              engine::AssetType assetType, OnAsset onAsset) {
  if (!onAsset) return;
  if (!DownloadsAccepted()) {
    onAsset(nullptr);
    return;
  }
  AssetRequest request{bundleName, assetName, assetType, onAsset};
  Run(AssetBundleUtility::IsFileExists(bundleName) ? AssetLoad(std::move(request))
                                                   : AssetDownLoadToLoad(std::move(request)),
      [&onAsset] { onAsset(nullptr); });
}

void BundleManager::LoadAssetBundle(const std::string& bundleName,
                                    OnDownloadedAssetBundle onLoaded) {
  if (!onLoaded) return;
  if (!DownloadsAccepted()) {
    onLoaded(nullptr);
    return;
  }
  Run(AssetBundleUtility::IsFileExists(bundleName)
          ? AssetBundleLoad(bundleName, onLoaded)
          : AssetBundleDownLoadToLoad(bundleName, onLoaded),
      [&onLoaded] { onLoaded(nullptr); });
}

void BundleManager::UnloadAssetBundle(const std::string& bundleName) {
  if (AssetBundleManager* registry = AssetBundleManager::Instance()) {
    registry->UnloadAssetBundle(bundleName, false);
  }
}

void BundleManager::LoadAssetBundleManifest(OnAssetBundleManifest onLoaded) {
  if (!onLoaded) return;
  if (!DownloadsAccepted()) {
    onLoaded(false);
    return;
  }
  Run(AsyncAssetBundleManifest(onLoaded), [&onLoaded] { onLoaded(false); });
}

engine::Routine BundleManager::WaitForFile(std::string bundleName, bool& present) {
  present = false;
  for (;;) {
    const AssetBundleManager* registry = AssetBundleManager::Instance();
    if (!registry || registry->IsNotFoundFile(bundleName)) co_return;
    if (AssetBundleUtility::IsFileExists(bundleName) ||
        registry->downloadedAssetBundleDic().contains(bundleName) ||
        registry->IsOpening(bundleName)) {
      present = true;
      co_return;
    }
    co_await engine::NextFrame();
  }
}

engine::Routine BundleManager::WaitForRegistry(std::string bundleName,
                                               std::shared_ptr<DownloadedAssetBundle>& entry) {
  entry = nullptr;
  for (;;) {
    const AssetBundleManager* registry = AssetBundleManager::Instance();
    if (!registry) co_return;
    const auto& registered = registry->downloadedAssetBundleDic();
    if (const auto found = registered.find(bundleName); found != registered.end()) {
      entry = found->second;
      co_return;
    }
    // The opening ended without a bundle: the registry lists it as not found.
    if (!registry->IsOpening(bundleName)) co_return;
    co_await engine::NextFrame();
  }
}

engine::Routine BundleManager::AssetDownLoadToLoad(AssetRequest request) {
  if (AssetBundleManager* registry = AssetBundleManager::Instance()) {
    registry->DownLoadAsync(request.bundleName, false);
  }
  bool present = false;
  co_await WaitForFile(request.bundleName, present);
  if (!present) {
    request.onAsset(nullptr);
    co_return;
  }
  co_await AssetLoad(std::move(request));
}

engine::Routine BundleManager::AssetBundleDownLoadToLoad(std::string bundleName,
                                                         OnDownloadedAssetBundle onLoaded) {
  if (AssetBundleManager* registry = AssetBundleManager::Instance()) {
    registry->DownLoadAsync(bundleName, false);
  }
  bool present = false;
  co_await WaitForFile(bundleName, present);
  if (!present) {
    onLoaded(nullptr);
    co_return;
  }
  co_await AssetBundleLoad(std::move(bundleName), std::move(onLoaded));
}

engine::Routine BundleManager::AssetLoad(AssetRequest request) {
  AssetBundleManager* registry = AssetBundleManager::Instance();
  if (!registry) {
    request.onAsset(nullptr);
    co_return;
  }
  registry->LoadAssetBundle(request.bundleName);
  BundleReference reference(request.bundleName);
  std::shared_ptr<DownloadedAssetBundle> entry;
  co_await WaitForRegistry(request.bundleName, entry);
  if (!entry || !entry->assetBundle) {
    reference.Dismiss();  // it went with the opening that failed
    request.onAsset(nullptr);
    co_return;
  }
  // An asset load finishes in a later frame; meanwhile the bundle stays counted, so requests
  // that overlap share one opening.
  co_await engine::NextFrame();
  request.onAsset(entry->assetBundle->LoadAsset(request.assetName, request.assetType));
  reference.Release();
}

engine::Routine BundleManager::AssetBundleLoad(std::string bundleName,
                                               OnDownloadedAssetBundle onLoaded) {
  AssetBundleManager* registry = AssetBundleManager::Instance();
  if (!registry) {
    onLoaded(nullptr);
    co_return;
  }
  registry->LoadAssetBundle(bundleName);
  BundleReference reference(bundleName);
  std::shared_ptr<DownloadedAssetBundle> entry;
  co_await WaitForRegistry(bundleName, entry);
  if (!entry) {
    reference.Dismiss();
    onLoaded(nullptr);
    co_return;
  }
  if (onLoaded(entry)) {
    reference.Dismiss();  // the receiver's now
  } else {
    reference.Release();
  }
}

engine::Routine BundleManager::AsyncAssetBundleManifest(OnAssetBundleManifest onLoaded) {
  const std::string name = AssetBundleUtility::GetPlatformFolder();
  AssetBundleManager* registry = AssetBundleManager::Instance();
  if (!registry) {
    onLoaded(false);
    co_return;
  }
  // Opened with one reference, or downloaded and registered with one.
  registry->DownloadManifest();
  BundleReference reference(name);
  bool present = false;
  co_await WaitForFile(name, present);
  std::shared_ptr<DownloadedAssetBundle> entry;
  if (present) co_await WaitForRegistry(name, entry);
  if (!entry || !entry->assetBundle) {
    reference.Dismiss();
    onLoaded(false);
    co_return;
  }
  co_await engine::NextFrame();
  engine::AssetPtr manifest = entry->assetBundle->LoadAsset(kManifestAssetName);
  registry = AssetBundleManager::Instance();
  if (manifest && registry) registry->assetBundleManifest = manifest;
  // A bundle without a manifest is no success.
  onLoaded(manifest != nullptr);
  reference.Release();
}

}  // namespace dobon::content
