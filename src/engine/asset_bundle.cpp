#include "engine/asset_bundle.h"

#include <zip.h>

#include <boost/json.hpp>
#include <system_error>
#include <utility>

#include "engine/engine.h"
#include "engine/loaded_sprites.h"

namespace dobon::engine {
namespace {

namespace json = boost::json;

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

bool HasControlBytes(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return true;
  }
  return false;
}

const json::string* StringMember(const json::object& object, std::string_view key) {
  const json::value* value = object.if_contains(key);
  return value != nullptr ? value->if_string() : nullptr;
}

std::string ZipErrorText(zip_error_t* error) {
  return zip_error_strerror(error);
}

}  // namespace

std::string_view AssetTypeName(AssetType type) {
  switch (type) {
    case AssetType::kSprite:
      return "sprite";
    case AssetType::kAudio:
      return "audio";
    case AssetType::kText:
      return "text";
    case AssetType::kData:
      return "data";
  }
  return "data";
}

std::optional<AssetType> AssetTypeFromName(std::string_view name) {
  for (const AssetType type :
       {AssetType::kSprite, AssetType::kAudio, AssetType::kText, AssetType::kData}) {
    if (AssetTypeName(type) == name) return type;
  }
  return std::nullopt;
}

std::string AssetKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

bool IsSafeAssetName(std::string_view name) {
  if (name.empty() || name.size() > AssetBundle::kMaxNameBytes) return false;
  if (name == "." || name == ".." || HasControlBytes(name)) return false;
  return name.find_first_of("/\\") == std::string_view::npos;
}

bool IsSafeAssetPath(std::string_view path) {
  if (path.empty() || path.size() > AssetBundle::kMaxNameBytes) return false;
  if (HasControlBytes(path) || path.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

Asset::Asset(std::string name, AssetType type, std::string bytes, std::optional<WebImage> picture,
             std::shared_ptr<const bool> unloaded, bool placeholder)
    : name_(std::move(name)),
      type_(type),
      bytes_(std::move(bytes)),
      picture_(std::move(picture)),
      unloaded_(std::move(unloaded)),
      placeholder_(placeholder) {}

AssetBundle::AssetBundle(Key, zip_t* archive, std::string memory)
    : archive_(archive), memory_(std::move(memory)) {}

AssetBundle::~AssetBundle() {
  if (archive_ != nullptr) zip_discard(archive_);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path,
                                                       std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    SetError(error, "no such bundle file");
    return nullptr;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxBundleBytes) {
    SetError(error, "the bundle file is too large");
    return nullptr;
  }
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive == nullptr) {
    zip_error_t zipError;
    zip_error_init_with_code(&zipError, code);
    SetError(error, "not a bundle: " + ZipErrorText(&zipError));
    zip_error_fini(&zipError);
    return nullptr;
  }
  auto bundle = std::make_shared<AssetBundle>(Key{}, archive, std::string());
  if (!bundle->ReadManifest(error)) return nullptr;
  return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string* error) {
  if (bytes.empty() || bytes.size() > kMaxBundleBytes) {
    SetError(error, bytes.empty() ? "the bundle is empty" : "the bundle is too large");
    return nullptr;
  }
  zip_error_t zipError;
  zip_error_init(&zipError);
  // libzip reads the bundle's own copy of the bytes, which lives as long as the archive.
  auto bundle = std::make_shared<AssetBundle>(Key{}, nullptr, std::move(bytes));
  zip_source_t* source =
      zip_source_buffer_create(bundle->memory_.data(), bundle->memory_.size(), 0, &zipError);
  zip_t* archive = source != nullptr
                       ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError)
                       : nullptr;
  if (archive == nullptr) {
    if (source != nullptr) zip_source_free(source);
    SetError(error, "not a bundle: " + ZipErrorText(&zipError));
    zip_error_fini(&zipError);
    return nullptr;
  }
  zip_error_fini(&zipError);
  bundle->archive_ = archive;
  if (!bundle->ReadManifest(error)) return nullptr;
  return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(
    std::filesystem::path path) {
  auto request = std::make_shared<AssetBundleCreateRequest>();
  auto open = [weak = std::weak_ptr(request), path = std::move(path)] {
    auto target = weak.lock();
    if (!target) return;  // nobody waits for it any more
    target->bundle_ = LoadFromFile(path, &target->error_);
    target->done_ = true;
  };
  if (Engine::Current() == nullptr || !PostToMainThread(open)) open();
  return request;
}

