/*
 * Writes a JSON value by walking objects and arrays itself and handing the other values to Boost's
 * serializer. The walk is needed because an infinite number may sit at any depth and must be
 * written in a special way.
 */
#include "engine/json_text.h"

#include <cmath>

namespace dobon::engine {
namespace {

namespace json = boost::json;

void WriteReadable(const json::value& v, std::string& out) {
  switch (v.kind()) {
    case json::kind::object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [key, item] : v.get_object()) {
        if (!first) out.push_back(',');
        first = false;
        // Serializing the key as a string adds the quotes and escapes.
        out += json::serialize(json::string_view(key));
        out.push_back(':');
        WriteReadable(item, out);
      }
      out.push_back('}');
      return;
    }
    case json::kind::array: {
      out.push_back('[');
      bool first = true;
      for (const json::value& item : v.get_array()) {
        if (!first) out.push_back(',');
        first = false;
        WriteReadable(item, out);
      }
      out.push_back(']');
      return;
    }
    case json::kind::double_:
      if (std::isinf(v.get_double())) {
        // A double ends near 1.8e308, so this exponent overflows again when read and keeps its
        // sign.
        out += v.get_double() > 0 ? "1e99999" : "-1e99999";
        return;
      }
      if (std::isnan(v.get_double())) {  // the reader never gives one; kept out all the same
        out += "null";
        return;
      }
      // Finite doubles are written like the remaining kinds.
      [[fallthrough]];
    default:
      out += json::serialize(v);
  }
}

}  // namespace

std::string SerializeReadable(const json::value& value) {
  std::string out;
  WriteReadable(value, out);
  return out;
}

}  // namespace dobon::engine
