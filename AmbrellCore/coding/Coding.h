/*
 * Turns parsed JSON into C++ values and back. The entry points decode and encode choose one route
 * per type at compile time, and the codecs of vectors, optionals and shared pointers call them
 * again for what they hold, so nested types resolve themselves. A value that cannot be read throws
 * DecodingError and one that cannot be written throws EncodingError; the error leaves through all
 * the enclosing calls unless a DecodableThrowable on the way stores it.
 */
#pragma once

// The JSON coding machinery: the reading (simdjson) and writing (Boost.JSON) of every kind of value that
// Codable.h declares. Included where values are read or written: by the source files that define the
// coding of records (AMBRELL_JSON_CODING), by JSONDecoder.h and JSONEncoder.h, and by whoever reads or
// writes a type that has no coding of its own compiled elsewhere. Record headers include Codable.h only.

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

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/coding/DecodableThrowable.h"
#include "AmbrellCore/coding/EnumCoding.h"
#include "AmbrellCore/coding/HeapOptional.h"
#include "AmbrellCore/coding/JSONValue.h"
#include "AmbrellCore/coding/NullEncodable.h"
#include "AmbrellCore/coding/OpenEnum.h"
#include "AmbrellCore/coding/OpenTextEnum.h"
#include "AmbrellCore/coding/OptionSet.h"
#include "AmbrellCore/coding/RecordCoding.h"

