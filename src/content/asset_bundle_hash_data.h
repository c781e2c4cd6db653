#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/json_based.h"

namespace dobon::content {

// One entry of the asset version list "AssetVersion.json"; keys equal the field names.
struct AssetBundleHashData : app::IJsonBasedObject {
  std::string assetBundleName;  // the name every loader asks for
  std::string assetBundleHash;  // the content hash, also the name of the bundle's file
  std::int64_t assetBundleSize = 0;
  bool download = false;  // fetched by the title update; otherwise only on demand
  bool ParseJSON(const app::json::value& jo) override;
  app::json::object ToJSON() const;

  // Stores a new hash when the stored one is empty or differs; setting the same hash again
  // clears the change flag.
  void SetHash(const std::string& hash);
  bool IsChange() const { return isChange; }
  std::string ToString() const;

 private:
  bool isChange = true;  // never written to the file
};

// The asset version list.
struct AssetBundleHashDataList : app::IJsonBasedObject {
  std::string time;
  std::vector<AssetBundleHashData> assetBundleHashDatas;

  // False for anything but an object whose entries all read, and for a list that names a
  // bundle twice (the name-to-hash map holds one hash per name).
  bool ParseJSON(const app::json::value& jo) override;
  bool Parse(std::string_view text);
  // The list as the JSON text the file holds.
  std::string ToJSONText() const;
  // Bundle name to content hash.
  std::map<std::string, std::string> HashDictionary() const;
};

}  // namespace dobon::content
