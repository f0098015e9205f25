#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/PackedOptional.h"

namespace ambrell {

// The id of a record (a channel, a role, a permission overwrite…), read and written as the service's
// text. Almost every id is canonical decimal text (digits, no leading zero, within 63 bits) and is
// held as that number in one word, so the many ids a session caches cost no allocation; any other
// text ("@me", "", "0123", a name a test gives) is kept as it came, on the heap. Either way it reads
// back as exactly the text it was made from, compares and orders as that text, and converts to
// `std::string` where text is expected.
class Snowflake {
 public:
  Snowflake() noexcept = default;
  Snowflake(std::string_view text);
  Snowflake(const std::string& text) : Snowflake(std::string_view(text)) {}
  Snowflake(const char* text) : Snowflake(std::string_view(text)) {}
  Snowflake(const Snowflake& other);
  Snowflake(Snowflake&& other) noexcept : word_(other.word_) { other.word_ = 0; }
  Snowflake& operator=(const Snowflake& other);
  Snowflake& operator=(Snowflake&& other) noexcept;
  ~Snowflake() { release(); }

  std::string str() const;
  operator std::string() const { return str(); }
  bool empty() const noexcept { return word_ == 0; }
  std::size_t size() const;

  friend bool operator==(const Snowflake& a, const Snowflake& b);
  friend bool operator==(const Snowflake& id, std::string_view text);
  friend bool operator==(const Snowflake& id, const std::string& text) { return id == std::string_view(text); }
  friend bool operator==(const Snowflake& id, const char* text) { return id == std::string_view(text); }
  friend std::strong_ordering operator<=>(const Snowflake& a, const Snowflake& b);
  friend std::strong_ordering operator<=>(const Snowflake& id, std::string_view text);
  friend std::strong_ordering operator<=>(const Snowflake& id, const std::string& text) {
    return id <=> std::string_view(text);
  }
  friend std::strong_ordering operator<=>(const Snowflake& id, const char* text) { return id <=> std::string_view(text); }
  friend std::string operator+(const Snowflake& id, std::string_view text) { return id.str().append(text); }
  friend std::string operator+(std::string_view text, const Snowflake& id) { return std::string(text) + id.str(); }
  friend std::string operator+(const Snowflake& id, const char* text) { return id + std::string_view(text); }
  friend std::string operator+(const char* text, const Snowflake& id) { return std::string_view(text) + id; }
  friend std::string operator+(const Snowflake& id, const std::string& text) { return id + std::string_view(text); }
  friend std::string operator+(const std::string& text, const Snowflake& id) { return std::string_view(text) + id; }
  friend std::ostream& operator<<(std::ostream& stream, const Snowflake& id);
  // Equal ids hash alike (see std::hash below).
  std::size_t hashValue() const noexcept;

  // A JSON string, as the service sends ids; anything else is a type mismatch.
  static Snowflake fromJSON(const JSONValue& value);
  boost::json::value toJSON() const;

 private:
  friend class PackedOptional<Snowflake>;

  // Room for the decimal text of any number held.
  using DigitBuffer = std::array<char, 20>;

  // The text, written into `digits` when the id is held as a number.
  std::string_view view(DigitBuffer& digits) const;
  bool isNumber() const noexcept { return (word_ & 1) != 0; }
  const std::string* text() const noexcept { return reinterpret_cast<const std::string*>(word_); }
  void release() noexcept;

  // 0: the empty text. Odd: a number n held as 2n + 1. Otherwise the address of the heap-held text.
  std::uintptr_t word_ = 0;
  static_assert(sizeof(std::uintptr_t) == 8, "a number of 63 bits and its tag share one word");
};


// An optional id in one word, where a `std::optional` takes two: the word that no id takes (2, neither
// a number nor the address of a text) stands for none. It reads like a `std::optional<Snowflake>`.
template <>
class PackedOptional<Snowflake> : public OptionalEquality<PackedOptional<Snowflake>, Snowflake> {
 public:
  using value_type = Snowflake;

  PackedOptional() noexcept { id_.word_ = noneWord; }
  PackedOptional(std::nullopt_t) noexcept : PackedOptional() {}
  PackedOptional(Snowflake id) noexcept : id_(std::move(id)) {}
  PackedOptional(std::string_view text) : id_(text) {}
  PackedOptional(const std::string& text) : id_(text) {}
  PackedOptional(const char* text) : id_(text) {}
  template <class U>
    requires std::constructible_from<Snowflake, const U&>
  PackedOptional(const std::optional<U>& id) : PackedOptional() {
    if (id) emplace(*id);
  }
  PackedOptional(const PackedOptional& other) : PackedOptional() {
    if (other) emplace(*other);
  }
  PackedOptional(PackedOptional&& other) noexcept : id_(std::move(other.id_)) { other.id_.word_ = noneWord; }
  PackedOptional& operator=(const PackedOptional& other) {
    if (this != &other) *this = PackedOptional(other);
    return *this;
  }
  PackedOptional& operator=(PackedOptional&& other) noexcept {
    if (this != &other) {
      reset();
      id_.word_ = other.id_.word_;
      other.id_.word_ = noneWord;
    }
    return *this;
  }
  PackedOptional& operator=(std::nullopt_t) noexcept {
    reset();
    return *this;
  }
  template <class U>
    requires std::constructible_from<Snowflake, U&&>
  PackedOptional& operator=(U&& id) {
    emplace(std::forward<U>(id));
    return *this;
  }
  // A none leaves no word for the id to free.
  ~PackedOptional() {
    if (!has_value()) id_.word_ = 0;
  }

  bool has_value() const noexcept { return id_.word_ != noneWord; }
  explicit operator bool() const noexcept { return has_value(); }
  const Snowflake& operator*() const noexcept { return id_; }
  Snowflake& operator*() noexcept { return id_; }
  const Snowflake* operator->() const noexcept { return &id_; }
  Snowflake* operator->() noexcept { return &id_; }
  const Snowflake& value() const {
    if (!has_value()) throw std::bad_optional_access();
    return id_;
  }
  template <class U>
  Snowflake value_or(U&& fallback) const {
    return has_value() ? id_ : Snowflake(std::forward<U>(fallback));
  }
  template <class... Args>
  Snowflake& emplace(Args&&... args) {
    Snowflake id(std::forward<Args>(args)...);
    reset();
    id_.word_ = 0;
    id_ = std::move(id);
    return id_;
  }
  void reset() noexcept {
    if (has_value()) id_ = Snowflake();
    id_.word_ = noneWord;
  }
  std::optional<Snowflake> asOptional() const { return has_value() ? std::optional<Snowflake>(id_) : std::nullopt; }
  template <class U>
    requires std::constructible_from<U, const Snowflake&>
  operator std::optional<U>() const {
    return has_value() ? std::optional<U>(id_) : std::nullopt;
  }

 private:
  static constexpr std::uintptr_t noneWord = 2;

  Snowflake id_;
};

}  // namespace ambrell

template <>
struct std::hash<ambrell::Snowflake> {
  std::size_t operator()(const ambrell::Snowflake& id) const noexcept { return id.hashValue(); }
};
