// The match result record, from the single-play end answer or the online result notice:
// whatever the object holds, the record's icons name a picture the screens have, its order is
// either a valid one or refused, and the seats it gives are seats.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/app_environment.h"
#include "fuzz/fuzz_input.h"
#include "match/game_result.h"
#include "match/game_result_reader.h"

using namespace dobon;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The record refreshes the user state, which saves to the data folder.
  fuzz::UseAppEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  boost::system::error_code error;
  const boost::json::value tree = boost::json::parse(fuzz::AsText(data, size), error);
  if (error || !tree.is_object()) return 0;
  const std::shared_ptr<match::GameResult> record = match::ReadGameResult(tree.get_object());
  if (!record) return 0;
  for (std::int32_t icon : record->gameIconFlg) FUZZ_CHECK(icon >= 0 && icon <= 4);
  if (auto seats = record->BySeat()) {
    for (const auto& seat : *seats) FUZZ_CHECK(seat.position >= 0 && seat.position < 4);
  } else {
    FUZZ_CHECK(!record->IsOrderValid());
  }
  return 0;
}
