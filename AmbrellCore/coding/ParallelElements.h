#pragma once

// The reading of one long JSON array of large records on several threads at once (part of the coding
// machinery: include Coding.h, which includes this). The parsed document is only read, so its elements
// can be read side by side; the calling thread reads along and returns when every element is read.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "AmbrellCore/coding/JSONValue.h"

namespace ambrell::json {

template <class T> T decode(const JSONValue& value);

namespace detail {

// Threads besides the calling one, where the machine has the cores: a READY's guilds (tens to a few
// hundred) read about a quarter faster on eight threads than on four.
constexpr unsigned kMostHelperThreads = 7;
// An array shorter than this is read on the calling thread alone: a thread costs more than its share.
constexpr std::size_t kShortestParallelArray = 8;

}  // namespace detail

// The elements of a JSON array, each read as T, in order; the same result, and on failure the same
// error (that of the first element that fails), as reading them one after another.
template <class T>
std::vector<T> decodeElementsInParallel(const JSONValue& value) {
  const JSONArray array = value.array();
  std::vector<simdjson::dom::element> elements;
  elements.reserve(array.size());
  for (const JSONValue element : array) elements.push_back(element.element());
  const std::size_t count = elements.size();

  std::vector<T> records(count);
  std::atomic<std::size_t> next{0};
  // Elements are handed out in order and every element taken is read, so every element before a
  // failing one is read too; the failure at the lowest index is then the one a reading in order meets
  // first. After a failure no more elements are taken.
  std::atomic<bool> failed{false};
  std::mutex failureMutex;
  std::size_t failureIndex = count;
  std::exception_ptr failure;
  const auto readElements = [&] {
    while (!failed.load(std::memory_order_relaxed)) {
      const std::size_t index = next++;
      if (index >= count) return;
      try {
        records[index] = json::decode<T>(JSONValue(elements[index], &value, index));
      } catch (...) {
        const std::lock_guard lock(failureMutex);
        if (index < failureIndex) {
          failureIndex = index;
          failure = std::current_exception();
        }
        failed.store(true, std::memory_order_relaxed);
      }
    }
  };

  const unsigned helpers =
      count < detail::kShortestParallelArray
          ? 0
          : std::min({detail::kMostHelperThreads, std::max(1u, std::thread::hardware_concurrency()) - 1,
                      static_cast<unsigned>(count - 1)});
  std::vector<std::jthread> threads;
  threads.reserve(helpers);
  for (unsigned index = 0; index < helpers; ++index) {
    try {
      threads.emplace_back(readElements);
    } catch (const std::system_error&) {
      // No more threads to be had: the ones there are, the calling one at least, read the whole list
      // all the same, with the same result; only the time it takes differs.
      break;
    }
  }
  readElements();
  threads.clear();  // joins
  if (failure) std::rethrow_exception(failure);
  return records;
}

}  // namespace ambrell::json
