#pragma once

#include <type_traits>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// A set of flags over an integer raw value, as the service's bit fields are. Bits that no named flag
// stands for are kept as they came. `Derived` names its flags as static members:
//
//   struct Flags : OptionSet<Flags, int64_t> {
//     using OptionSet::OptionSet;
//     static const Flags staff;
//   };
//
// On the wire the set is its raw value as a JSON integer.
template <class Derived, class Raw>
struct OptionSet {
  static_assert(std::is_integral_v<Raw>);
  using RawValue = Raw;

  Raw rawValue{};

  constexpr OptionSet() = default;
  constexpr explicit OptionSet(Raw raw) : rawValue(raw) {}

  constexpr bool contains(Derived other) const { return (rawValue & other.rawValue) == other.rawValue; }
  constexpr bool isEmpty() const { return rawValue == 0; }
  constexpr bool isSubset(Derived other) const { return (rawValue & other.rawValue) == rawValue; }
  constexpr bool isSuperset(Derived other) const { return contains(other); }
  constexpr bool isDisjoint(Derived other) const { return (rawValue & other.rawValue) == 0; }

  constexpr void insert(Derived other) { rawValue |= other.rawValue; }
  constexpr void remove(Derived other) { rawValue &= ~other.rawValue; }

  friend constexpr Derived operator|(Derived a, Derived b) { return Derived(Raw(a.rawValue | b.rawValue)); }
  friend constexpr Derived operator&(Derived a, Derived b) { return Derived(Raw(a.rawValue & b.rawValue)); }
  friend constexpr Derived operator^(Derived a, Derived b) { return Derived(Raw(a.rawValue ^ b.rawValue)); }
  friend constexpr Derived operator-(Derived a, Derived b) { return Derived(Raw(a.rawValue & ~b.rawValue)); }
  friend constexpr Derived operator~(Derived a) { return Derived(Raw(~a.rawValue)); }
  friend constexpr bool operator==(Derived a, Derived b) { return a.rawValue == b.rawValue; }

  // Defined in Coding.h.
  static Derived fromJSON(const JSONValue& value);
  boost::json::value toJSON() const;
};

}  // namespace ambrell
