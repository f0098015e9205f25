/*
 * Keeps an id in the form it arrived in, text or number: the conversions and the writer ask the
 * variant for the number first and otherwise take the text.
 */
#include "AmbrellCore/coding/HybridSnowflake.h"

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/util/DecimalText.h"

namespace ambrell {

std::optional<int64_t> parseDecimalInt64(std::string_view text) { return parseDecimal<int64_t>(text); }

std::string HybridSnowflake::stringValue() const {
  if (const auto* number = std::get_if<int64_t>(&value_)) return std::to_string(*number);
  return std::get<Snowflake>(value_).str();
}

int64_t HybridSnowflake::intValue() const {
  if (const auto* number = std::get_if<int64_t>(&value_)) return *number;
  return parseDecimalInt64(std::get<Snowflake>(value_)).value_or(0);
}

HybridSnowflake HybridSnowflake::fromJSON(const JSONValue& value) {
  const auto element = value.element();
  if (element.is_string()) return HybridSnowflake(std::string(value.string()));
  // simdjson reports integers above the signed 64-bit maximum as unsigned, so 9223372036854775808
  // fails below, as do 1.0 and null.
  if (element.is_int64()) return HybridSnowflake(int64_t(element));
  value.failExpecting("String or Int");
}

boost::json::value HybridSnowflake::toJSON() const {
  if (const auto* number = std::get_if<int64_t>(&value_)) return boost::json::value(*number);
  return std::get<Snowflake>(value_).toJSON();
}

}  // namespace ambrell