namespace ambrell::json {

// ---- standard types -------------------------------------------------------------------------

inline std::string Codec<std::string>::decode(const JSONValue& value) { return std::string(value.string()); }
inline boost::json::value Codec<std::string>::encode(const std::string& text) { return boost::json::value(text); }

inline bool Codec<bool>::decode(const JSONValue& value) { return value.boolean(); }
inline boost::json::value Codec<bool>::encode(bool flag) { return boost::json::value(flag); }

template <class T>
T Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::decode(const JSONValue& value) {
  using simdjson::dom::element_type;
  const auto element = value.element();
  switch (element.type()) {
    case element_type::INT64: {
      const int64_t number = int64_t(element);
      // std::in_range compares by mathematical value, so -1 is refused for uint32_t instead of
      // wrapping to 4294967295.
      if (std::in_range<T>(number)) return static_cast<T>(number);
      // outOfRange does not return, so control cannot fall through into the next case.
      outOfRange(value, std::to_string(number));
    }
    // simdjson reports UINT64 only for integers above the int64 maximum; smaller ones, positive or
    // negative, arrive as INT64.
    case element_type::UINT64: {
      const uint64_t number = uint64_t(element);
      if (std::in_range<T>(number)) return static_cast<T>(number);
      outOfRange(value, std::to_string(number));
    }
    // Numbers written with a fraction or an exponent come here: 1e3 reads as 1000, while 1.5
    // fails.
    case element_type::DOUBLE: {
      const double number = double(element);
      // Exact bounds: the lowest value of T is a power of two, and so is max + 1.
      const double low = static_cast<double>(std::numeric_limits<T>::min());
      // Converting max itself would round for 64-bit types. For int64_t, max / 2 + 1 is 2^62,
      // which a double holds exactly, and doubling it gives 2^63; for uint8_t the steps are 128
      // and 256.
      const double highExclusive = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
      // The range has to be checked before the cast, because converting a double that T cannot
      // hold is undefined behaviour.
      if (std::trunc(number) == number && number >= low && number < highExclusive) return static_cast<T>(number);
      outOfRange(value, boost::json::serialize(boost::json::value(number)));
    }
    default: value.failExpecting("Int");
  }
}

template <class T>
boost::json::value Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::encode(T number) {
  // Signedness picks the JSON number kind, so a uint64_t above the int64 maximum keeps its value
  // instead of turning negative.
  if constexpr (std::is_signed_v<T>) return boost::json::value(static_cast<int64_t>(number));
  else return boost::json::value(static_cast<uint64_t>(number));
}

template <class T>
void Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::outOfRange(const JSONValue& value,
                                                                                              const std::string& text) {
  value.fail(DecodingError::Kind::dataCorrupted, "Parsed JSON number <" + text + "> does not fit in Int.");
}

template <class T>
T Codec<T, std::enable_if_t<std::is_floating_point_v<T>>>::decode(const JSONValue& value) {
  using simdjson::dom::element_type;
  const auto element = value.element();
  switch (element.type()) {
    // Integers beyond 2^53 may be rounded here to the nearest value that a double can hold.
    case element_type::INT64: return static_cast<T>(int64_t(element));
    case element_type::UINT64: return static_cast<T>(uint64_t(element));
    case element_type::DOUBLE: return static_cast<T>(double(element));
    default: value.failExpecting("Double");
  }
}

template <class T>
boost::json::value Codec<T, std::enable_if_t<std::is_floating_point_v<T>>>::encode(T number) {
  // JSON has no notation for NaN or infinity, so they are refused before a value is made.
  if (!std::isfinite(number)) throw EncodingError("Unable to encode a non-finite number in JSON.");
  return boost::json::value(static_cast<double>(number));
}

template <class T>
std::vector<T> Codec<std::vector<T>>::decode(const JSONValue& value) {
  const JSONArray array = value.array();
  std::vector<T> elements;
  elements.reserve(array.size());
  // The first element that fails throws and the elements read so far are dropped. A vector of
  // DecodableThrowable<T> keeps the good ones instead.
  for (const JSONValue element : array) elements.push_back(json::decode<T>(element));
  return elements;
}

template <class T>
boost::json::value Codec<std::vector<T>>::encode(const std::vector<T>& elements) {
  boost::json::array array;
  array.reserve(elements.size());
  for (const auto& element : elements) array.push_back(json::encode(element));
  return array;
}

template <class T>
T Codec<T, std::enable_if_t<IsOptional<T>::value>>::decode(const JSONValue& value) {
  // Null is caught before the inner type is read, so that type's own reading need not accept it.
  if (value.isNull()) return std::nullopt;
  return json::decode<typename T::value_type>(value);
}

template <class T>
boost::json::value Codec<T, std::enable_if_t<IsOptional<T>::value>>::encode(const T& wrapped) {
  return wrapped ? json::encode(*wrapped) : boost::json::value(nullptr);
}

template <class T>
std::shared_ptr<T> Codec<std::shared_ptr<T>>::decode(const JSONValue& value) {
  // The pointer returned is never empty: a JSON null is passed to T's own reading, which accepts
  // or refuses it.
  return std::make_shared<T>(json::decode<T>(value));
}

template <class T>
boost::json::value Codec<std::shared_ptr<T>>::encode(const std::shared_ptr<T>& pointer) {
  // An empty pointer is an error and not a null, in keeping with the reading, which never yields
  // an empty one.
  if (!pointer) throw EncodingError("Unable to encode an empty shared reference.");
  return json::encode(*pointer);
}

// ---- the entry points -------------------------------------------------------------------------

template <class T>
T decode(const JSONValue& value) {
  // The order matters: a record declared with AMBRELL_JSON_CODABLE has both a fromJSON and a field
  // table, and testing fromJSON first leads to the copy compiled in its one source file. A type
  // that matches none of the first three needs a Codec, or this does not compile.
  if constexpr (SelfDecoding<T>) return T::fromJSON(value);
  else if constexpr (HasFieldTable<T>) return decodeRecord<T>(value);
  else if constexpr (HasEnumCases<T>) return decodeEnum<T>(value);
  else return Codec<T>::decode(value);
}

template <class T>
boost::json::value encode(const T& value) {
  // Tests in the same order as decode, so a type with both directions of its own coding uses its
  // own code both ways.
  if constexpr (SelfEncoding<T>) return value.toJSON();
  else if constexpr (HasFieldTable<T>) return encodeRecord(value);
  else if constexpr (HasEnumCases<T>) return encodeEnum(value);
  else return Codec<T>::encode(value);
}

}  // namespace ambrell::json

