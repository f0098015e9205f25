#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Snowflake.h"

namespace ambrell {

// An id that the service sends sometimes as text and sometimes as a number; it keeps the form it came in
// and is written back in that form. The text is held as a `Snowflake`: an id's text costs no allocation.
class HybridSnowflake {
 public:
  HybridSnowflake() = default;
  explicit HybridSnowflake(std::string text) : value_(Snowflake(text)) {}
  explicit HybridSnowflake(int64_t number) : value_(number) {}

  bool isNumber() const { return std::holds_alternative<int64_t>(value_); }
  // The decimal text of a number, or the text as it came.
  std::string stringValue() const;
  // The number, or the text read as a decimal integer (optional sign, digits, within 64 bits); 0 otherwise.
  int64_t intValue() const;

  // A JSON string, or a JSON integer within 64 bits; anything else is a type mismatch.
  static HybridSnowflake fromJSON(const JSONValue& value);
  boost::json::value toJSON() const;

 private:
  std::variant<Snowflake, int64_t> value_;
};

// The signed 64-bit decimal integer that `text` holds (an optional sign then digits), if it is one.
std::optional<int64_t> parseDecimalInt64(std::string_view text);
// The same for an id's text. (A template, so that a std::string still reads as a view.)
template <std::same_as<Snowflake> Id>
std::optional<int64_t> parseDecimalInt64(const Id& id) {
  return parseDecimalInt64(std::string_view(id.str()));
}

}  // namespace ambrell
