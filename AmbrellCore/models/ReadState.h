#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/ReadStateEntry.h"

namespace ambrell {

// The read state of the account's channels, as READY delivers it.
struct ReadState {
  using Entry = ReadStateEntry;

  std::vector<Entry> entries;
  bool partial = false;
  int64_t version = 0;

  AMBRELL_JSON_CODABLE(ReadState);
  static constexpr auto codingFields() {
    return std::tuple{json::field("entries", &ReadState::entries), json::field("partial", &ReadState::partial),
                      json::field("version", &ReadState::version)};
  }
};

}  // namespace ambrell
