#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/asset_bundle_hash_data.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/routine.h"
#include "engine/text.h"
#include "engine/weak_ref.h"

namespace dobon::engine {
class WebRequest;
}

namespace dobon::content {

// The asset update of the title page, once per login after the master data: fetches the
// version list "AssetVersion.json" from the content server, compares it with the bundle files
// in the asset folder (deleting files no entry names), asks the player to confirm the size of
// what is missing, lets the bundle registry download it while the progress text and gauge
// move, stores the version list on the device and reports one result. A player who declines
// is remembered in the preferences; every bundle request then answers nothing.
//
// The dialogs and the busy indicator go through the installed AssetUpdatePresenter; the
// member's out-game voices through the hooks of SetMemberVoices. Main thread only.
class DownLoadBundleManager : public engine::Component {
 public:
  // True: go on (every bundle the update fetches is on the device, or the player declined);
  // false: a failure was shown and its OK tapped.
  using OnDownLoaded = std::function<void(bool)>;

  // The member voices of the audio manager: unloading the current set, and loading a
  // member's out-game voices. Either may be empty.
  struct MemberVoices {
    std::function<void()> UnLoad;
    std::function<void(std::int32_t memberId)> LoadMemberVoice;
  };
  static void SetMemberVoices(MemberVoices voices);
  // Both hooks are set.
  static bool HasMemberVoices();

  static constexpr const char* kFailureTitle = "ダウンロード";
  static constexpr const char* kFailureText =
      "ダウンロードに失敗しました。\n通信が安定している場所で\n再度試してください。";
  static constexpr const char* kUpdatingText = "データを更新しています。";
  // The version list request gives up after this long rather than keep the title blocked.
  static constexpr double kVersionListTimeoutSec = 60.0;
  static constexpr double kSettleSec = 0.5;

  // Scene data.
  std::string assetVerssionFile = "AssetVersion.json";
  engine::WeakRef<engine::Text> textDownloadProgress;
  engine::WeakRef<engine::Image> guageDownloadProgress;

  // State of the running update.
  std::int32_t downLoadCount = 0;
  AssetBundleHashDataList hashDataList;
  std::vector<std::string> lstDownLoadFiles;
  OnDownLoaded onDownLoaded;

  // Starts the update; the callback runs exactly once. False (and the callback is dropped)
  // while an update runs.
  bool DownLoadAssetBundle(OnDownLoaded callback);
  // Resets the bundle registry, before the title deletes the asset folder.
  void ClearCache();
  // Releases one reference of every loaded bundle.
  void UnloadAllAssetBundle(bool isForceUnload);
  // The registry has queued downloads and no error.
  bool IsDownLoading() const;
  // Drops the names whose files are present from lstDownLoadFiles, in order, up to the first
  // missing one: true when none is missing.
  bool CheckWriteFiles();
  // The gauge to progress / 100, the text to "ダウンロード中... N%" (rounded up).
  void UpdateProgress(float progress);

  bool isRunning() const { return running_; }

 protected:
  void Start() override;

 private:
  void InitDownLoad();
  engine::Routine AssetVerssionDownLoad();
  void SetNewVerssionData(const std::string& text);
  void DiffVerssionFiles();
  void DownLoadSelectAssetBundles(std::int64_t size);
  void OnDownLoadComf(bool accepted);
  engine::Routine DownLoading();
  // Every bundle the update still expects is either on the device or on its way.
  bool DownloadsPending() const;
  bool DownLoadError() const;
  void ShowFailure();
  void Finish(bool result);
  void HideIndicator() const;

  // Entries the update may fetch must have a plain name, a content hash and a size >= 0.
  static bool IsUsable(const AssetBundleHashDataList& list);

  bool running_ = false;
  std::shared_ptr<engine::WebRequest> request_;
};

}  // namespace dobon::content
