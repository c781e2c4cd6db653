// The preference store: whatever the file holds, the store writes only what it can read back.
// A file it reads is saved to a file the next start reads too, with the same content (numbers
// as the reader reads them); a file it cannot read is set aside and the store starts empty.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/atomic_file.h"
#include "engine/preferences.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/json_compare.h"
#include "testing/test_config.h"

namespace {

using namespace dobon;
using Outcome = engine::KeyValueStore::LoadOutcome;
std::unique_ptr<dobon::testing::TempDataFolder> folder;

boost::json::value Saved(engine::KeyValueStore& store) {
  FUZZ_CHECK(store.Save());
  const std::string text = engine::ReadWholeFile(store.file()).value_or("");
  boost::system::error_code error;
  boost::json::value saved = boost::json::parse(text, error);
  FUZZ_CHECK(!error);
  return saved;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder = std::make_unique<dobon::testing::TempDataFolder>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Each input starts from an empty folder: no last good copy, nothing set aside before.
  for (const auto& entry : std::filesystem::directory_iterator(folder->path()))
    std::filesystem::remove_all(entry.path());
  const std::filesystem::path file = folder->path() / "prefs.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::KeyValueStore damaged(file, 0600);
  const Outcome first = damaged.loadOutcome();
  FUZZ_CHECK(first == Outcome::kRead || first == Outcome::kLost);
  const boost::json::value saved = Saved(damaged);
  engine::KeyValueStore reread(file, 0600);
  FUZZ_CHECK(reread.loadOutcome() == Outcome::kRead);
  FUZZ_CHECK(fuzz::SameAsRead(Saved(reread), saved));
  return 0;
}
