#pragma once

// Records list their fields once, in declaration order:
//
//   struct User {
//     std::string id;
//     std::optional<std::string> avatar;
//     static constexpr auto codingFields() {
//       return std::tuple{json::field("id", &User::id), json::field("avatar", &User::avatar)};
//     }
//   };
//
// A plain member is required: absent fails with key-not-found, and a null reaches the member's own
// reading (which fails with value-not-found unless the type accepts null). A `std::optional` or
// `HeapOptional` member is optional: absent or null reads as nothing, and nothing is not written.
// `json::writesNull` makes an optional member write an explicit null; `json::defaultWhenMissing` reads
// absent or null as the member's default value and always writes it. `json::absentWhenUnlisted` makes
// an optional enumeration member read a code that its enumeration does not list as nothing, where the
// service is known to add codes that the client may safely ignore; a value of another JSON kind still
// fails.
//
// Fields are read in declaration order, so the first failing field of the table is the one reported.
// When a key repeats in the object, its last value wins. Keys the table does not list are ignored.
//
// A record may add `static void decodeExtra(const JSONObject&, T&)` and
// `static void encodeExtra(const T&, boost::json::object&)` for what the table cannot say.

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "AmbrellCore/coding/JSONValue.h"

namespace ambrell::json {

enum class FieldPolicy { required, optional, optionalWritesNull, defaultWhenMissing, absentWhenUnlisted };

template <class Owner, class Member>
struct Field {
  std::string_view key;
  Member Owner::*member;
  FieldPolicy policy;
};

struct WritesNull {};
inline constexpr WritesNull writesNull{};
struct DefaultWhenMissing {};
inline constexpr DefaultWhenMissing defaultWhenMissing{};
struct AbsentWhenUnlisted {};
inline constexpr AbsentWhenUnlisted absentWhenUnlisted{};

template <class T> struct IsOptional;
template <class T> T decode(const JSONValue& value);
template <class T> boost::json::value encode(const T& value);
template <class E> std::optional<E> decodeListedEnum(const JSONValue& value);

template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view key, Member Owner::*member) {
  return {key, member, IsOptional<Member>::value ? FieldPolicy::optional : FieldPolicy::required};
}

template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view key, Member Owner::*member, WritesNull) {
  static_assert(IsOptional<Member>::value, "only an optional member can write null");
  return {key, member, FieldPolicy::optionalWritesNull};
}

template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view key, Member Owner::*member, DefaultWhenMissing) {
  return {key, member, FieldPolicy::defaultWhenMissing};
}

template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view key, Member Owner::*member, AbsentWhenUnlisted) {
  static_assert(IsOptional<Member>::value, "only an optional member can read an unlisted code as absent");
  if constexpr (IsOptional<Member>::value) {
    static_assert(std::is_enum_v<typename Member::value_type>, "only an enumeration has unlisted codes");
  }
  return {key, member, FieldPolicy::absentWhenUnlisted};
}

template <class T>
concept HasDecodeExtra = requires(const JSONObject& object, T& record) { T::decodeExtra(object, record); };
template <class T>
concept HasEncodeExtra = requires(const T& record, boost::json::object& object) { T::encodeExtra(record, object); };

namespace detail {

template <class Owner, class Member>
void readField(const Field<Owner, Member>& field, const JSONValue& object, const simdjson::dom::element* found,
               std::string_view foundKey, Owner& record) {
  if (field.policy == FieldPolicy::required) {
    if (!found) {
      throw DecodingError(DecodingError::Kind::keyNotFound, object.pathTo(field.key),
                          "No value associated with key \"" + std::string(field.key) + "\".");
    }
    record.*field.member = json::decode<Member>(JSONValue(*found, &object, foundKey));
    return;
  }
  if (!found || found->is_null()) {
    if (field.policy == FieldPolicy::defaultWhenMissing) record.*field.member = Member{};
    return;
  }
  if constexpr (IsOptional<Member>::value) {
    using Value = typename Member::value_type;
    const JSONValue view(*found, &object, foundKey);
    if constexpr (std::is_enum_v<Value>) {
      if (field.policy == FieldPolicy::absentWhenUnlisted) {
        record.*field.member = decodeListedEnum<Value>(view);
        return;
      }
    }
    record.*field.member = json::decode<Value>(view);
  } else {
    record.*field.member = json::decode<Member>(JSONValue(*found, &object, foundKey));
  }
}

template <class Owner, class Member>
void writeField(const Field<Owner, Member>& field, const Owner& record, boost::json::object& object) {
  const Member& member = record.*field.member;
  if constexpr (IsOptional<Member>::value) {
    if (member) {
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
        break;
      }
    }
  }

  T record{};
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
