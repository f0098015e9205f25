/*
 * Reads a command option by hand, since the C++ type of "value" depends on the option's "type",
 * and writes the value back bare.
 */
#include "AmbrellCore/messages/OptionData.h"

#include "AmbrellCore/coding/Coding.h"

namespace ambrell {

boost::json::value OptionData::Value::toJSON() const {
  // The alternative held picks the encoding: an int64_t 5 becomes the number 5, a bool true
  // becomes true.
  return std::visit([](const auto& held) { return json::encode(held); }, carried);
}

namespace {

template <class T>
OptionData::Value requiredValue(const JSONObject& object) {
  return OptionData::Value{object.required<T>("value")};
}

}  // namespace

OptionData OptionData::fromJSON(const JSONValue& value) {
  const JSONObject object = value.object();
  OptionData option;
  option.name = object.required<std::string>("name");
  option.type = object.required<CommandOptionType>("type");
  // Each nested option is an OptionData too, so it comes back through this same function.
  option.options = object.optional<std::vector<OptionData>>("options");
  option.focused = object.optional<bool>("focused");
  // Needs option.type, so it must stay after the read of "type".
  switch (option.type) {
    case CommandOptionType::string: option.value = requiredValue<std::string>(object); break;
    case CommandOptionType::integer: option.value = requiredValue<int64_t>(object); break;
    case CommandOptionType::boolean: option.value = requiredValue<bool>(object); break;
    case CommandOptionType::number: option.value = requiredValue<double>(object); break;
    default: break;
  }
  return option;
}

}  // namespace ambrell
