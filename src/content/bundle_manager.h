#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/bundle_records.h"
#include "engine/asset_bundle.h"
#include "engine/routine.h"
#include "engine/singleton.h"

namespace dobon::content {

// The front end through which screens get content out of asset bundles: one asset by bundle
// and asset name, or a whole bundle to take several assets from. A bundle that is not on the
// device is queued for download in the registry (AssetBundleManager) and the request goes on
// once the file is there.
//
// Every answer comes through the callback, as a rule in a later frame, but inside the call
// when the player declined the asset download (GameData::enableDownloadBundle false) and
// sometimes when the bundle is at hand, so callers take the answer at any time after the
// call. None is the only failure answer (declined, not found, a file that does not open, an
// asset that is missing or of another kind); callers fall back to a built-in placeholder or
// leave the content out. Each request is a routine of this object, which lives as long as the
// app, so an answer may come after the screen that asked is gone: its callback must check
// that its receiver still lives.
//
// A long-lived scene object: the first copy becomes Instance() when it wakes and is kept
// across scene loads; a later copy destroys itself. Main thread only.
class BundleManager : public engine::Singleton<BundleManager> {
 public:
  // An asset, or none.
  using OnAsset = std::function<void(engine::AssetPtr)>;
  // The registry entry of a whole bundle, or none. For an entry the callback answers whether
  // its receiver keeps the bundle: true, and the receiver holds one reference that it gives
  // back with UnloadAssetBundle; false (its receiver is gone), and the reference is given back
  // at once. The answer to none is not used.
  using OnDownloadedAssetBundle = std::function<bool(std::shared_ptr<DownloadedAssetBundle>)>;
  using OnAssetBundleManifest = std::function<void(bool)>;

  // The asset of the manifest bundle that holds the engine's bundle manifest.
  static constexpr const char* kManifestAssetName = "AssetBundleManifest";

  // Loads one asset of that kind from the bundle; the bundle reference taken for it is given
  // back after the callback has run. Assets stay valid after their bundle is unloaded.
  void LoadAsset(const std::string& bundleName, const std::string& assetName,
                 engine::AssetType assetType, OnAsset onAsset);
  // The same, typed: the asset is handed over only when it is of kind kType.
  template <engine::AssetType kType>
  void LoadAsset(const std::string& bundleName, const std::string& assetName, OnAsset onAsset) {
    if (!onAsset) return;
    LoadAsset(bundleName, assetName, kType, [onAsset](engine::AssetPtr asset) {
      onAsset(asset && asset->Type() == kType ? std::move(asset) : nullptr);
    });
  }
  // Hands the bundle's registry entry to the callback (see OnDownloadedAssetBundle).
  void LoadAssetBundle(const std::string& bundleName, OnDownloadedAssetBundle onLoaded);
  // Gives back one reference taken by LoadAssetBundle, also once the loader is gone (the
  // registry holds the count).
  static void UnloadAssetBundle(const std::string& bundleName);
  // Opens (or downloads) the manifest bundle, keeps its manifest as the registry's
  // assetBundleManifest and answers whether there was one; the bundle is given back after.
  void LoadAssetBundleManifest(OnAssetBundleManifest onLoaded);

 protected:
  void Awake() override;

 private:
  struct AssetRequest {
    std::string bundleName;
    std::string assetName;
    engine::AssetType assetType = engine::AssetType::kData;
    OnAsset onAsset;
  };

  // Runs the routine on this object; when it cannot run, the request is answered with none.
  void Run(engine::Routine routine, const std::function<void()>& answerNone);
  // The player accepted the asset download (GameData::enableDownloadBundle).
  static bool DownloadsAccepted();

  static engine::Routine AssetDownLoadToLoad(AssetRequest request);
  static engine::Routine AssetBundleDownLoadToLoad(std::string bundleName,
                                                   OnDownloadedAssetBundle onLoaded);
  static engine::Routine AssetLoad(AssetRequest request);
  static engine::Routine AssetBundleLoad(std::string bundleName, OnDownloadedAssetBundle onLoaded);
  static engine::Routine AsyncAssetBundleManifest(OnAssetBundleManifest onLoaded);

  // Waits, testing once per frame, until the bundle can be opened (its file present, or it is
  // registered or being opened) or it is on the not-found list; `present` tells which.
  static engine::Routine WaitForFile(std::string bundleName, bool& present);
  // Waits, testing once per frame, until the bundle is registered (`entry` set) or no opening
  // of it is under way any more (the file did not open; `entry` stays none).
  static engine::Routine WaitForRegistry(std::string bundleName,
                                         std::shared_ptr<DownloadedAssetBundle>& entry);
};

}  // namespace dobon::content
