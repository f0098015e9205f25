#pragma once

#include <concepts>
#include <optional>
#include <type_traits>

namespace ambrell {

template <class T> struct IsStdOptional : std::false_type {};
template <class T> struct IsStdOptional<std::optional<T>> : std::true_type {};

// The comparisons of the project's optional boxes, as `std::optional` compares: two boxes are equal
// when both are empty or both hold equal values; a box equals `std::nullopt` when it is empty, a value
// when it holds one equal to it, and a `std::optional` when both are empty or both hold equal values.
// A box derives from it with itself and its value type; the operators are found through the box.
template <class Box, class T>
class OptionalEquality {
  friend bool operator==(const Box& a, const Box& b)
    requires std::equality_comparable<T>
  {
    if (a && b) return *a == *b;
    return a.has_value() == b.has_value();
  }
  friend bool operator==(const Box& box, std::nullopt_t) noexcept { return !box; }
  template <class U>
    requires(!std::same_as<U, Box> && !std::same_as<U, std::nullopt_t> && !IsStdOptional<U>::value &&
             std::convertible_to<const U&, T>)
  friend bool operator==(const Box& box, const U& other) {
    return box && *box == other;
  }
  template <class U>
  friend bool operator==(const Box& box, const std::optional<U>& other) {
    return other ? box && *box == *other : !box;
  }
};

}  // namespace ambrell
