#pragma once

#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/gateway/MergedPresences.h"

namespace ambrell {

// The payload of READY_SUPPLEMENTAL, which delivers the presences READY leaves out.
struct ReadySuppEvt {
  MergedPresences merged_presences;

  AMBRELL_JSON_CODABLE(ReadySuppEvt);
  static constexpr auto codingFields() {
    return std::tuple{json::field("merged_presences", &ReadySuppEvt::merged_presences)};
  }
};

}  // namespace ambrell
