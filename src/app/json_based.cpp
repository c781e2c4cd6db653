/*
 * Turns Boost.JSON values into C++ values under one set of rules. A JsonReader getter looks up its
 * key through Find and passes the value, or a shared null, to the matching json_read converter, so
 * the defaults live in the converters alone. A converter throws JsonReadError for a value it can't
 * represent, and ParseRecord turns that into a false answer. A separate pass cleans non-finite
 * numbers out of a whole tree in place.
 */
#include "app/json_based.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace dobon::app {
namespace json_read {
namespace {

// Each number kind gets its own range check before the cast, because converting an out-of-range
// double to an integer is undefined behaviour.
template <class Int>
Int ToInteger(const json::value& v) {
  using Limits = std::numeric_limits<Int>;
  switch (v.kind()) {
    case json::kind::null:
      return 0;
    case json::kind::int64: {
      const std::int64_t n = v.get_int64();
      if (n < Limits::min() || n > Limits::max()) throw JsonReadError("integer out of range");
      return static_cast<Int>(n);
    }
    case json::kind::uint64: {
      const std::uint64_t n = v.get_uint64();
      // Compared as unsigned: cast to signed first, 18446744073709551615 would become -1 and pass
      // as a valid number.
      if (n > static_cast<std::uint64_t>(Limits::max()))
        throw JsonReadError("integer out of range");
      return static_cast<Int>(n);
    }
    case json::kind::double_: {
      // Cut before the range test, so 2147483647.9 still fits an int32. The upper bound below is
      // the negated minimum, and exclusive, because the int64 maximum would round up to 2^63 as a
      // double and let that value through.
      const double d = std::trunc(v.get_double());
      // The bounds are exact powers of two as doubles; NaN fails both tests.
      if (!(d >= static_cast<double>(Limits::min()) && d < -static_cast<double>(Limits::min())))
        throw JsonReadError("number out of range");
      return static_cast<Int>(d);
    }
    // true and false land here too; they do not count as 1 and 0.
    default:
      throw JsonReadError("not a number");
  }
}

}  // namespace

std::int32_t ToInt(const json::value& v) {
  return ToInteger<std::int32_t>(v);
}
std::int64_t ToLong(const json::value& v) {
  return ToInteger<std::int64_t>(v);
}

double ToDouble(const json::value& v) {
  switch (v.kind()) {
    case json::kind::null:
      return 0;
    case json::kind::int64:
      // Integers beyond 2^53 may lose their last digits here: 9007199254740993 becomes
      // 9007199254740992.
      return static_cast<double>(v.get_int64());
    case json::kind::uint64:
      return static_cast<double>(v.get_uint64());
    case json::kind::double_:
      if (!std::isfinite(v.get_double())) throw JsonReadError("number out of range");
      return v.get_double();
    default:
      throw JsonReadError("not a number");
  }
}

float ToFloat(const json::value& v) {
  const double d = ToDouble(v);
  // Tested before the cast, since narrowing a double beyond float's range is undefined; 1e39 is a
  // valid double but throws here.
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    throw JsonReadError("number out of range");
  }
  return static_cast<float>(d);
}

bool ToBool(const json::value& v) {
  switch (v.kind()) {
    case json::kind::null:
      return false;
    case json::kind::bool_:
      return v.get_bool();
    case json::kind::int64:
    case json::kind::uint64:
    case json::kind::double_:
      return ToDouble(v) != 0;
    default:
      throw JsonReadError("not a switch");
  }
}

std::string ToText(const json::value& v) {
  switch (v.kind()) {
    case json::kind::null:
      return {};
    case json::kind::string:
      return std::string(v.get_string());
    case json::kind::int64:
      return std::to_string(v.get_int64());
    case json::kind::uint64:
      return std::to_string(v.get_uint64());
    case json::kind::double_: {
      if (!std::isfinite(v.get_double())) throw JsonReadError("number out of range");
      // The shortest text that reads back as the same number: 12.75, not 1.275E1.
      char buffer[32];
      // The shortest form of a double takes at most 24 characters, so the buffer can't run out.
      // to_chars writes no terminator, hence the length taken from result.ptr.
      auto result = std::to_chars(buffer, buffer + sizeof buffer, v.get_double());
      return std::string(buffer, result.ptr);
    }
    default:
      throw JsonReadError("not a text");
  }
}

}  // namespace json_read

const json::value* JsonReader::Find(std::string_view key) const {
  const json::value* v = object_.if_contains(key);
  return v == nullptr || v->is_null() ? nullptr : v;
}

namespace {
const json::value kNull;
}

std::int32_t JsonReader::Int(std::string_view key) const {
  const json::value* v = Find(key);
  return json_read::ToInt(v ? *v : kNull);
}

std::int64_t JsonReader::Long(std::string_view key) const {
  const json::value* v = Find(key);
  return json_read::ToLong(v ? *v : kNull);
}

double JsonReader::Double(std::string_view key) const {
  const json::value* v = Find(key);
  return json_read::ToDouble(v ? *v : kNull);
}

bool JsonReader::Bool(std::string_view key) const {
  const json::value* v = Find(key);
  return json_read::ToBool(v ? *v : kNull);
}

float JsonReader::Float(std::string_view key) const {
  const json::value* v = Find(key);
  return json_read::ToFloat(v ? *v : kNull);
}

std::string JsonReader::Text(std::string_view key) const {
  const json::value* v = Find(key);
  return json_read::ToText(v ? *v : kNull);
}

std::optional<std::string> JsonReader::OptText(std::string_view key) const {
  const json::value* v = Find(key);
  // Returns before ToText, which would turn null into empty text and lose the difference between
  // absent and empty.
  if (v == nullptr) return std::nullopt;
  return json_read::ToText(*v);
}

// Walks the tree depth first: [1e999,{"a":2}] becomes [null,{"a":2}] and answers 1. Only doubles
// can be non-finite, so other scalars count 0.
std::size_t NullNonFiniteNumbers(json::value& value) {
  switch (value.kind()) {
    case json::kind::double_:
      if (std::isfinite(value.get_double())) return 0;
      value = nullptr;
      return 1;
    case json::kind::array: {
      std::size_t changed = 0;
      for (json::value& element : value.get_array()) changed += NullNonFiniteNumbers(element);
      return changed;
    }
    case json::kind::object: {
      std::size_t changed = 0;
      for (auto& member : value.get_object()) changed += NullNonFiniteNumbers(member.value());
      return changed;
    }
    default:
      return 0;
  }
}

}  // namespace dobon::app
