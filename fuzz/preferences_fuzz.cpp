// The preference store: a damaged file is read as well as it can be; what is then saved reads
// back as the same values, and saving those again writes the same file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/atomic_file.h"
#include "engine/preferences.h"
#include "fuzz/fuzz_input.h"
#include "testing/test_config.h"

namespace {

using namespace dobon;
std::unique_ptr<dobon::testing::TempDataFolder> folder;

std::string Saved(engine::KeyValueStore& store) {
  FUZZ_CHECK(store.Save());
  return engine::ReadWholeFile(store.file()).value_or("<none>");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder = std::make_unique<dobon::testing::TempDataFolder>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = folder->path() / "prefs.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::KeyValueStore damaged(file, 0600);
  const std::string first = Saved(damaged);
  engine::KeyValueStore reread(file, 0600);
  FUZZ_CHECK(Saved(reread) == first);
  return 0;
}