bool AssetBundle::ReadManifest(std::string* error) {
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > kMaxEntries) {
    SetError(error, "the bundle holds too many files");
    return false;
  }
  const zip_int64_t manifestIndex = zip_name_locate(archive_, kManifestName, 0);
  if (manifestIndex < 0) {
    SetError(error, "the bundle has no manifest");
    return false;
  }
  std::optional<std::string> text =
      ReadEntry(static_cast<std::uint64_t>(manifestIndex), kMaxManifestBytes, error);
  if (!text) return false;

  std::error_code ec;
  const json::value manifest = json::parse(*text, ec);
  const json::object* root = ec ? nullptr : manifest.if_object();
  const json::value* assets = root != nullptr ? root->if_contains("assets") : nullptr;
  const json::array* list = assets != nullptr ? assets->if_array() : nullptr;
  if (list == nullptr) {
    SetError(error, "the manifest is not a list of assets");
    return false;
  }
  if (list->size() > kMaxAssets) {
    SetError(error, "the manifest lists too many assets");
    return false;
  }
  entries_.reserve(list->size());
  for (const json::value& item : *list) {
    const json::object* asset = item.if_object();
    const json::string* name = asset != nullptr ? StringMember(*asset, "name") : nullptr;
    const json::string* type = asset != nullptr ? StringMember(*asset, "type") : nullptr;
    const json::string* file = asset != nullptr ? StringMember(*asset, "file") : nullptr;
    if (name == nullptr || type == nullptr || file == nullptr) {
      SetError(error, "a manifest entry lacks its name, type or file");
      return false;
    }
    const std::optional<AssetType> kind = AssetTypeFromName(*type);
    if (!IsSafeAssetName(*name) || !kind || !IsSafeAssetPath(*file)) {
      SetError(error, "a manifest entry has a bad name, type or file");
      return false;
    }
    const std::string path(*file);
    const zip_int64_t index = zip_name_locate(archive_, path.c_str(), 0);
    if (index < 0) {
      SetError(error, "a listed file is missing from the bundle");
      return false;
    }
    if (!byKey_.emplace(AssetKey(*name), entries_.size()).second) {
      SetError(error, "the manifest lists a name twice");
      return false;
    }
    entries_.push_back(Entry{std::string(*name), *kind, static_cast<std::uint64_t>(index)});
  }
  return true;
}

std::optional<std::string> AssetBundle::ReadEntry(std::uint64_t index, std::uint64_t limit,
                                                  std::string* error) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
    SetError(error, "a file of the bundle cannot be read");
    return std::nullopt;
  }
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
    SetError(error, "a file of the bundle is encrypted");
    return std::nullopt;
  }
  if (stat.size > limit) {
    SetError(error, "a file of the bundle is too large");
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(archive_, index, 0);
  if (file == nullptr) {
    SetError(error, "a file of the bundle cannot be opened");
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(stat.size), '\0');
  std::size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const zip_int64_t got = zip_fread(file, bytes.data() + done, bytes.size() - done);
    if (got <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  // The stored size must be the whole of it, and the checksum (tested at the end) must hold.
  char extra = 0;
  if (ok && zip_fread(file, &extra, 1) != 0) ok = false;
  zip_fclose(file);
  if (!ok) {
    SetError(error, "a file of the bundle is damaged");
    return std::nullopt;
  }
  return bytes;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  if (!IsLoaded()) return names;
  names.reserve(entries_.size());
  for (const Entry& entry : entries_) names.push_back(entry.name);
  return names;
}

bool AssetBundle::Contains(std::string_view name) const {
  return IsLoaded() && byKey_.find(AssetKey(name)) != byKey_.end();
}

AssetPtr AssetBundle::LoadAsset(std::string_view name) const {
  if (!IsLoaded()) return nullptr;
  const auto found = byKey_.find(AssetKey(name));
  if (found == byKey_.end()) return nullptr;
  return LoadAsset(name, entries_[found->second].type);
}

AssetPtr AssetBundle::LoadAsset(std::string_view name, AssetType type) const {
  if (!IsLoaded()) return nullptr;
  const auto found = byKey_.find(AssetKey(name));
  if (found == byKey_.end()) return nullptr;
  const Entry& entry = entries_[found->second];
  if (entry.type != type) return nullptr;
  if (const auto cached = loaded_.find(found->second); cached != loaded_.end()) {
    return cached->second;
  }
  std::optional<std::string> bytes = ReadEntry(entry.index, kMaxAssetBytes, nullptr);
  if (!bytes) return nullptr;
  std::optional<WebImage> picture;
  if (type == AssetType::kSprite) {
    picture = DecodeWebImage(*bytes);
    if (!picture) return nullptr;
  }
  auto asset = std::make_shared<const Asset>(entry.name, type, std::move(*bytes),
                                             std::move(picture), unloaded_);
  loaded_.emplace(found->second, asset);
  LoadedSprites::Add(asset);
  return asset;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (archive_ != nullptr) {
    zip_discard(archive_);
    archive_ = nullptr;
  }
  loaded_.clear();
  if (unloadAllLoadedObjects) *unloaded_ = true;
}

}  // namespace dobon::engine
