#pragma once

#include <chrono>
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include "AmbrellCore/coding/OptionalEquality.h"

namespace ambrell {

// How a value of 64 bits reads as the signed word a `PackedOptional` packs, and back.
template <class T> struct PackedWord;
template <> struct PackedWord<int64_t> {
  static int64_t toWord(int64_t value) noexcept { return value; }
  static int64_t fromWord(int64_t word) noexcept { return word; }
};
template <class Duration> struct PackedWord<std::chrono::sys_time<Duration>> {
  static int64_t toWord(std::chrono::sys_time<Duration> value) noexcept { return value.time_since_epoch().count(); }
  static std::chrono::sys_time<Duration> fromWord(int64_t word) noexcept {
    return std::chrono::sys_time<Duration>(Duration(word));
  }
};

// An optional integer or date in one word, where a `std::optional` takes two: the many records a
// session caches hold a dozen of them each. Values within 63 bits (every count, position, flag set
// and date the service sends) are kept in the word itself; any other is kept on the heap, so that
// every value reads back exactly as it was given. It reads like a `std::optional` of its value, but
// hands the value out by value: there is no stored value to refer to.
template <class T>
class PackedOptional : public OptionalEquality<PackedOptional<T>, T> {
 public:
  using value_type = T;

  PackedOptional() noexcept = default;
  PackedOptional(std::nullopt_t) noexcept {}
  PackedOptional(T value) { set(value); }
  PackedOptional(const std::optional<T>& value) {
    if (value) set(*value);
  }
  PackedOptional(const PackedOptional& other) {
    if (other) set(*other);
  }
  PackedOptional(PackedOptional&& other) noexcept : word_(std::exchange(other.word_, 0)) {}
  PackedOptional& operator=(const PackedOptional& other) {
    if (this != &other) assign(other.asOptional());
    return *this;
  }
  PackedOptional& operator=(PackedOptional&& other) noexcept {
    if (this != &other) {
      reset();
      word_ = std::exchange(other.word_, 0);
    }
    return *this;
  }
  PackedOptional& operator=(std::nullopt_t) noexcept {
    reset();
    return *this;
  }
  PackedOptional& operator=(T value) {
    assign(value);
    return *this;
  }
  PackedOptional& operator=(const std::optional<T>& value) {
    assign(value);
    return *this;
  }
  ~PackedOptional() { reset(); }

  bool has_value() const noexcept { return word_ != 0; }
  explicit operator bool() const noexcept { return has_value(); }
  T operator*() const noexcept {
    const int64_t word = isInline() ? static_cast<int64_t>(word_) >> 1 : *boxed();
    return PackedWord<T>::fromWord(word);
  }
  T value() const {
    if (!has_value()) throw std::bad_optional_access();
    return **this;
  }
  template <class U>
  T value_or(U&& fallback) const {
    return has_value() ? **this : static_cast<T>(std::forward<U>(fallback));
  }
  void reset() noexcept {
    if (has_value() && !isInline()) delete boxed();
    word_ = 0;
  }

  std::optional<T> asOptional() const { return has_value() ? std::optional<T>(**this) : std::nullopt; }
  template <class U>
    requires std::constructible_from<U, T>
  operator std::optional<U>() const {
    return has_value() ? std::optional<U>(**this) : std::nullopt;
  }

  friend auto operator<=>(const PackedOptional& a, const PackedOptional& b) { return a.asOptional() <=> b.asOptional(); }

 private:
  // Values from -2^62 up to 2^62 - 1 fit beside the tag bit.
  static constexpr int64_t inlineLimit = int64_t{1} << 62;

  void set(T value) {
    const int64_t word = PackedWord<T>::toWord(value);
    if (word >= -inlineLimit && word < inlineLimit) word_ = (static_cast<std::uint64_t>(word) << 1) | 1;
    else word_ = reinterpret_cast<std::uintptr_t>(new int64_t(word));
  }
  void assign(const std::optional<T>& value) {
    reset();
    if (value) set(*value);
  }
  bool isInline() const noexcept { return (word_ & 1) != 0; }
  int64_t* boxed() const noexcept { return reinterpret_cast<int64_t*>(word_); }

  // 0: none. Odd: a value v held as 2v + 1. Otherwise the address of the heap-held value.
  std::uintptr_t word_ = 0;
};

}  // namespace ambrell
