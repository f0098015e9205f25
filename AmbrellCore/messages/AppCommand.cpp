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

namespace json {

AppCommand::CommandType Codec<AppCommand::CommandType>::decode(const JSONValue& value) {
  if (value.isNull()) return AppCommand::CommandType::slash;
  if (auto type = AppCommand::commandType(json::decode<int64_t>(value))) return *type;
  // The service's own error for this value names no path.
  throw DecodingError(DecodingError::Kind::dataCorrupted, {}, "Int value could not be cast to a valid command type");
}

boost::json::value Codec<AppCommand::CommandType>::encode(AppCommand::CommandType type) {
  return boost::json::value(int64_t(type));
}

}  // namespace json

}  // namespace ambrell
