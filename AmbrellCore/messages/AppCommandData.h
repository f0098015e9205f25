#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/OptionData.h"

namespace ambrell {

// The command that a command or autocomplete interaction invoked.
struct AppCommandData {
  std::string id;
  std::string name;
  // The command's kind as a plain number; any integer is accepted.
  int64_t type = 0;
  std::optional<std::vector<OptionData>> options;

  AMBRELL_JSON_CODABLE(AppCommandData);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &AppCommandData::id), json::field("name", &AppCommandData::name),
                      json::field("type", &AppCommandData::type), json::field("options", &AppCommandData::options)};
  }
};

}  // namespace ambrell
