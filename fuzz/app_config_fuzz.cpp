// The configuration file: a text is taken only whole, with every value the app relies on in
// its shape; a refusal always says why.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/app_config.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto config = dobon::app::AppConfig::Parse(dobon::fuzz::AsText(data, size), &error);
  if (!config) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(config->cipherIv.size() == 16);
  FUZZ_CHECK(!config->gameServerHost.empty() && !config->passPhraseServer.empty() &&
             !config->passPhraseFile.empty());
  return 0;
}
