#pragma once

// JSON values compared as the JSON reader reads them: it rounds a decimal number to a nearby
// double, not always the nearest, so a number written and read again may come back a few
// units in the last place away. Everything else compares exactly.

#include <boost/json.hpp>
#include <cmath>
#include <limits>

namespace dobon::fuzz {

inline bool SameAsRead(double a, double b) {
  if (a == b) return true;
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  const double scale = std::fmax(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) <= scale * 8 * std::numeric_limits<double>::epsilon();
}

inline bool SameAsRead(const boost::json::value& a, const boost::json::value& b) {
  if (a.is_double() || b.is_double()) {
    return a.is_number() && b.is_number() &&
           SameAsRead(a.to_number<double>(), b.to_number<double>());
  }
  if (a.kind() != b.kind()) return false;
  if (const boost::json::object* x = a.if_object()) {
    const boost::json::object& y = b.get_object();
    if (x->size() != y.size()) return false;
    for (const auto& [key, item] : *x) {
      const boost::json::value* other = y.if_contains(key);
      if (other == nullptr || !SameAsRead(item, *other)) return false;
    }
    return true;
  }
  if (const boost::json::array* x = a.if_array()) {
    const boost::json::array& y = b.get_array();
    if (x->size() != y.size()) return false;
    for (std::size_t i = 0; i < x->size(); ++i)
      if (!SameAsRead((*x)[i], y[i])) return false;
    return true;
  }
  return a == b;
}

}  // namespace dobon::fuzz
