#pragma once

// The generic reading and writing of JSON values. `json::decode<T>` reads a T from a parsed value and
// `json::encode` writes one to a Boost.JSON value. A type takes part by one of, in this order:
//   - `static T fromJSON(const JSONValue&)` / `boost::json::value toJSON() const` of its own;
//   - a field table, `static constexpr auto codingFields()` (see FieldTable.h);
//   - an enumeration case table found by `jsonEnumCases(E{})` (see EnumCoding.h);
//   - a specialisation of `json::Codec<T>` (the standard types below, dates, …).

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include "AmbrellCore/coding/HeapOptional.h"
#include "AmbrellCore/coding/JSONValue.h"

namespace ambrell::json {

template <class T, class Enable = void>
struct Codec;

template <class T>
concept SelfDecoding = requires(const JSONValue& value) {
  { T::fromJSON(value) } -> std::same_as<T>;
};
template <class T>
concept SelfEncoding = requires(const T& value) {
  { value.toJSON() } -> std::convertible_to<boost::json::value>;
};
template <class T>
concept HasFieldTable = requires { T::codingFields(); };
template <class T>
concept HasEnumCases = std::is_enum_v<T> && requires { jsonEnumCases(T{}); };

template <class T> T decode(const JSONValue& value);
template <class T> boost::json::value encode(const T& value);

template <class T>
concept Decodable = SelfDecoding<T> || HasFieldTable<T> || HasEnumCases<T> || requires(const JSONValue& value) {
  { Codec<T>::decode(value) } -> std::same_as<T>;
};
template <class T>
concept Encodable = SelfEncoding<T> || HasFieldTable<T> || HasEnumCases<T> || requires(const T& value) {
  { Codec<T>::encode(value) } -> std::convertible_to<boost::json::value>;
};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsOptional<HeapOptional<T>> : std::true_type {};

// ---- standard types -------------------------------------------------------------------------

template <>
struct Codec<std::string> {
  static std::string decode(const JSONValue& value) { return std::string(value.string()); }
  static boost::json::value encode(const std::string& text) { return boost::json::value(text); }
};

template <>
struct Codec<bool> {
  static bool decode(const JSONValue& value) { return value.boolean(); }
  static boost::json::value encode(bool flag) { return boost::json::value(flag); }
};

// Integers: any JSON number with an integral value inside the type's range. A fraction or a value out of
// range is data-corrupted, another kind a type mismatch.
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static T decode(const JSONValue& value) {
    using simdjson::dom::element_type;
    const auto element = value.element();
    switch (element.type()) {
      case element_type::INT64: {
        const int64_t number = int64_t(element);
        if (std::in_range<T>(number)) return static_cast<T>(number);
        outOfRange(value, std::to_string(number));
      }
      case element_type::UINT64: {
        const uint64_t number = uint64_t(element);
        if (std::in_range<T>(number)) return static_cast<T>(number);
        outOfRange(value, std::to_string(number));
      }
      case element_type::DOUBLE: {
        const double number = double(element);
        // Exact bounds: the lowest value of T is a power of two, and so is max + 1.
        const double low = static_cast<double>(std::numeric_limits<T>::min());
        const double highExclusive = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
        if (std::trunc(number) == number && number >= low && number < highExclusive) return static_cast<T>(number);
        outOfRange(value, boost::json::serialize(boost::json::value(number)));
      }
      default: value.failExpecting("Int");
    }
  }
  static boost::json::value encode(T number) {
    if constexpr (std::is_signed_v<T>) return boost::json::value(static_cast<int64_t>(number));
    else return boost::json::value(static_cast<uint64_t>(number));
  }

 private:
  [[noreturn]] static void outOfRange(const JSONValue& value, const std::string& text) {
    value.fail(DecodingError::Kind::dataCorrupted, "Parsed JSON number <" + text + "> does not fit in Int.");
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static T decode(const JSONValue& value) {
    using simdjson::dom::element_type;
    const auto element = value.element();
    switch (element.type()) {
      case element_type::INT64: return static_cast<T>(int64_t(element));
      case element_type::UINT64: return static_cast<T>(uint64_t(element));
      case element_type::DOUBLE: return static_cast<T>(double(element));
      default: value.failExpecting("Double");
    }
  }
  static boost::json::value encode(T number) {
    if (!std::isfinite(number)) throw EncodingError("Unable to encode a non-finite number in JSON.");
    return boost::json::value(static_cast<double>(number));
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static std::vector<T> decode(const JSONValue& value) {
    const JSONArray array = value.array();
    std::vector<T> elements;
    elements.reserve(array.size());
    for (const JSONValue element : array) elements.push_back(json::decode<T>(element));
    return elements;
  }
  static boost::json::value encode(const std::vector<T>& elements) {
    boost::json::array array;
    array.reserve(elements.size());
    for (const auto& element : elements) array.push_back(json::encode(element));
    return array;
  }
};

// An optional standing as a value of its own (an element of an array): null reads as nothing.
template <class T>
struct Codec<T, std::enable_if_t<IsOptional<T>::value>> {
  static T decode(const JSONValue& value) {
    if (value.isNull()) return std::nullopt;
    return json::decode<typename T::value_type>(value);
  }
  static boost::json::value encode(const T& wrapped) {
    return wrapped ? json::encode(*wrapped) : boost::json::value(nullptr);
  }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
  static std::shared_ptr<T> decode(const JSONValue& value) { return std::make_shared<T>(json::decode<T>(value)); }
  static boost::json::value encode(const std::shared_ptr<T>& pointer) {
    if (!pointer) throw EncodingError("Unable to encode an empty shared reference.");
    return json::encode(*pointer);
  }
};

}  // namespace ambrell::json

#include "AmbrellCore/coding/EnumCoding.h"
#include "AmbrellCore/coding/FieldTable.h"

namespace ambrell::json {

template <class T>
T decode(const JSONValue& value) {
  if constexpr (SelfDecoding<T>) return T::fromJSON(value);
  else if constexpr (HasFieldTable<T>) return decodeRecord<T>(value);
  else if constexpr (HasEnumCases<T>) return decodeEnum<T>(value);
  else return Codec<T>::decode(value);
}

template <class T>
boost::json::value encode(const T& value) {
  if constexpr (SelfEncoding<T>) return value.toJSON();
  else if constexpr (HasFieldTable<T>) return encodeRecord(value);
  else if constexpr (HasEnumCases<T>) return encodeEnum(value);
  else return Codec<T>::encode(value);
}

}  // namespace ambrell::json

namespace ambrell {

template <class T>
T JSONObject::required(std::string_view key) const {
  if (auto found = find(key)) return json::decode<T>(*found);
  throw DecodingError(DecodingError::Kind::keyNotFound, value_->pathTo(key),
                      "No value associated with key \"" + std::string(key) + "\".");
}

template <class T>
std::optional<T> JSONObject::optional(std::string_view key) const {
  auto found = find(key);
  if (!found || found->isNull()) return std::nullopt;
  return json::decode<T>(*found);
}

}  // namespace ambrell
