#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/web_image.h"

struct zip;
typedef struct zip zip_t;

namespace dobon::engine {

// What an asset holds; the manifest names it for each asset.
enum class AssetType {
  kSprite,  // a PNG (or JPEG) picture, decoded when loaded
  kAudio,   // a sound file's bytes, turned into a clip by the audio layer
  kText,    // UTF-8 text
  kData,    // bytes of any kind
};

// "sprite", "audio", "text", "data".
std::string_view AssetTypeName(AssetType type);
std::optional<AssetType> AssetTypeFromName(std::string_view name);

// One loaded asset. It owns its bytes, so it stays valid after its bundle is unloaded; a bundle
// unloaded together with its objects marks what was loaded from it as unloaded.
class Asset {
 public:
  Asset(std::string name, AssetType type, std::string bytes, std::optional<WebImage> picture,
        std::shared_ptr<const bool> unloaded = nullptr, bool placeholder = false);

  const std::string& Name() const { return name_; }
  AssetType Type() const { return type_; }
  // The file's bytes as stored (a text asset's text).
  const std::string& Bytes() const { return bytes_; }
  // The decoded picture of a sprite; null for other kinds.
  const WebImage* Picture() const { return picture_ ? &*picture_ : nullptr; }
  // A stand-in made because nothing of that name is there (built-in resources).
  bool IsPlaceholder() const { return placeholder_; }
  // Its bundle was unloaded together with every object loaded from it.
  bool IsUnloaded() const { return unloaded_ && *unloaded_; }

 private:
  std::string name_;
  AssetType type_;
  std::string bytes_;
  std::optional<WebImage> picture_;
  std::shared_ptr<const bool> unloaded_;
  bool placeholder_;
};
using AssetPtr = std::shared_ptr<const Asset>;

// Asset names compare without regard to ASCII letter case.
std::string AssetKey(std::string_view name);
// An asset's name: printable text of at most AssetBundle::kMaxNameBytes, never a path.
bool IsSafeAssetName(std::string_view name);
// A relative path of such names joined by "/" that cannot climb out of where it starts.
bool IsSafeAssetPath(std::string_view path);

class AssetBundleCreateRequest;

// An asset bundle: our own container, a zip file holding the assets and a manifest
// "manifest.json" that lists them:
//   {"assets":[{"name":"icon_00010001","type":"sprite","file":"face/icon_00010001.png"}, ...]}
// Only what the manifest lists can be loaded, by its name. A bundle comes from the network,
// so nothing in it is trusted: the archive is checked for consistency, every name and file
// path is checked (no absolute path, no "..", no control characters, bounded length), names
// are unique, counts and sizes are capped before anything is allocated, and an entry is read
// only through libzip's own lookup of the listed path, never through an index from the file.
//
// Main thread only. Shared: holders keep the object; Unload closes the archive for everyone.
class AssetBundle {
 public:
  static constexpr const char* kManifestName = "manifest.json";
  static constexpr std::uint64_t kMaxBundleBytes = 512ull << 20;
  static constexpr std::uint64_t kMaxAssetBytes = 64ull << 20;
  static constexpr std::uint64_t kMaxManifestBytes = 1ull << 20;
  static constexpr std::size_t kMaxEntries = 20000;
  static constexpr std::size_t kMaxAssets = 10000;
  static constexpr std::size_t kMaxNameBytes = 200;

  // Opens a bundle file; null (with the reason in `error`) when it is missing, too large, not
  // a zip file or its manifest does not check. The file stays open until Unload.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path,
                                                   std::string* error = nullptr);
  // Opens a bundle held in memory; it keeps the bytes.
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes,
                                                     std::string* error = nullptr);
  // Opens the file in a later frame: at the start of the next frame with an engine running,
  // at once without one. Poll the request's isDone.
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::filesystem::path path);

  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  // The listed names, in manifest order; empty once unloaded.
  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(std::string_view name) const;
  // The asset of that name (of that type, when given); none when it is not listed, is of
  // another type, cannot be read or (a sprite) does not decode, or the bundle is unloaded.
  // Loading the same asset again gives the same object.
  AssetPtr LoadAsset(std::string_view name) const;
  AssetPtr LoadAsset(std::string_view name, AssetType type) const;

  // Closes the archive. With `unloadAllLoadedObjects` every asset loaded from it is marked
  // unloaded as well; without, what was loaded stays as it is.
  void Unload(bool unloadAllLoadedObjects);
  bool IsLoaded() const { return archive_ != nullptr; }

 private:
  struct Entry {
    std::string name;
    AssetType type;
    std::uint64_t index;  // libzip's index of the listed file
  };
  struct Key {
    explicit Key() = default;
  };

 public:
  AssetBundle(Key, zip_t* archive, std::string memory);

 private:
  bool ReadManifest(std::string* error);
  std::optional<std::string> ReadEntry(std::uint64_t index, std::uint64_t limit,
                                       std::string* error) const;

  zip_t* archive_ = nullptr;
  std::string memory_;  // the bytes of a bundle opened from memory; libzip reads them
  std::vector<Entry> entries_;
  std::map<std::string, std::size_t, std::less<>> byKey_;  // AssetKey -> entries_ index
  mutable std::map<std::size_t, AssetPtr> loaded_;
  std::shared_ptr<bool> unloaded_ = std::make_shared<bool>(false);
};

// The answer of LoadFromFileAsync.
class AssetBundleCreateRequest {
 public:
  bool isDone() const { return done_; }
  // The opened bundle; null until done and when the file could not be opened.
  const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }
  const std::string& error() const { return error_; }

 private:
  friend class AssetBundle;
  bool done_ = false;
  std::shared_ptr<AssetBundle> bundle_;
  std::string error_;
};

}  // namespace dobon::engine
