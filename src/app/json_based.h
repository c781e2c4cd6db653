#pragma once

// The one way every server record reads itself from JSON. A record parses from one JSON
// object and answers true or false; a missing key (or JSON null) gives 0, false or empty
// text; a value of the wrong kind is a read error, which ends the record's parse with false
// while the fields read before it keep their new values. Nothing is thrown out of a parse.

#include <array>
#include <boost/json.hpp>
#include <concepts>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace dobon::app {

namespace json = boost::json;

// A record of a server answer or a cache file.
class IJsonBasedObject {
 public:
  virtual ~IJsonBasedObject() = default;
  virtual bool ParseJSON(const json::value& jo) = 0;

 protected:
  IJsonBasedObject() = default;
  IJsonBasedObject(const IJsonBasedObject&) = default;
  IJsonBasedObject& operator=(const IJsonBasedObject&) = default;
};

template <class T>
concept JsonRecord = std::default_initializable<T> && requires(T t, const json::value& v) {
  { t.ParseJSON(v) } -> std::same_as<bool>;
};

// A value of the wrong kind or out of range; caught inside the record's parse.
struct JsonReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Conversions of one JSON value, shared by every reader. Null gives the default.
namespace json_read {
// A number; a fractional one is cut towards zero. Out of range or not a number throws.
std::int32_t ToInt(const json::value& v);
std::int64_t ToLong(const json::value& v);
// A finite number; infinity (what a literal like 1e999 reads as) throws.
double ToDouble(const json::value& v);
// A finite number within the range of float.
float ToFloat(const json::value& v);
// true or false; a number counts as true when it is not 0.
bool ToBool(const json::value& v);
// A string as it stands; a number in its JSON text.
std::string ToText(const json::value& v);
}  // namespace json_read

// Reads the keys of one object. Every getter treats a missing key and JSON null alike.
class JsonReader {
 public:
  explicit JsonReader(const json::object& object) : object_(object) {}

  const json::object& object() const { return object_; }
  // The member under `key`, or nullptr when it is missing or null.
  const json::value* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }

  std::int32_t Int(std::string_view key) const;
  std::int64_t Long(std::string_view key) const;
  double Double(std::string_view key) const;
  float Float(std::string_view key) const;
  bool Bool(std::string_view key) const;
  std::string Text(std::string_view key) const;
  // None when the key is missing or null.
  std::optional<std::string> OptText(std::string_view key) const;

  // r("key", field) reads by the field's type.
  void operator()(std::string_view key, std::int32_t& out) const { out = Int(key); }
  void operator()(std::string_view key, std::int64_t& out) const { out = Long(key); }
  void operator()(std::string_view key, float& out) const { out = Float(key); }
  void operator()(std::string_view key, bool& out) const { out = Bool(key); }
  void operator()(std::string_view key, std::string& out) const { out = Text(key); }
  void operator()(std::string_view key, std::optional<std::string>& out) const {
    out = OptText(key);
  }

  // Deck slots: slot i from the key `prefix` + (i + 1), e.g. "stampId1" for slot 0.
  template <std::size_t N>
  void Slots(std::string_view prefix, std::array<std::int32_t, N>& out) const {
    std::string key(prefix);
    for (std::size_t i = 0; i < N; ++i) {
      key.resize(prefix.size());
      key += std::to_string(i + 1);
      out[i] = Int(key);
    }
  }

 private:
  const json::object& object_;
};

// Turns every number that is not finite into null, which every reader takes as its default, so
// that a tree kept for a cache file writes as JSON that reads back. Answers how many changed.
std::size_t NullNonFiniteNumbers(json::value& value);

// Runs `body` (void, or bool for its own result) on the object; false for a value that is not
// an object or when a read fails. Fields assigned before a failure keep their new values.
template <class Body>
bool ParseRecord(const json::value& jo, Body&& body) noexcept {
  const json::object* object = jo.if_object();
  if (object == nullptr) return false;
  try {
    JsonReader reader(*object);
    if constexpr (std::is_same_v<decltype(body(reader)), bool>) {
      return body(reader);
    } else {
      body(reader);
      return true;
    }
  } catch (const std::exception&) {
    return false;
  }
}

// Reads the elements of a nested array into new records, in order. Stops at the first element
// that fails (that one is not added; those before it stay) and answers false; a value that is
// not an array also answers false with nothing added.
template <JsonRecord T>
bool ReadElements(const json::value& value, std::vector<T>& out) {
  const json::array* array = value.if_array();
  if (array == nullptr) return false;
  out.reserve(out.size() + array->size());
  for (const json::value& element : *array) {
    T record;
    if (!record.ParseJSON(element)) return false;
    out.push_back(std::move(record));
  }
  return true;
}

}  // namespace dobon::app
