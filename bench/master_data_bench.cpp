// Loading a large master cache from disk into MasterData, next to bare deciphering and
// Boost.JSON parsing of the same files, so that the cost of our own layer (records, lists,
// shared nodes) stays visible.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <boost/json.hpp>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/master_data.h"
#include "app/rijndael_crypt.h"
#include "app/utility.h"

namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// A cache folder of synthetic tables: 20,000 records in all, most of them cards.
class SyntheticCache {
 public:
  SyntheticCache() {
    dobon::app::AppConfig config;
    config.passPhraseFile = "BenchFilePhrase0123456789ABCDEFGHIJ";
    config.cipherIv = "0123456789abcdef";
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

void BM_BareDecipherAndParse(benchmark::State& state) {
  const std::string pass = dobon::app::AppConfig::Current().passPhraseFile;
  (void)Cache();
  for (auto _ : state) {
    std::size_t total = 0;
    for (const fs::path& file : Cache().files()) {
      auto text = dobon::app::Utility::LoadCFile(file.string(), false);
      dobon::app::RijndaelCrypt crypt(pass);
      auto plain = crypt.Decrypt(*text);
      json::value v = json::parse(*plain);
      total += v.as_array().size();
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_BareDecipherAndParse)->Unit(benchmark::kMillisecond);

}  // namespace
