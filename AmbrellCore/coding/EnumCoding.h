#pragma once

// The reading and writing of enumerations with case tables (EnumCases.h). Part of the coding machinery:
// include Coding.h, which includes this.

#include <optional>
#include <string>
#include <string_view>

#include <boost/json/value.hpp>

#include "AmbrellCore/coding/EnumCases.h"
#include "AmbrellCore/coding/JSONValue.h"

namespace ambrell::json {

template <class T> T decode(const JSONValue& value);

// The case that the value's code names, or nothing when the enumeration does not list the code; a value of
// another JSON kind still fails.
template <class E>
std::optional<E> decodeListedEnum(const JSONValue& value) {
  if constexpr (isTextEnum<E>()) return enumFromRaw<E>(value.string());
  else return enumFromRaw<E>(decode<int64_t>(value));
}

template <class E>
E decodeEnum(const JSONValue& value) {
  constexpr auto table = jsonEnumCases(E{});
  if constexpr (isTextEnum<E>()) {
    const std::string_view raw = value.string();
    if (auto found = enumFromRaw<E>(raw)) return *found;
    value.fail(DecodingError::Kind::dataCorrupted, "Cannot initialize " + std::string(table.typeName) +
                                                       " from invalid String value " + std::string(raw));
  } else {
    const auto raw = decode<int64_t>(value);
    if (auto found = enumFromRaw<E>(raw)) return *found;
    value.fail(DecodingError::Kind::dataCorrupted, "Cannot initialize " + std::string(table.typeName) +
                                                       " from invalid Int value " + std::to_string(raw));
  }
}

template <class E>
boost::json::value encodeEnum(E value) {
  if constexpr (isTextEnum<E>()) {
    return boost::json::value(boost::json::string_view(rawValue(value)));
  } else {
    return boost::json::value(static_cast<int64_t>(rawValue(value)));
  }
}

}  // namespace ambrell::json
