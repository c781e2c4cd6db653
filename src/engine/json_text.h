#pragma once

#include <boost/json.hpp>
#include <string>

namespace dobon::engine {

// JSON text of `value` that the JSON reader reads back as `value`, for the files the app
// writes and reads again. The reader takes a number too large for a double as infinite; such a
// number is written as one too large again (never as a word the reader refuses), so a file
// made from what was read can always be read.
std::string SerializeReadable(const boost::json::value& value);

}  // namespace dobon::engine
