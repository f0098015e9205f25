/*
 * Codes secrets as plain JSON strings, and reads integers that come either as numbers or as
 * decimal text.
 */
#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/util/DecimalText.h"
#include "AmbrellCore/util/Secret.h"

namespace ambrell::json {

Secret Codec<Secret>::decode(const JSONValue& value) { return Secret(std::string(value.string())); }

boost::json::value Codec<Secret>::encode(const Secret& secret) { return boost::json::value(secret.reveal()); }

int64_t decodeIntegerOrDecimalText(const JSONValue& value) {
  // Other kinds, null and booleans included, go to the integer codec, which fails them unless they
  // are numbers.
  if (value.kind() != JSONValue::Kind::string) return json::decode<int64_t>(value);
  const std::string_view text = value.string();
  if (auto number = parseDecimal<int64_t>(text)) return *number;
  value.fail(DecodingError::Kind::dataCorrupted, "Parsed JSON string <" + std::string(text) + "> is no Int.");
}

}  // namespace ambrell::json