namespace ambrell {

// ---- the coding layer's own kinds of value ------------------------------------------------------

template <class Derived, class Case>
Derived OpenEnum<Derived, Case>::fromJSON(const JSONValue& value) {
  // Only the JSON side is checked here, that the value is an integer within int64; the meaning of
  // the code is left to fromRaw.
  return fromRaw(json::decode<int64_t>(value));
}

template <class Derived, class Case>
boost::json::value OpenEnum<Derived, Case>::toJSON() const {
  return boost::json::value(raw_);
}

template <class Derived, class Case>
Derived OpenTextEnum<Derived, Case>::fromJSON(const JSONValue& value) {
  return fromRaw(std::string(value.string()));
}

template <class Derived, class Case>
boost::json::value OpenTextEnum<Derived, Case>::toJSON() const {
  return boost::json::value(raw_);
}

template <class Derived, class Raw>
Derived OptionSet<Derived, Raw>::fromJSON(const JSONValue& value) {
  // With an integral Raw, bits beyond its width fail as data-corrupted instead of being cut off.
  return Derived(json::decode<Raw>(value));
}

template <class Derived, class Raw>
boost::json::value OptionSet<Derived, Raw>::toJSON() const {
  return json::encode(rawValue);
}

template <class T>
boost::json::value NullEncodable<T>::toJSON() const {
  // An empty value is written as an explicit null.
  return value ? json::encode(*value) : boost::json::value(nullptr);
}

template <class T>
DecodableThrowable<T> DecodableThrowable<T>::fromJSON(const JSONValue& value) {
  // Only DecodingError is caught; other exceptions, such as a failed allocation, still leave the
  // function. For an array whose second of three elements is bad, the list has three entries and
  // decodedElements returns two.
  try {
    return DecodableThrowable(json::decode<T>(value));
  } catch (const DecodingError& error) {
    return DecodableThrowable(error);
  }
}

template <class T>
T JSONObject::required(std::string_view key) const {
  // A key that is present with null counts as found, and T decides: an optional T reads it as
  // nothing, a string fails. For a missing key the error's path names the absent member itself.
  if (auto found = find(key)) return json::decode<T>(*found);
  throw DecodingError(DecodingError::Kind::keyNotFound, value_->pathTo(key),
                      "No value associated with key \"" + std::string(key) + "\".");
}

template <class T>
std::optional<T> JSONObject::optional(std::string_view key) const {
  auto found = find(key);
  // A missing key and a null give the same empty result, but a value that is present and malformed
  // still throws.
  if (!found || found->isNull()) return std::nullopt;
  return json::decode<T>(*found);
}

}  // namespace ambrell

// In one source file of a record's folder: defines the reading and writing that the record declared with
// AMBRELL_JSON_CODABLE (or only one of them, for AMBRELL_JSON_DECODABLE and AMBRELL_JSON_ENCODABLE) by its
// field table. `Type` is the record's name as seen from the file, e.g. `ClientState::GuildVersion`.
#define AMBRELL_JSON_DECODING(Type)                               \
  Type Type::fromJSON(const ::ambrell::JSONValue& value) {        \
    return ::ambrell::json::decodeRecord<Type>(value);            \
  }
// Calls encodeRecord directly, because json::encode would choose toJSON again and recurse without
// end.
#define AMBRELL_JSON_ENCODING(Type)                               \
  ::boost::json::value Type::toJSON() const {                     \
    return ::ambrell::json::encodeRecord(*this);                  \
  }
#define AMBRELL_JSON_CODING(Type) \
  AMBRELL_JSON_DECODING(Type)     \
  AMBRELL_JSON_ENCODING(Type)
