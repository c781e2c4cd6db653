#include "match/game_result_reader.h"

namespace dobon::match {

std::shared_ptr<GameResult> ReadGameResult(const boost::json::object& /*json*/) {
  // GAP: the match result record is not on this branch yet; until it is, an online result
  // ends the match without a record, as an undecipherable one does.
  return nullptr;
}

}  // namespace dobon::match
