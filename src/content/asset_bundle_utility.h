#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dobon::content {

// The platforms the content server keeps bundles for, and the one this build is.
enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

// Where bundles live and what is known about them: the asset folder below the persistent data
// folder, the list of bundle files known to be complete on the device, the map from bundle name
// to content hash, and the download address rules. Static state; main thread only.
//
// A bundle's file in the asset folder is named by its content hash from the version list: the
// lower-case hex SHA-256 of the file, which a download must match before the file is used. A
// name that the map does not know stands for itself. Names from outside never become paths
// unchecked: LocalStorageFilePath answers only for plain file names.
class AssetBundleUtility {
 public:
  static constexpr const char* assetVerssionFile = "AssetVersion.json";
  static constexpr const char* kAssetFolder = "AssetBundle";
  // This build fetches the Android content, as it reports itself an Android client to the
  // game server.
  static constexpr RuntimePlatform kRunningPlatform = RuntimePlatform::Android;
  static constexpr std::size_t kMaxFileNameBytes = 128;

  // localStoragePath = the persistent data folder; the present-file list emptied.
  static void Init();
  static const std::string& localStoragePath();
  static const std::vector<std::string>& fileExists();
  // None until the first version list is installed.
  static const std::optional<std::map<std::string, std::string>>& dicBundlHash();

  // <localStoragePath>/"AssetBundle"/<file name>; empty when there is no data folder or the
  // name is not a plain file name (IsSafeFileName), so no name can reach outside the folder.
  static std::string LocalStorageFilePath(std::string_view fileName);
  // The path of the bundle's file: LocalStorageFilePath of GetBundleNameToHash.
  static std::string BundleFilePath(std::string_view bundleName) {
    return LocalStorageFilePath(GetBundleNameToHash(bundleName));
  }
  // "file://" and that path (empty when the path is).
  static std::string LocalStorageUrl(std::string_view fileName);
  // <localStoragePath>/"AssetBundle".
  static std::string AssetFolderPath();

  // The master data's asset address (a "/" added when it lacks one), the platform folder, "/"
  // and the name; without the time-stamp query, which each request adds. Empty when the master
  // data holds no asset address.
  static std::string DownLoadURL(std::string_view bundleName);
  // "android", "ios", or empty (with a warning to the log facade) for any other platform.
  static std::string PlatformFolder(RuntimePlatform platform);
  static std::string GetPlatformFolder() { return PlatformFolder(kRunningPlatform); }

  // The map's hash of the name, or the name itself without a map or an entry.
  static std::string GetBundleNameToHash(std::string_view bundleName);
  // The name of the first entry (in name order) with that hash, or the hash itself.
  static std::string GetHashToBundleName(std::string_view hash);

  // The present-file list is not empty and holds the name's hash.
  static bool IsFileExists(std::string_view bundleName);
  static void AddFileExists(const std::vector<std::string>& fileNames);
  static void AddFileExists(std::string fileName);
  static void ClearFileExists();
  // Drops one file name from the present-file list (a file found damaged).
  static void RemoveFileExists(std::string_view fileName);

  static void SetBundlHashDictionary(const std::map<std::string, std::string>& dic);
  // The local copy <asset folder>/"AssetVersion.json" exists.
  static bool IsExistsLocalVersionFile();

  // A plain file name: 1 to kMaxFileNameBytes of letters, digits, "_", "-" and ".", not
  // starting with ".".
  static bool IsSafeFileName(std::string_view name);
  // A bundle name that may go into a download address: plain file names joined by "/".
  static bool IsSafeBundleName(std::string_view name);
  // 64 hex digits: a hash a download can be checked against.
  static bool IsContentHash(std::string_view hash);
  // The lower-case hex SHA-256 of the bytes.
  static std::string ContentHash(std::string_view bytes);
};

}  // namespace dobon::content
