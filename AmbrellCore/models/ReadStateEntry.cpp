/*
 * Builds read-state entries by value: one method starts from plain values, the other returns a
 * changed copy and leaves the entry it is called on untouched.
 */
#include "AmbrellCore/models/ReadStateEntry.h"

namespace ambrell {

ReadStateEntry ReadStateEntry::make(std::string id, std::optional<std::string> lastMessageID,
                                    std::optional<Date> lastPinTimestamp, std::optional<int64_t> mention_count) {
  ReadStateEntry entry{.id = std::move(id), .last_pin_timestamp = lastPinTimestamp, .mention_count = mention_count};
  // Without a message id the field stays absent instead of holding an empty text.
  if (lastMessageID) entry.last_message_id = HybridSnowflake(std::move(*lastMessageID));
  return entry;
}

ReadStateEntry ReadStateEntry::updatingLastMessage(std::string messageID) const {
  ReadStateEntry entry = *this;
  entry.last_message_id = HybridSnowflake(std::move(messageID));
  return entry;
}

}  // namespace ambrell
