// Loading a large master cache from disk into MasterData, next to reading, deciphering and
// parsing the same files with the bare libraries (stdio, OpenSSL, Boost.JSON), so that the cost
// of our own layer (file reader, cipher, records, lists, shared nodes) stays visible. Each
// benchmark sets up what it needs itself and runs alone or in any order.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <boost/json.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_config.h"
#include "app/master_data.h"
#include "app/rijndael_crypt.h"
#include "app/utility.h"
#include "bare_openssl.h"

namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

constexpr std::string_view kFilePhrase = "BenchFilePhrase0123456789ABCDEFGHIJ";
constexpr std::string_view kIv = "0123456789abcdef";

// A cache folder of synthetic tables: 20,000 records in all, most of them cards.
class SyntheticCache {
 public:
  SyntheticCache() {
    dobon::app::AppConfig config;
    config.passPhraseFile = std::string(kFilePhrase);
    config.cipherIv = std::string(kIv);
    dobon::app::AppConfig::Install(config);
    std::string pattern = (fs::temp_directory_path() / "dobon-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;

    dobon::app::MasterData names(dir_.string());
    for (const auto& table : names.mstList()) {
      Write(table->Name(), table->Name() == "mstIdolCardList" ? 14000 : 300);
    }
  }
  ~SyntheticCache() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }
  const std::vector<fs::path>& files() const { return files_; }

 private:
  void Write(const std::string& name, int count) {
    json::array rows;
    for (int i = 1; i <= count; ++i) {
      rows.push_back(json::object{
          {"cardId", i},
          {"cardName", "カード" + std::to_string(i)},
          {"memberId", i % 40},
          {"rarityType", i % 10},
          {"levelUpType", i % 5},
          {"maxLevel", 60},
          {"seasonId", i % 12},
          {"baseSuicidePctg", 1525},
          {"takingWay", "ガチャ"},
          {"isBirthdayCard", i % 7 == 0},
          {"iconId", i},
          {"syogoId", i},
          {"stampId", i},
          {"goodsId", i},
          {"missionId", i},
          {"level", i % 100},
      });
    }
    fs::path path = dir_ / name;
    dobon::app::Utility::SaveCFile(path.string(), json::serialize(rows), true);
    files_.push_back(path);
  }

  fs::path dir_;
  std::vector<fs::path> files_;
};

SyntheticCache& Cache() {
  static SyntheticCache cache;
  return cache;
}

void BM_MasterDataLoad(benchmark::State& state) {
  const std::string dir = Cache().dir().string();
  for (auto _ : state) {
    dobon::app::MasterData data(dir);
    benchmark::DoNotOptimize(data.mstIdolCardList->size());
  }
}
BENCHMARK(BM_MasterDataLoad)->Unit(benchmark::kMillisecond);

std::string ReadFile(const fs::path& path) {
  std::string text;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::array<char, 65536> chunk;
    std::size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), f)) > 0) text.append(chunk.data(), n);
    std::fclose(f);
  }
  return text;
}

void BM_BareDecipherAndParse(benchmark::State& state) {
  const std::vector<fs::path>& files = Cache().files();
  for (auto _ : state) {
    std::size_t total = 0;
    for (const fs::path& file : files) {
      json::value v = json::parse(dobon::bench::BareAesCbc(
          false, kFilePhrase, kIv, dobon::bench::BareBase64Decode(ReadFile(file))));
      total += v.as_array().size();
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_BareDecipherAndParse)->Unit(benchmark::kMillisecond);

}  // namespace
