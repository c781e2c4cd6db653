/*
 * Reads and writes the asset version list and turns it into the name-to-hash map used to look
 * bundles up. Text goes through Parse to the list's ParseJSON, which reads the entries and refuses
 * duplicate names; ToJSONText goes the other way, and HashDictionary flattens the entries.
 */
#include "content/asset_bundle_hash_data.h"

#include <set>
#include <system_error>

namespace dobon::content {

bool AssetBundleHashData::ParseJSON(const app::json::value& jo) {
  return app::ParseRecord(jo, [&](const app::JsonReader& r) {
    r("assetBundleName", assetBundleName);
    r("assetBundleHash", assetBundleHash);
    r("assetBundleSize", assetBundleSize);
    r("download", download);
  });
}

app::json::object AssetBundleHashData::ToJSON() const {
  return {{"assetBundleName", assetBundleName},
          {"assetBundleHash", assetBundleHash},
          {"assetBundleSize", assetBundleSize},
          {"download", download}};
}

// The flag starts true and is only ever cleared here: a stored "h1" followed by SetHash("h1")
// reads as unchanged, while a first or different hash leaves the flag as it was.
void AssetBundleHashData::SetHash(const std::string& hash) {
  if (assetBundleHash.empty() || assetBundleHash != hash) {
    assetBundleHash = hash;
  } else {
    isChange = false;
  }
}

std::string AssetBundleHashData::ToString() const {
  return "assetBundleName : " + assetBundleName + " / assetBundleHash : " + assetBundleHash +
         " / isChange : " + (isChange ? "True" : "False");
}

bool AssetBundleHashDataList::ParseJSON(const app::json::value& jo) {
  return app::ParseRecord(jo, [&](const app::JsonReader& r) {
    r("time", time);
    // Drops the entries of an earlier parse, so a text without this key gives an empty list.
    assetBundleHashDatas.clear();
    const app::json::value* entries = r.Find("assetBundleHashDatas");
    if (entries != nullptr && !app::ReadElements(*entries, assetBundleHashDatas)) return false;
    // Views into the entries are enough, as the vector does not change while the set lives.
    std::set<std::string_view> names;
    for (const AssetBundleHashData& entry : assetBundleHashDatas) {
      if (!names.insert(entry.assetBundleName).second) return false;
    }
    return true;
  });
}

bool AssetBundleHashDataList::Parse(std::string_view text) {
  std::error_code ec;
  const app::json::value jo = app::json::parse(text, ec);
  return !ec && ParseJSON(jo);
}

std::string AssetBundleHashDataList::ToJSONText() const {
  app::json::array entries;
  for (const AssetBundleHashData& entry : assetBundleHashDatas) entries.push_back(entry.ToJSON());
  return app::json::serialize(app::json::object{{"time", time}, {"assetBundleHashDatas", entries}});
}

std::map<std::string, std::string> AssetBundleHashDataList::HashDictionary() const {
  std::map<std::string, std::string> dic;
  for (const AssetBundleHashData& entry : assetBundleHashDatas) {
    // emplace keeps the first hash if a list filled by hand repeats a name.
    dic.emplace(entry.assetBundleName, entry.assetBundleHash);
  }
  return dic;
}

}  // namespace dobon::content
