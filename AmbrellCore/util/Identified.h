#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

namespace ambrell {

// Helpers for collections of records that carry an `id`, compared as exact text.

template <class Collection>
std::optional<std::size_t> firstIndex(const Collection& elements, std::string_view id) {
  std::size_t index = 0;
  for (const auto& element : elements) {
    if (element.id == id) return index;
    ++index;
  }
  return std::nullopt;
}

// Removes every element with that id; the others keep their order.
template <class Collection>
void removeAll(Collection& elements, std::string_view id) {
  elements.erase(std::remove_if(elements.begin(), elements.end(), [id](const auto& element) { return element.id == id; }),
                 elements.end());
}

}  // namespace ambrell
