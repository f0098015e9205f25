#pragma once

// What a type needs to take part in the JSON coding, without the coding itself: record headers include
// this and nothing of simdjson or Boost.JSON. `json::decode<T>` reads a T from a parsed value and
// `json::encode` writes one to a Boost.JSON value; a type takes part by one of, in this order:
//   - `static T fromJSON(const JSONValue&)` / `boost::json::value toJSON() const` of its own;
//   - a field table, `static constexpr auto codingFields()` (see FieldTable.h);
//   - an enumeration case table found by `jsonEnumCases(E{})` (see EnumCases.h);
//   - a specialisation of `json::Codec<T>` (the standard types below, dates, secrets, …).
//
// A record with a field table declares its coding inside itself with `AMBRELL_JSON_CODABLE(Type);`
// (or `AMBRELL_JSON_ENCODABLE` when it is only sent, `AMBRELL_JSON_DECODABLE` when only received), and
// one source file of its folder defines it with `AMBRELL_JSON_CODING(Type)` (see Coding.h). Reading and
// writing the record is then compiled once, in that file, and a file that reads a message or a READY
// calls it instead of compiling the reading of every record inside again.
//
// The coding machinery itself (Coding.h, JSONDecoder.h, JSONEncoder.h) is included only where values
// are read or written.

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "AmbrellCore/coding/FieldTable.h"
#include "AmbrellCore/coding/HeapOptional.h"

namespace boost::json {
class value;
class object;
}  // namespace boost::json

namespace ambrell {
class JSONValue;
class JSONObject;
class Secret;
}  // namespace ambrell

namespace ambrell::json {

template <class T, class Enable = void>
struct Codec;

template <class T> T decode(const JSONValue& value);
template <class T> boost::json::value encode(const T& value);

// The result types are named through decltype, so that the concepts hold alike where Boost.JSON's value
// is only declared and where it is complete.
template <class T>
concept SelfDecoding = requires(const JSONValue& value) {
  requires std::same_as<decltype(T::fromJSON(value)), T>;
};
template <class T>
concept SelfEncoding = requires(const T& value) {
  requires std::same_as<decltype(value.toJSON()), boost::json::value>;
};
template <class T>
concept HasFieldTable = requires { T::codingFields(); };
template <class T>
concept HasEnumCases = std::is_enum_v<T> && requires { jsonEnumCases(T{}); };

template <class T>
concept HasDecodingCodec = requires(const JSONValue& value) {
  requires std::same_as<decltype(Codec<T>::decode(value)), T>;
};
template <class T>
concept HasEncodingCodec = requires(const T& value) {
  requires std::same_as<decltype(Codec<T>::encode(value)), boost::json::value>;
};

template <class T>
concept Decodable = SelfDecoding<T> || HasFieldTable<T> || HasEnumCases<T> || HasDecodingCodec<T>;
template <class T>
concept Encodable = SelfEncoding<T> || HasFieldTable<T> || HasEnumCases<T> || HasEncodingCodec<T>;

// ---- the codecs of the standard types and of secrets; their definitions are in Coding.h -------------

template <>
struct Codec<std::string> {
  static inline std::string decode(const JSONValue& value);
  static inline boost::json::value encode(const std::string& text);
};

template <>
struct Codec<bool> {
  static inline bool decode(const JSONValue& value);
  static inline boost::json::value encode(bool flag);
};

// Integers: any JSON number with an integral value inside the type's range. A fraction or a value out of
// range is data-corrupted, another kind a type mismatch.
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static T decode(const JSONValue& value);
  static boost::json::value encode(T number);

 private:
  [[noreturn]] static void outOfRange(const JSONValue& value, const std::string& text);
};

// Doubles read any JSON number; writing a value that is not finite fails.
template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static T decode(const JSONValue& value);
  static boost::json::value encode(T number);
};

template <class T>
struct Codec<std::vector<T>> {
  static std::vector<T> decode(const JSONValue& value);
  static boost::json::value encode(const std::vector<T>& elements);
};

// An optional standing as a value of its own (an element of an array): null reads as nothing.
template <class T>
struct Codec<T, std::enable_if_t<IsOptional<T>::value>> {
  static T decode(const JSONValue& value);
  static boost::json::value encode(const T& wrapped);
};

template <class T>
struct Codec<std::shared_ptr<T>> {
  static std::shared_ptr<T> decode(const JSONValue& value);
  static boost::json::value encode(const std::shared_ptr<T>& pointer);
};

// A secret is a JSON string (AmbrellCore/util/Secret.h).
template <>
struct Codec<Secret> {
  static Secret decode(const JSONValue& value);
  static boost::json::value encode(const Secret& secret);
};

}  // namespace ambrell::json

// Inside a record with a field table: declares its reading and writing, which one source file defines
// with AMBRELL_JSON_CODING(Type). A record that is only sent declares AMBRELL_JSON_ENCODABLE, one that is
// only received AMBRELL_JSON_DECODABLE, and is defined with AMBRELL_JSON_ENCODING / AMBRELL_JSON_DECODING.
#define AMBRELL_JSON_DECODABLE(Type) static Type fromJSON(const ::ambrell::JSONValue& value)
#define AMBRELL_JSON_ENCODABLE(Type) ::boost::json::value toJSON() const
#define AMBRELL_JSON_CODABLE(Type) \
  AMBRELL_JSON_DECODABLE(Type);    \
  AMBRELL_JSON_ENCODABLE(Type)
