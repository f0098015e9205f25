#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "AmbrellCore/coding/OptionalEquality.h"

namespace ambrell {

// An optional value kept on the heap, for a large record that a record holds but seldom has: empty, it
// costs one pointer where a `std::optional` would hold the whole record inline. It is a value like
// `std::optional`: a copy is deep, and two compare equal when both are empty or both hold equal values.
// The JSON coding reads and writes it as it does `std::optional`. A box moved from is empty.
template <class T>
class HeapOptional : public OptionalEquality<HeapOptional<T>, T> {
 public:
  using value_type = T;

  HeapOptional() noexcept = default;
  HeapOptional(std::nullopt_t) noexcept {}
  HeapOptional(T value) : value_(std::make_unique<T>(std::move(value))) {}
  // From the inline form, so that a caller holding a `std::optional` can hand it over as it is.
  HeapOptional(const std::optional<T>& value) : value_(value ? std::make_unique<T>(*value) : nullptr) {}
  HeapOptional(std::optional<T>&& value) : value_(value ? std::make_unique<T>(std::move(*value)) : nullptr) {}
  HeapOptional(const HeapOptional& other) : value_(other ? std::make_unique<T>(*other) : nullptr) {}
  HeapOptional(HeapOptional&&) noexcept = default;

  // Assigning a value to a box that holds one assigns in place; an empty box allocates.
  HeapOptional& operator=(const HeapOptional& other) {
    if (!other) reset();
    else if (value_) *value_ = *other;
    else value_ = std::make_unique<T>(*other);
    return *this;
  }
  HeapOptional& operator=(HeapOptional&&) noexcept = default;
  HeapOptional& operator=(std::nullopt_t) noexcept {
    reset();
    return *this;
  }
  HeapOptional& operator=(T value) {
    if (value_) *value_ = std::move(value);
    else value_ = std::make_unique<T>(std::move(value));
    return *this;
  }

  template <class... Args>
  T& emplace(Args&&... args) {
    value_ = std::make_unique<T>(std::forward<Args>(args)...);
    return *value_;
  }
  void reset() noexcept { value_.reset(); }

  bool has_value() const noexcept { return value_ != nullptr; }
  explicit operator bool() const noexcept { return has_value(); }

  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return value_.get(); }
  const T* operator->() const { return value_.get(); }
  T& value() {
    if (!value_) throw std::bad_optional_access();
    return *value_;
  }
  const T& value() const {
    if (!value_) throw std::bad_optional_access();
    return *value_;
  }
  template <class U>
  T value_or(U&& fallback) const {
    return value_ ? *value_ : static_cast<T>(std::forward<U>(fallback));
  }
  // The inline form, for a caller that takes a `std::optional`.
  operator std::optional<T>() const { return value_ ? std::optional<T>(*value_) : std::nullopt; }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace ambrell
