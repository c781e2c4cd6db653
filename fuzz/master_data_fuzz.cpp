// Master data: a getMasterData answer through the version list and every table's record list,
// then the cache: every table written to its file reads back to the same JSON (numbers as the
// reader reads them), and so does the version list.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/master_data.h"
#include "fuzz/app_environment.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/json_compare.h"

using namespace dobon;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::UseAppEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  boost::system::error_code error;
  const boost::json::value answer = boost::json::parse(fuzz::AsText(data, size), error);
  if (error) return 0;
  const std::filesystem::path& folder = fuzz::UseAppEnvironment();
  const std::string dir = folder.string();
  app::MasterData master(dir);
  master.ParseJSON(answer);
  boost::json::object versions;
  master.SetVersionList(versions);
  for (const auto& table : master.mstList()) {
    const std::shared_ptr<const boost::json::value> kept = table->joList();
    if (!kept) continue;
    table->Save(dir);
    FUZZ_CHECK(table->Load(dir));
    FUZZ_CHECK(table->joList() && fuzz::SameAsRead(*table->joList(), *kept));
    std::filesystem::remove(folder / table->Name());
  }
  // The version list as it would be sent reads back as the same list.
  app::MasterData other(dir);
  other.GetVersionList(versions);
  boost::json::object resent;
  other.SetVersionList(resent);
  FUZZ_CHECK(fuzz::SameAsRead(resent, versions));
  return 0;
}
