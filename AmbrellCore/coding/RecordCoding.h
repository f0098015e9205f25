/*
 * Turns JSON objects into records and back, driven by the table that a record type returns from
 * `codingFields()`. Decoding scans the object once to note the value under each listed key, then
 * gives every field its value or a null pointer; the field's policy settles what absence and null
 * mean, and its reading how a present value is decoded. Encoding walks the same table in the same
 * order. A type's `decodeExtra` and `encodeExtra` run after the table, on the record or object it
 * has already filled.
 */
#pragma once

// The reading and writing of records by their field tables (FieldTable.h). Part of the coding machinery:
// include Coding.h, which includes this.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "AmbrellCore/coding/FieldTable.h"
#include "AmbrellCore/coding/JSONValue.h"
#include "AmbrellCore/coding/ParallelElements.h"

namespace ambrell::json {

template <class T> T decode(const JSONValue& value);
template <class T> boost::json::value encode(const T& value);
template <class E> std::optional<E> decodeListedEnum(const JSONValue& value);
int64_t decodeIntegerOrDecimalText(const JSONValue& value);

// The elements of a JSON array that read as T, in order; each one that fails is left out and reported.
template <class T>
std::vector<T> decodeElementsThatRead(const JSONValue& value, UnreadableElementReport report) {
  // Outside the `try`, so a failure to get the array itself is passed on: only elements can be
  // skipped.
  const JSONArray array = value.array();
  std::vector<T> elements;
  elements.reserve(array.size());
  for (const JSONValue element : array) {
    try {
      elements.push_back(json::decode<T>(element));
    } catch (const DecodingError& error) {
      // Without a report the element is dropped silently. Later elements move up: if the second of
      // three fails, the third lands at index 1. Exceptions other than `DecodingError` still end
      // the reading.
      if (report) report(error);
    }
  }
  return elements;
}

namespace detail {

// A present value of a field, read by the field's reading.
template <class Value, class Owner, class Member>
Value readPresent(const Field<Owner, Member>& field, const JSONValue& view) {
  if constexpr (std::is_same_v<Value, int64_t>) {
    if (field.reading == FieldReading::integerOrDecimalText) return decodeIntegerOrDecimalText(view);
  }
  if constexpr (IsVector<Value>::value) {
    if (field.reading == FieldReading::skipUnreadable) {
      return decodeElementsThatRead<typename Value::value_type>(view, field.report);
    }
    // The parallel reading creates all its elements first and assigns them by index, so types
    // without a default constructor are read by the plain decoding below.
    if constexpr (std::is_default_constructible_v<typename Value::value_type>) {
      if (field.reading == FieldReading::inParallel) return decodeElementsInParallel<typename Value::value_type>(view);
    }
  }
  return json::decode<Value>(view);
}

template <class Owner, class Member>
void readField(const Field<Owner, Member>& field, const JSONValue& object, const simdjson::dom::element* found,
               std::string_view foundKey, Owner& record) {
  if (field.policy == FieldPolicy::required) {
    if (!found) {
      throw DecodingError(DecodingError::Kind::keyNotFound, object.pathTo(field.key),
                          "No value associated with key \"" + std::string(field.key) + "\".");
    }
    // A null counts as present here and goes to the decoding, unlike under the other policies.
    record.*field.member = readPresent<Member>(field, JSONValue(*found, &object, foundKey));
    return;
  }
  if (!found || found->is_null()) {
    // Under the other policies the member keeps what `T{}` gave it, including any initializer of
    // its own.
    if (field.policy == FieldPolicy::defaultWhenMissing) record.*field.member = Member{};
    return;
  }
  if constexpr (IsOptional<Member>::value) {
    using Value = typename Member::value_type;
    const JSONValue view(*found, &object, foundKey);
    if constexpr (std::is_enum_v<Value>) {
      if (field.policy == FieldPolicy::absentWhenUnlisted) {
        // The result is itself optional, so a value with no listed enumerator can leave the member
        // empty.
        record.*field.member = decodeListedEnum<Value>(view);
        return;
      }
    }
    record.*field.member = readPresent<Value>(field, view);
  } else {
    record.*field.member = readPresent<Member>(field, JSONValue(*found, &object, foundKey));
  }
}

template <class Owner, class Member>
void writeField(const Field<Owner, Member>& field, const Owner& record, boost::json::object& object) {
  const Member& member = record.*field.member;
  if constexpr (IsOptional<Member>::value) {
    if (member) {
      // `emplace` leaves an existing key alone, so if a table lists a key twice the first field's
      // value is the one written.
      object.emplace(field.key, json::encode(*member));
    } else if (field.policy == FieldPolicy::optionalWritesNull) {
      object.emplace(field.key, nullptr);
    }
  } else {
    object.emplace(field.key, json::encode(member));
  }
}

}  // namespace detail

template <class T>
T decodeRecord(const JSONValue& value) {
  constexpr auto fields = T::codingFields();
  constexpr std::size_t count = std::tuple_size_v<decltype(fields)>;
  constexpr auto keys = std::apply([](const auto&... each) { return std::array<std::string_view, count>{each.key...}; },
                                   fields);

  const JSONObject object = value.object();
  // One pass over the object finds every listed key; a repeated key's last value wins.
  std::array<simdjson::dom::element, count> found{};
  std::array<std::string_view, count> foundKeys{};
  std::bitset<count> present;
  for (auto [key, element] : object.raw()) {
    for (std::size_t index = 0; index < count; ++index) {
      if (keys[index] == key) {
        found[index] = element;
        foundKeys[index] = key;
        present.set(index);
        // Only the first field listed under a key receives its value; a second one with the same
        // key would be read as missing.
        break;
      }
    }
  }

  T record{};
  // The comma fold runs left to right, so when several fields are bad, the error thrown is that of
  // the first in the table, whatever the order in the JSON.
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (detail::readField(std::get<I>(fields), value, present.test(I) ? &found[I] : nullptr, foundKeys[I], record), ...);
  }(std::make_index_sequence<count>{});
  if constexpr (HasDecodeExtra<T>) T::decodeExtra(object, record);
  return record;
}

template <class T>
boost::json::value encodeRecord(const T& record) {
  constexpr auto fields = T::codingFields();
  boost::json::object object;
  std::apply([&](const auto&... each) { (detail::writeField(each, record, object), ...); }, fields);
  if constexpr (HasEncodeExtra<T>) T::encodeExtra(record, object);
  return object;
}

}  // namespace ambrell::json
