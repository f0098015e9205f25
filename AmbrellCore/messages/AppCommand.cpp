/*
 * Maps command type codes to the named kinds, giving nothing for an unnamed bare number but
 * accepting null and unnamed codes from JSON.
 */
#include "AmbrellCore/messages/AppCommand.h"

#include "AmbrellCore/coding/Coding.h"

namespace ambrell {

std::optional<AppCommand::CommandType> AppCommand::commandType(int64_t raw) {
  switch (raw) {
    case 1: return CommandType::slash;
    case 2: return CommandType::user;
    case 3: return CommandType::message;
    default: return std::nullopt;
  }
}

AppCommand::CommandType AppCommand::CommandType::fromJSON(const JSONValue& value) {
  // Null has to be caught first, as it holds no integer to decode.
  if (value.isNull()) return slash;
  return fromRaw(json::decode<int64_t>(value));
}

}  // namespace ambrell
