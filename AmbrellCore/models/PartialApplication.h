#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// An application's id and flag bits, as a bot's READY and an invite carry it. No bit is named.
struct PartialApplication {
  std::string id;
  int64_t flags = 0;

  AMBRELL_JSON_CODABLE(PartialApplication);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &PartialApplication::id), json::field("flags", &PartialApplication::flags)};
  }
};

}  // namespace ambrell
