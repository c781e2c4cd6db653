#include "content/down_load_bundle_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/user_data.h"
#include "app/utility.h"
#include "content/asset_bundle_manager.h"
#include "content/asset_bundle_utility.h"
#include "content/asset_update_presenter.h"
#include "content/image_loder.h"
#include "content/worker_thread_queue.h"
#include "engine/web_request.h"

namespace dobon::content {
namespace {

DownLoadBundleManager::MemberVoices& Voices() {
  static DownLoadBundleManager::MemberVoices voices;
  return voices;
}

// Only a web address with no spaces or control characters is fetched.
bool IsWebAddress(std::string_view url) {
  const auto startsWith = [url](std::string_view scheme) {
    return url.size() > scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
             return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
  };
  if (!startsWith("https://") && !startsWith("http://")) return false;
  return std::none_of(url.begin(), url.end(),
                      [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

}  // namespace

bool DownLoadBundleManager::HasMemberVoices() {
  return Voices().UnLoad && Voices().LoadMemberVoice;
}

void DownLoadBundleManager::SetMemberVoices(MemberVoices voices) {
  Voices() = std::move(voices);
}

void DownLoadBundleManager::Start() {
  if (engine::Image* gauge = guageDownloadProgress.Get()) gauge->SetFillAmount(0.0f);
}

bool DownLoadBundleManager::DownLoadAssetBundle(OnDownLoaded callback) {
  if (running_) return false;
  running_ = true;
  onDownLoaded = std::move(callback);
  InitDownLoad();
  return true;
}

void DownLoadBundleManager::InitDownLoad() {
  UpdateProgress(0.0f);
  AssetBundleManager* registry = AssetBundleManager::Instance();
  if (registry == nullptr) {
    HideIndicator();
    ShowFailure();
    return;
  }
  registry->DownLoadInit();
  downLoadCount = 0;
  hashDataList = {};
  lstDownLoadFiles.clear();
  if (ImageLoder* images = ImageLoder::Instance()) images->UnloadChache();
  if (Voices().UnLoad) Voices().UnLoad();
  const std::string folder = AssetBundleUtility::AssetFolderPath();
  if (!folder.empty()) app::Utility::ClrateDirectory(folder);
  if (!StartCoroutine(AssetVerssionDownLoad())) Finish(false);
}

engine::Routine DownLoadBundleManager::AssetVerssionDownLoad() {
  co_await engine::WaitWhile([] { return WorkerThreadQueue::Instance().ExistQueueEvent(); });
  std::string url = AssetBundleUtility::DownLoadURL(assetVerssionFile);
  if (!AssetBundleUtility::IsSafeFileName(assetVerssionFile) || !IsWebAddress(url)) {
    HideIndicator();
    ShowFailure();
    co_return;
  }
  app::Utility::UrlAddTimeStamp(url);
  request_ = engine::WebRequest::Get(std::move(url));
  request_->SetTimeout(kVersionListTimeoutSec);
  request_->ReceiveToMemory();
  request_->Send();
  co_await engine::WaitUntil([this] { return request_->isDone(); });
  HideIndicator();
  const std::shared_ptr<engine::WebRequest> request = std::move(request_);
  if (request->errorKind() != engine::WebError::kNone) {
    ShowFailure();
  } else {
    SetNewVerssionData(request->text());
  }
}

bool DownLoadBundleManager::IsUsable(const AssetBundleHashDataList& list) {
  return std::all_of(list.assetBundleHashDatas.begin(), list.assetBundleHashDatas.end(),
                     [](const AssetBundleHashData& entry) {
                       if (entry.assetBundleSize < 0) return false;
                       return !entry.download ||
                              (AssetBundleUtility::IsSafeBundleName(entry.assetBundleName) &&
                               AssetBundleUtility::IsContentHash(entry.assetBundleHash));
                     });
}

void DownLoadBundleManager::SetNewVerssionData(const std::string& text) {
  AssetBundleHashDataList list;
  if (text.empty() || !list.Parse(text) || !IsUsable(list)) {
    ShowFailure();
    return;
  }
  hashDataList = std::move(list);
  AssetBundleUtility::SetBundlHashDictionary(hashDataList.HashDictionary());
  DiffVerssionFiles();
}

void DownLoadBundleManager::DiffVerssionFiles() {
  const std::vector<std::string> files =
      app::Utility::GetFiles(AssetBundleUtility::AssetFolderPath(), "*")
          .value_or(std::vector<std::string>{});
  std::vector<AssetBundleHashData> missing = hashDataList.assetBundleHashDatas;
  std::vector<std::string> present;
  // Without the stored list the folder is unknown: nothing in it counts, nothing is deleted.
  if (AssetBundleUtility::IsExistsLocalVersionFile()) {
    for (const std::string& file : files) {
      const std::string name = app::Utility::GetFileName(file);
      const auto entry = std::find_if(missing.begin(), missing.end(),
                                      [&](const auto& e) { return e.assetBundleHash == name; });
      if (entry != missing.end()) {
        present.push_back(name);
        missing.erase(entry);
      } else if (name != assetVerssionFile) {
        app::Utility::DeleteFile(file);
      }
    }
  }
  if (!present.empty()) AssetBundleUtility::AddFileExists(present);

  lstDownLoadFiles.clear();
  std::int64_t size = 0;
  for (const AssetBundleHashData& entry : missing) {
    if (!entry.download) continue;
    lstDownLoadFiles.push_back(entry.assetBundleName);
    // Sizes are checked to be >= 0; a sum past the limit shows as the limit.
    size = entry.assetBundleSize > std::numeric_limits<std::int64_t>::max() - size
               ? std::numeric_limits<std::int64_t>::max()
               : size + entry.assetBundleSize;
  }
  DownLoadSelectAssetBundles(size);
}

void DownLoadBundleManager::DownLoadSelectAssetBundles(std::int64_t size) {
  if (lstDownLoadFiles.empty()) {
    app::GameData::Instance().enableDownloadBundle = true;
    if (!StartCoroutine(DownLoading())) Finish(false);
    return;
  }
  const std::shared_ptr<AssetUpdatePresenter> presenter = AssetUpdatePresenter::Current();
  const bool shown =
      presenter && presenter->ShowDownLoadComf(size, [self = engine::WeakRef(this)](bool accepted) {
        if (DownLoadBundleManager* manager = self.Get()) manager->OnDownLoadComf(accepted);
      });
  if (!shown) ShowFailure();
}

void DownLoadBundleManager::OnDownLoadComf(bool accepted) {
  if (!running_) return;
  app::GameData& gameData = app::GameData::Instance();
  gameData.enableDownloadBundle = accepted;
  gameData.Save();
  if (!accepted) {
    Finish(true);
    return;
  }
  AssetBundleManager* registry = AssetBundleManager::Instance();
  if (registry == nullptr) {
    ShowFailure();
    return;
  }
  for (const std::string& name : lstDownLoadFiles) {
    registry->DownLoadAsync(name, true);
    ++downLoadCount;
  }
  if (!StartCoroutine(DownLoading())) Finish(false);
}

engine::Routine DownLoadBundleManager::DownLoading() {
  if (const std::shared_ptr<app::userData>& user = app::GameData::Instance()._userData) {
    const std::int32_t member = user->oshiIdolCardHome && user->oshiIdolCardHome->memberId > 0
                                    ? user->oshiIdolCardHome->memberId
                                    : user->memberId;
    if (member > 0 && Voices().LoadMemberVoice) Voices().LoadMemberVoice(member);
  }
  while (IsDownLoading()) {
    const AssetBundleManager* registry = AssetBundleManager::Instance();
    // Names queued by a loader meanwhile could take the count below 0; none can take it up.
    const float progress =
        downLoadCount > 0 ? static_cast<float>(downLoadCount - registry->GetDownLoadQueCount()) /
                                static_cast<float>(downLoadCount) * 100.0f
                          : 0.0f;
    UpdateProgress(std::clamp(progress, 0.0f, 100.0f));
    co_await engine::NextFrame();
  }
  if (DownLoadError()) {
    ShowFailure();
    co_return;
  }
  const std::string path = AssetBundleUtility::LocalStorageFilePath(assetVerssionFile);
  if (!path.empty()) {
    app::Utility::DeleteFile(path);
    app::Utility::SaveCFile(path, hashDataList.ToJSONText(), true);
  }
  UpdateProgress(100.0f);
  co_await engine::WaitForSeconds(kSettleSec);

  if (engine::Text* text = textDownloadProgress.Get()) text->SetText(kUpdatingText);
  if (const std::shared_ptr<AssetUpdatePresenter> presenter = AssetUpdatePresenter::Current()) {
    presenter->ShowIndicator(0.0f);
  }
  // Files still in flight when the queue emptied come in later; one that can no longer come
  // (nothing queued or in flight) ends the wait as a failure instead of holding the title.
  co_await engine::WaitUntil(
      [this] { return CheckWriteFiles() || DownLoadError() || !DownloadsPending(); });
  HideIndicator();
  if (DownLoadError() || !lstDownLoadFiles.empty()) {
    ShowFailure();
  } else {
    Finish(true);
  }
}

bool DownLoadBundleManager::DownloadsPending() const {
  const AssetBundleManager* registry = AssetBundleManager::Instance();
  return registry != nullptr &&
         (registry->GetDownLoadQueCount() > 0 || !registry->DownloadingNames().empty());
}

bool DownLoadBundleManager::DownLoadError() const {
  const AssetBundleManager* registry = AssetBundleManager::Instance();
  return registry == nullptr || registry->isDownLoadError;
}

bool DownLoadBundleManager::IsDownLoading() const {
  const AssetBundleManager* registry = AssetBundleManager::Instance();
  return registry != nullptr && registry->GetDownLoadQueCount() > 0 && !registry->isDownLoadError;
}

bool DownLoadBundleManager::CheckWriteFiles() {
  const std::vector<std::string> expected = lstDownLoadFiles;
  for (const std::string& name : expected) {
    if (!AssetBundleUtility::IsFileExists(name)) return false;
    lstDownLoadFiles.erase(std::find(lstDownLoadFiles.begin(), lstDownLoadFiles.end(), name));
  }
  return true;
}

void DownLoadBundleManager::UpdateProgress(float progress) {
  if (!std::isfinite(progress)) progress = 0.0f;
  if (engine::Image* gauge = guageDownloadProgress.Get()) gauge->SetFillAmount(progress / 100.0f);
  if (engine::Text* text = textDownloadProgress.Get()) {
    std::string shown(app::ConstLanguage::downloadProgress);
    const std::string placeholder = "{0:D}";
    const auto at = shown.find(placeholder);
    if (at != std::string::npos) {
      shown.replace(at, placeholder.size(),
                    std::to_string(static_cast<long long>(std::ceil(progress))));
    }
    text->SetText(std::move(shown));
  }
}

void DownLoadBundleManager::ClearCache() {
  if (AssetBundleManager* registry = AssetBundleManager::Instance()) registry->DownLoadInit();
}

void DownLoadBundleManager::UnloadAllAssetBundle(bool isForceUnload) {
  AssetBundleManager* registry = AssetBundleManager::Instance();
  if (registry == nullptr) return;
  // Releasing can drop entries, so walk a copy of the names.
  std::vector<std::string> names;
  for (const auto& entry : registry->downloadedAssetBundleDic()) names.push_back(entry.first);
  for (const std::string& name : names) registry->UnloadAssetBundle(name, isForceUnload);
}

void DownLoadBundleManager::ShowFailure() {
  const std::shared_ptr<AssetUpdatePresenter> presenter = AssetUpdatePresenter::Current();
  const bool shown = presenter && presenter->ShowDialogOK(
                                      kFailureTitle, kFailureText, [self = engine::WeakRef(this)] {
                                        if (DownLoadBundleManager* m = self.Get()) {
                                          m->Finish(false);
                                        }
                                      });
  // Without a dialog to wait for, the title still hears of the failure.
  if (!shown) Finish(false);
}

void DownLoadBundleManager::Finish(bool result) {
  if (!running_) return;
  running_ = false;
  OnDownLoaded callback = std::move(onDownLoaded);
  onDownLoaded = nullptr;
  if (callback) callback(result);
}

void DownLoadBundleManager::HideIndicator() const {
  if (const std::shared_ptr<AssetUpdatePresenter> presenter = AssetUpdatePresenter::Current()) {
    presenter->HideIndicator();
  }
}

}  // namespace dobon::content
