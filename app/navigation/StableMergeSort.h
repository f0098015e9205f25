#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace tarnwick {

// Sorts `items` stably by `precedes(a, b)` ("a must stand ahead of b"). A merge sort that only ever
// indexes inside its two runs, so it stays memory-safe and ends even when `precedes` is not a strict
// weak order (the standard sorts are undefined then); the order it gives is fixed only where the test
// is consistent. An element moves ahead of an earlier one only when the test says so.
template <class T, class Precedes>
void stableMergeSort(std::vector<T>& items, Precedes precedes) {
  const std::size_t count = items.size();
  if (count < 2) return;
  std::vector<T> buffer(count);
  std::vector<T>* from = &items;
  std::vector<T>* to = &buffer;
  for (std::size_t width = 1; width < count; width *= 2) {
    for (std::size_t start = 0; start < count; start += 2 * width) {
      const std::size_t middle = std::min(start + width, count);
      const std::size_t end = std::min(start + 2 * width, count);
      std::size_t left = start;
      std::size_t right = middle;
      std::size_t out = start;
      while (left < middle && right < end) {
        // Take from the right run only when its element must precede: equal elements keep their order.
        if (precedes((*from)[right], (*from)[left])) (*to)[out++] = std::move((*from)[right++]);
        else (*to)[out++] = std::move((*from)[left++]);
      }
      while (left < middle) (*to)[out++] = std::move((*from)[left++]);
      while (right < end) (*to)[out++] = std::move((*from)[right++]);
    }
    std::swap(from, to);
  }
  if (from != &items) items = std::move(*from);
}

}  // namespace tarnwick
