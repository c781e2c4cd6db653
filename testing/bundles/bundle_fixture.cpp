#include "testing/bundle_fixture.h"

#include <zip.h>

#include <boost/json.hpp>
#include <cstdint>

namespace dobon::testing {

const std::string& TinyPng() {
  static const std::string png(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52"
      "\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06\x00\x00\x00\xf4\x22\x7f"
      "\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00"
      "\x42\x0d\x00\x0f\x7a\x03\x7e\x77\xe9\x7f\x97\x00\x00\x00\x00\x49"
      "\x45\x4e\x44\xae\x42\x60\x82",
      71);
  return png;
}

std::string SilentWav(double seconds, int frequency) {
  auto put = [](std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const auto rate = static_cast<std::uint32_t>(frequency);
  const auto data = static_cast<std::uint32_t>(seconds * frequency) * 2;
  std::string wav = "RIFF";
  put(wav, 36 + data, 4);
  wav += "WAVEfmt ";
  put(wav, 16, 4);
  put(wav, 1, 2);  // integer PCM
  put(wav, 1, 2);  // mono
  put(wav, rate, 4);
  put(wav, rate * 2, 4);
  put(wav, 2, 2);
  put(wav, 16, 2);
  wav += "data";
  put(wav, data, 4);
  return wav + std::string(data, '\0');
}

std::string MakeZip(const std::vector<ZipFile>& files) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = target ? zip_open_from_source(target, ZIP_TRUNCATE, &error) : nullptr;
  zip_error_fini(&error);
  if (archive == nullptr) {
    if (target != nullptr) zip_source_free(target);
    return {};
  }
  zip_source_keep(target);  // read back after the archive is closed
  for (const ZipFile& file : files) {
    zip_source_t* source = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
    const zip_int64_t index =
        source != nullptr ? zip_file_add(archive, file.path.c_str(), source, 0) : -1;
    if (index < 0) {
      if (source != nullptr) zip_source_free(source);
    } else if (file.stored) {
      zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
  }
  std::string bytes;
  if (zip_close(archive) != 0) {
    zip_discard(archive);
  } else if (zip_source_open(target) == 0) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0) {
      bytes.resize(stat.size);
      if (zip_source_read(target, bytes.data(), bytes.size()) !=
          static_cast<zip_int64_t>(bytes.size())) {
        bytes.clear();
      }
    }
    zip_source_close(target);
  }
  zip_source_free(target);
  return bytes;
}

std::string BundleManifest(const std::vector<BundleAsset>& assets) {
  boost::json::array list;
  for (const BundleAsset& asset : assets) {
    list.push_back(boost::json::object{{"name", asset.name},
                                       {"type", asset.type},
                                       {"file", asset.file.empty() ? asset.name : asset.file}});
  }
  return boost::json::serialize(boost::json::object{{"assets", std::move(list)}});
}

std::string MakeBundle(const std::vector<BundleAsset>& assets,
                       const std::vector<ZipFile>& extraFiles) {
  std::vector<ZipFile> files{{"manifest.json", BundleManifest(assets)}};
  for (const BundleAsset& asset : assets) {
    files.push_back({asset.file.empty() ? asset.name : asset.file, asset.bytes, false});
  }
  files.insert(files.end(), extraFiles.begin(), extraFiles.end());
  return MakeZip(files);
}

}  // namespace dobon::testing
