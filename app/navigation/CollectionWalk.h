#pragma once

#include <algorithm>
#include <iterator>
#include <optional>

namespace tarnwick {

// The element after the first one equal to `item`; past the last, the first when `loop`. None on an
// empty collection, or when no element equals `item`.
template <class Collection, class T>
std::optional<T> after(const Collection& collection, const T& item, bool loop) {
  const auto found = std::find(std::begin(collection), std::end(collection), item);
  if (found == std::end(collection)) return std::nullopt;
  const auto next = std::next(found);
  if (next != std::end(collection)) return *next;
  return loop ? std::optional<T>(*std::begin(collection)) : std::nullopt;
}

// The element before the first one equal to `item`; before the first, the last when `loop`. None on
// an empty collection, or when no element equals `item`.
template <class Collection, class T>
std::optional<T> before(const Collection& collection, const T& item, bool loop) {
  const auto found = std::find(std::begin(collection), std::end(collection), item);
  if (found == std::end(collection)) return std::nullopt;
  if (found != std::begin(collection)) return *std::prev(found);
  return loop ? std::optional<T>(*std::prev(std::end(collection))) : std::nullopt;
}

}  // namespace tarnwick
