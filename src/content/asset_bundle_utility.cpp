#include "content/asset_bundle_utility.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "app/debug.h"
#include "app/master_data.h"
#include "app/utility.h"
#include "engine/data_folder.h"

namespace dobon::content {
namespace {

struct State {
  std::string localStoragePath;
  std::vector<std::string> fileExists;
  std::optional<std::map<std::string, std::string>> dicBundlHash;
};

State& Get() {
  static State state;
  return state;
}

bool IsFileNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

void AssetBundleUtility::Init() {
  Get().localStoragePath = engine::DataFolder::Path();
  Get().fileExists.clear();
}

const std::string& AssetBundleUtility::localStoragePath() {
  return Get().localStoragePath;
}

const std::vector<std::string>& AssetBundleUtility::fileExists() {
  return Get().fileExists;
}

const std::optional<std::map<std::string, std::string>>& AssetBundleUtility::dicBundlHash() {
  return Get().dicBundlHash;
}

std::string AssetBundleUtility::AssetFolderPath() {
  if (Get().localStoragePath.empty()) return {};
  return Get().localStoragePath + "/" + kAssetFolder;
}

std::string AssetBundleUtility::LocalStorageFilePath(std::string_view fileName) {
  const std::string folder = AssetFolderPath();
  if (folder.empty() || !IsSafeFileName(fileName)) return {};
  return folder + "/" + std::string(fileName);
}

std::string AssetBundleUtility::LocalStorageUrl(std::string_view fileName) {
  const std::string path = LocalStorageFilePath(fileName);
  return path.empty() ? path : "file://" + path;
}

std::string AssetBundleUtility::DownLoadURL(std::string_view bundleName) {
  std::string url = app::MasterData::Instance().mstUrlList->GetAssetBundleUrl();
  if (url.empty()) return url;
  // The address is meant to end with "/"; one that does not must not run into the folder.
  if (url.back() != '/') url.push_back('/');
  return url + GetPlatformFolder() + "/" + std::string(bundleName);
}

std::string AssetBundleUtility::PlatformFolder(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android:
      return "android";
    case RuntimePlatform::IPhonePlayer:
      return "ios";
    case RuntimePlatform::LinuxPlayer:
      app::Debug::LogWarning("GetPlatformFolder LinuxPlayer");
      return {};
  }
  return {};
}

std::string AssetBundleUtility::GetBundleNameToHash(std::string_view bundleName) {
  const auto& dic = Get().dicBundlHash;
  if (!dic) return std::string(bundleName);
  const auto found = dic->find(std::string(bundleName));
  return found != dic->end() ? found->second : std::string(bundleName);
}

std::string AssetBundleUtility::GetHashToBundleName(std::string_view hash) {
  if (const auto& dic = Get().dicBundlHash) {
    for (const auto& [name, value] : *dic) {
      if (value == hash) return name;
    }
  }
  return std::string(hash);
}

bool AssetBundleUtility::IsFileExists(std::string_view bundleName) {
  const auto& files = Get().fileExists;
  if (files.empty()) return false;
  return std::find(files.begin(), files.end(), GetBundleNameToHash(bundleName)) != files.end();
}

void AssetBundleUtility::AddFileExists(const std::vector<std::string>& fileNames) {
  Get().fileExists = fileNames;
}

void AssetBundleUtility::AddFileExists(std::string fileName) {
  Get().fileExists.push_back(std::move(fileName));
}

void AssetBundleUtility::ClearFileExists() {
  Get().fileExists.clear();
}

void AssetBundleUtility::RemoveFileExists(std::string_view fileName) {
  std::erase(Get().fileExists, fileName);
}

void AssetBundleUtility::SetBundlHashDictionary(const std::map<std::string, std::string>& dic) {
  Get().dicBundlHash = dic;
}

bool AssetBundleUtility::IsExistsLocalVersionFile() {
  const std::string path = LocalStorageFilePath(assetVerssionFile);
  return !path.empty() && app::Utility::ExistsFile(path);
}

bool AssetBundleUtility::IsSafeFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxFileNameBytes || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), IsFileNameByte);
}

bool AssetBundleUtility::IsSafeBundleName(std::string_view name) {
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = name.find('/', start);
    if (!IsSafeFileName(name.substr(start, slash - start))) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

bool AssetBundleUtility::IsContentHash(std::string_view hash) {
  return hash.size() == 64 && std::all_of(hash.begin(), hash.end(), IsHexDigit);
}

std::string AssetBundleUtility::ContentHash(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
    return {};
  }
  return app::Utility::ToHex(std::span(digest.data(), size));
}

}  // namespace dobon::content
