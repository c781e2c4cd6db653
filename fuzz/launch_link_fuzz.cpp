// The launch-link reader: any address opened with the app. Property: only values an id can be
// are kept, and the query reader never gives an empty key.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "home/launch_link_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dobon::home::SchemeManager;
  const std::string url(dobon::fuzz::AsText(data, size));
  for (const auto& [key, value] : SchemeManager::ParseQueryString(url)) {
    FUZZ_CHECK(!key.empty());
  }
  SchemeManager reader;
  reader.OnOpenUrl(url);
  std::string userId = "unset";
  std::string transactionId = "unset";
  reader.GetSchemeData(userId, transactionId);
  for (const std::string* value : {&userId, &transactionId}) {
    FUZZ_CHECK(value->empty() || SchemeManager::IsAcceptableValue(*value));
  }
  return 0;
}
