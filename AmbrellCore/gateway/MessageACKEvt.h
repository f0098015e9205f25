#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The payload of MESSAGE_ACK: the last message of a channel the account has read.
struct MessageACKEvt {
  std::string message_id;
  std::string channel_id;
  int64_t version;

  AMBRELL_JSON_CODABLE(MessageACKEvt);
  static constexpr auto codingFields() {
    return std::tuple{json::field("message_id", &MessageACKEvt::message_id),
                      json::field("channel_id", &MessageACKEvt::channel_id),
                      json::field("version", &MessageACKEvt::version)};
  }
};

}  // namespace ambrell
