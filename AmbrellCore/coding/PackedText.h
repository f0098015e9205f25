#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "AmbrellCore/coding/OptionalEquality.h"
#include "AmbrellCore/coding/PackedOptional.h"

namespace ambrell {

// An optional text in one word, for a long text that many cached records may hold (a channel's
// topic): a boxed `std::string` costs the string's own allocation beside the one of its text, this a
// single allocation of the length and the bytes. It reads like a `std::optional<std::string>` but,
// as the other packed optionals, hands the text out by value (or as a view into its allocation).
template <>
class PackedOptional<std::string> : public OptionalEquality<PackedOptional<std::string>, std::string> {
 public:
  using value_type = std::string;

  PackedOptional() noexcept = default;
  PackedOptional(std::nullopt_t) noexcept {}
  PackedOptional(std::string_view text) { set(text); }
  PackedOptional(const std::string& text) { set(text); }
  PackedOptional(const char* text) { set(text); }
  PackedOptional(const std::optional<std::string>& text) {
    if (text) set(*text);
  }
  PackedOptional(const PackedOptional& other) {
    if (other) set(other.view());
  }
  PackedOptional(PackedOptional&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  // One assignment for every source (a text, `std::nullopt`, a `std::optional`, another box), made
  // through the constructors; the old text goes with `other`.
  PackedOptional& operator=(PackedOptional other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~PackedOptional() { reset(); }

  bool has_value() const noexcept { return block_ != nullptr; }
  explicit operator bool() const noexcept { return has_value(); }
  // The text, valid while this holds it unchanged; empty when there is none.
  std::string_view view() const noexcept {
    if (!block_) return {};
    Length size = 0;
    std::memcpy(&size, block_, sizeof size);
    return {block_ + sizeof size, size};
  }
  std::string operator*() const { return std::string(view()); }
  std::string value() const {
    if (!has_value()) throw std::bad_optional_access();
    return **this;
  }
  template <class U>
  std::string value_or(U&& fallback) const {
    return has_value() ? **this : static_cast<std::string>(std::forward<U>(fallback));
  }
  void reset() noexcept {
    delete[] block_;
    block_ = nullptr;
  }

  std::optional<std::string> asOptional() const { return has_value() ? std::optional<std::string>(**this) : std::nullopt; }
  template <class U>
    requires std::constructible_from<U, std::string>
  operator std::optional<U>() const {
    return has_value() ? std::optional<U>(**this) : std::nullopt;
  }

  friend auto operator<=>(const PackedOptional& a, const PackedOptional& b) { return a.asOptional() <=> b.asOptional(); }

 private:
  // Four bytes of length, not eight: a text's allocation is rounded up to 16 bytes, and with the
  // shorter prefix every fourth text fits in one step less.
  using Length = std::uint32_t;

  void set(std::string_view text) {
    if (text.size() > std::numeric_limits<Length>::max()) throw std::length_error("text too long to pack");
    const auto size = static_cast<Length>(text.size());
    block_ = new char[sizeof size + size];
    std::memcpy(block_, &size, sizeof size);
    if (size != 0) std::memcpy(block_ + sizeof size, text.data(), size);
  }

  // None, or the text's length followed by its bytes.
  char* block_ = nullptr;
};

}  // namespace ambrell
