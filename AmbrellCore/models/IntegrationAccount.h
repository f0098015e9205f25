#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// An integration's account at the outside service.
struct IntegrationAccount {
  std::string id;
  std::string name;

  AMBRELL_JSON_CODABLE(IntegrationAccount);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &IntegrationAccount::id), json::field("name", &IntegrationAccount::name)};
  }
};

}  // namespace ambrell
