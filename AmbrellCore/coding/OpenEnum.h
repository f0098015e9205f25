#pragma once

#include <cstdint>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// An integer-coded enumeration that the service keeps adding codes to, where a new code must not fail the
// record around it. A code that `Case` does not list reads as the case `unknown` but keeps its code, and is
// written back as it came, so that what the client sends back says what the service said.
//
// `Case` lists its named codes with `jsonEnumCases` (see EnumCoding.h) and has a case `unknown` that the
// table leaves out:
//
//   enum class ChannelTypeCase { text = 0, dm = 1, unknown = -1 };
//   constexpr auto jsonEnumCases(ChannelTypeCase) { return json::IntCases<ChannelTypeCase, 2>{…}; }
//   struct ChannelType : OpenEnum<ChannelType, ChannelTypeCase> {
//     using OpenEnum::OpenEnum;
//     using enum ChannelTypeCase;  // ChannelType::dm
//   };
//
// Two values are equal when their codes are; a value equals a case when it is of that case, so every
// unlisted code equals `unknown`.
template <class Derived, class Case>
class OpenEnum {
 public:
  constexpr OpenEnum() : OpenEnum(Case::unknown) {}
  constexpr OpenEnum(Case kind) : raw_(static_cast<int64_t>(kind)) {}
  // A code, listed or not, as an enumeration is made from one: `ChannelType(16)` is `fromRaw(16)`.
  constexpr explicit OpenEnum(int64_t raw) : raw_(raw) {}

  static constexpr Derived fromRaw(int64_t raw) {
    Derived value;
    static_cast<OpenEnum&>(value).raw_ = raw;
    return value;
  }

  constexpr Case kind() const { return json::enumFromRaw<Case>(raw_).value_or(Case::unknown); }
  // The code as it came, also for `unknown`.
  constexpr int64_t rawValue() const { return raw_; }

  friend constexpr bool operator==(Derived a, Derived b) { return a.raw_ == b.raw_; }
  friend constexpr bool operator==(Derived a, Case kind) { return a.kind() == kind; }

  // Any integer within 64 bits; another kind is a type mismatch, a fraction data-corrupted. Defined in
  // Coding.h.
  static Derived fromJSON(const JSONValue& value);
  boost::json::value toJSON() const;

 private:
  int64_t raw_;
};

}  // namespace ambrell
