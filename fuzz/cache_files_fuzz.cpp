// The encrypted cache files: whatever bytes a file holds, reading it as a table, as the master
// version list and as the asset version list answers without harm; a file written from what
// was read reads back the same.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/master_data.h"
#include "app/utility.h"
#include "content/asset_bundle_hash_data.h"
#include "fuzz/app_environment.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace dobon;

void Write(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::UseAppEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = fuzz::UseAppEnvironment();
  fuzz::FuzzInput in(data, size);
  const bool enciphered = in.Bool();
  std::string_view bytes = in.Rest();
  std::string sealed;
  if (enciphered) {
    // The plain text sealed as the app seals it, so the fuzzer reaches the readers behind.
    const std::filesystem::path scratch = folder / "scratch";
    app::Utility::SaveCFile(scratch.string(), bytes, true);
    std::ifstream file(scratch, std::ios::binary);
    sealed.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    bytes = sealed;
  }
  const std::string dir = folder.string();
  Write(folder / "mstIdolCardList", bytes);
  Write(folder / app::MasterDataBase::kVersionFile, bytes);
  app::MasterData master(dir);  // loads every table and the version list
  const auto table = master.Get("mstIdolCardList");
  if (const auto kept = table->joList()) {
    table->Save(dir);
    FUZZ_CHECK(table->Load(dir) && *table->joList() == *kept);
  }

  if (const std::optional<std::string> text =
          app::Utility::LoadCFile((folder / "mstIdolCardList").string(), true)) {
    content::AssetBundleHashDataList list;
    if (list.Parse(*text)) {
      content::AssetBundleHashDataList again;
      FUZZ_CHECK(again.Parse(list.ToJSONText()));
      FUZZ_CHECK(again.ToJSONText() == list.ToJSONText());
    }
  }
  std::filesystem::remove(folder / "mstIdolCardList");
  std::filesystem::remove(folder / app::MasterDataBase::kVersionFile);
  return 0;
}
