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
// reading (which fails with value-not-found unless the type accepts null). A `std::optional`,
// `HeapOptional` or `PackedOptional` member is optional: absent or null reads as nothing, and nothing is
// not written. `json::writesNull` makes an optional member write an explicit null;
// `json::defaultWhenMissing` reads absent or null as the member's default value and always writes it. `json::absentWhenUnlisted` makes
// an optional enumeration member read a code that its enumeration does not list as nothing, where the
// service is known to add codes that the client may safely ignore; a value of another JSON kind still
// fails. `json::integerOrDecimalText` makes an integer member also read the integer as decimal text
// ("1700000000000"), where the service sends either form; it is written as a number.
// `json::skipUnreadable(report)` makes a list member read element by element: an element that fails
// is left out, alone, and handed to `report` with its error, while the other elements and the record
// around them read on. `json::inParallel` makes a long list of large records read on a few threads at
// once, with the same result and the same first error as a reading in order; the records' reading
// must then touch nothing but the document and what it makes.
//
// Fields are read in declaration order, so the first failing field of the table is the one reported.
// When a key repeats in the object, its last value wins. Keys the table does not list are ignored.
//
// A record may add `static void decodeExtra(const JSONObject&, T&)` and
// `static void encodeExtra(const T&, boost::json::object&)` for what the table cannot say.
//
// This header only declares: the reading and writing of a table (RecordCoding.h) is part of the coding
// machinery that Coding.h brings in where records are read or written.

#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "AmbrellCore/coding/HeapOptional.h"
#include "AmbrellCore/coding/PackedOptional.h"

namespace boost::json {
class object;
}  // namespace boost::json

namespace ambrell {
class JSONObject;
class DecodingError;
}  // namespace ambrell

namespace ambrell::json {

enum class FieldPolicy { required, optional, optionalWritesNull, defaultWhenMissing, absentWhenUnlisted };
// How a present value is read, beyond its type's own rule.
enum class FieldReading { plain, integerOrDecimalText, skipUnreadable, inParallel };

// Hears of each element that a `skipUnreadable` list left out, with the error that reading it gave.
using UnreadableElementReport = void (*)(const DecodingError& error);

template <class Owner, class Member>
struct Field {
  std::string_view key;
  Member Owner::*member;
  FieldPolicy policy;
  FieldReading reading = FieldReading::plain;
  UnreadableElementReport report = nullptr;
};

struct WritesNull {};
inline constexpr WritesNull writesNull{};
struct DefaultWhenMissing {};
inline constexpr DefaultWhenMissing defaultWhenMissing{};
struct AbsentWhenUnlisted {};
inline constexpr AbsentWhenUnlisted absentWhenUnlisted{};
struct IntegerOrDecimalText {};
inline constexpr IntegerOrDecimalText integerOrDecimalText{};
struct InParallel {};
inline constexpr InParallel inParallel{};
struct SkipUnreadable {
  UnreadableElementReport report;
};
constexpr SkipUnreadable skipUnreadable(UnreadableElementReport report) { return {report}; }

// Optional members: absent or null reads as nothing, and nothing is not written.
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsOptional<HeapOptional<T>> : std::true_type {};
template <class T> struct IsOptional<PackedOptional<T>> : std::true_type {};

// The type a member holds when present: the member's own, or the value of an optional one.
template <class Member, bool = IsOptional<Member>::value> struct PresentValue { using type = Member; };
template <class Member> struct PresentValue<Member, true> { using type = typename Member::value_type; };
template <class Member> using PresentValueOf = typename PresentValue<Member>::type;

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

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

template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view key, Member Owner::*member, IntegerOrDecimalText) {
  static_assert(std::is_same_v<PresentValueOf<Member>, int64_t>, "only a 64-bit integer member reads decimal text");
  return {key, member, IsOptional<Member>::value ? FieldPolicy::optional : FieldPolicy::required,
          FieldReading::integerOrDecimalText};
}

template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view key, Member Owner::*member, SkipUnreadable skip) {
  static_assert(IsVector<PresentValueOf<Member>>::value, "only a list member leaves out unreadable elements");
  return {key, member, IsOptional<Member>::value ? FieldPolicy::optional : FieldPolicy::required,
          FieldReading::skipUnreadable, skip.report};
}

template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view key, Member Owner::*member, InParallel) {
  static_assert(IsVector<PresentValueOf<Member>>::value, "only a list member is read in parallel");
  if constexpr (IsVector<PresentValueOf<Member>>::value) {
    static_assert(std::is_default_constructible_v<typename PresentValueOf<Member>::value_type>,
                  "the records of a list read in parallel are made first, then read into");
  }
  return {key, member, IsOptional<Member>::value ? FieldPolicy::optional : FieldPolicy::required,
          FieldReading::inParallel};
}

template <class T>
concept HasDecodeExtra = requires(const JSONObject& object, T& record) { T::decodeExtra(object, record); };
template <class T>
concept HasEncodeExtra = requires(const T& record, boost::json::object& object) { T::encodeExtra(record, object); };

}  // namespace ambrell::json
