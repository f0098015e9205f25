#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "AmbrellCore/coding/Codable.h"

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

}  // namespace ambrell

template <>
struct std::hash<ambrell::Snowflake> {
  std::size_t operator()(const ambrell::Snowflake& id) const noexcept { return id.hashValue(); }
};
