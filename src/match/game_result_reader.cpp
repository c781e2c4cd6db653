#include "match/game_result_reader.h"

#include "match/game_result.h"

namespace dobon::match {

std::shared_ptr<GameResult> ReadGameResult(const boost::json::object& json) {
  auto result = std::make_shared<GameResult>();
  result->ParseJson(json);
  // The result screens place the seats by the final order; without a sound one the match
  // ends as it does without any record.
  if (!result->IsOrderValid()) return nullptr;
  return result;
}

}  // namespace dobon::match
