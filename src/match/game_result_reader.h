#pragma once

#include <boost/json/object.hpp>
#include <memory>

namespace dobon::match {

class GameResult;

// Makes the match result record from its JSON object.
std::shared_ptr<GameResult> ReadGameResult(const boost::json::object& json);

}  // namespace dobon::match
