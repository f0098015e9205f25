/*
 * Converts permission sets to and from decimal text, and to debug text.
 */
#include "AmbrellCore/models/Permissions.h"

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/util/DecimalText.h"

namespace ambrell {

std::string Permissions::debugDescription() const { return "Permissions(" + std::to_string(rawValue) + ")"; }

Permissions Permissions::fromJSON(const JSONValue& value) {
  // parseDecimal yields no value for unusable text, which becomes 0, the empty set.
  return Permissions(parseDecimal<uint64_t>(value.string()).value_or(0));
}

boost::json::value Permissions::toJSON() const { return boost::json::value(std::to_string(rawValue)); }

}  // namespace ambrell
