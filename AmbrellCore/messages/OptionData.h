#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/CommandOptionType.h"

namespace ambrell {

// One option the user filled in when invoking a command, possibly with options nested under it.
struct OptionData {
  // The value of a string, integer, number or boolean option; written as the bare JSON value.
  struct Value {
    std::variant<std::string, int64_t, double, bool> carried;

    // The carried value when it is a T (std::string, int64_t, double or bool), else nothing: an integer
    // is no double, nor a double an integer.
    template <class T>
    std::optional<T> value() const {
      if (const T* held = std::get_if<T>(&carried)) return *held;
      return std::nullopt;
    }

    boost::json::value toJSON() const;
  };

  std::string name;
  CommandOptionType type{};
  std::optional<Value> value;
  std::optional<std::vector<OptionData>> options;
  std::optional<bool> focused;

  // Reads "name", "type", "options" and "focused", then "value" as the type says; options of the other
  // types have no value, even when the service sends one.
  static OptionData fromJSON(const JSONValue& value);

  AMBRELL_JSON_ENCODABLE(OptionData);
  static constexpr auto codingFields() {
    return std::tuple{json::field("name", &OptionData::name), json::field("type", &OptionData::type),
                      json::field("value", &OptionData::value), json::field("options", &OptionData::options),
                      json::field("focused", &OptionData::focused)};
  }
};

}  // namespace ambrell
