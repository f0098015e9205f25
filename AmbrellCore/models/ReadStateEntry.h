#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/PackedOptional.h"
#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/coding/HybridSnowflake.h"
#include "AmbrellCore/coding/Snowflake.h"

namespace ambrell {

// How far the user has read one channel (`ReadState::Entry`).
struct ReadStateEntry {
  // The channel id.
  Snowflake id;
  // The last message the user has read; the service sends it as text or as a number.
  std::optional<HybridSnowflake> last_message_id;
  PackedOptional<Date> last_pin_timestamp;
  PackedOptional<int64_t> mention_count;

  // An entry built by the client; the last message id is kept as text.
  static ReadStateEntry make(std::string id, std::optional<std::string> lastMessageID,
                             std::optional<Date> lastPinTimestamp, std::optional<int64_t> mention_count);

  // This entry with `messageID` (as text) as the last message read; everything else kept.
  ReadStateEntry updatingLastMessage(std::string messageID) const;

  AMBRELL_JSON_CODABLE(ReadStateEntry);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &ReadStateEntry::id),
                      json::field("last_message_id", &ReadStateEntry::last_message_id),
                      json::field("last_pin_timestamp", &ReadStateEntry::last_pin_timestamp),
                      json::field("mention_count", &ReadStateEntry::mention_count)};
  }
};

}  // namespace ambrell
