#pragma once

// Enumerations whose wire form is an integer code or a text. An enumeration takes part by declaring,
// next to itself, `constexpr auto jsonEnumCases(E) { return json::IntCases<E, N>{"E", {…}}; }` (each
// case's value is its code) or `json::TextCases<E, N>{"E", {{E::a, "a"}, …}}`. A code that is not
// listed fails the value with data-corrupted (the reading itself is in EnumCoding.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace ambrell::json {

template <class E, std::size_t N>
struct IntCases {
  std::string_view typeName;
  std::array<E, N> cases;
};

template <class E, std::size_t N>
struct TextCases {
  std::string_view typeName;
  std::array<std::pair<E, std::string_view>, N> cases;
};

template <class T> struct IsTextCases : std::false_type {};
template <class E, std::size_t N> struct IsTextCases<TextCases<E, N>> : std::true_type {};

template <class E>
constexpr bool isTextEnum() {
  return IsTextCases<decltype(jsonEnumCases(E{}))>::value;
}

// The case with the given integer code, if the enumeration lists it.
template <class E>
constexpr std::optional<E> enumFromRaw(int64_t raw) requires(!isTextEnum<E>()) {
  for (E candidate : jsonEnumCases(E{}).cases) {
    if (static_cast<int64_t>(candidate) == raw) return candidate;
  }
  return std::nullopt;
}

// The case with exactly this text (letter case included), if the enumeration lists it.
template <class E>
constexpr std::optional<E> enumFromRaw(std::string_view raw) requires(isTextEnum<E>()) {
  for (const auto& [candidate, text] : jsonEnumCases(E{}).cases) {
    if (text == raw) return candidate;
  }
  return std::nullopt;
}

template <class E>
constexpr auto rawValue(E value) {
  if constexpr (isTextEnum<E>()) {
    for (const auto& [candidate, text] : jsonEnumCases(E{}).cases) {
      if (candidate == value) return text;
    }
    return std::string_view{};
  } else {
    return static_cast<std::underlying_type_t<E>>(value);
  }
}

}  // namespace ambrell::json
