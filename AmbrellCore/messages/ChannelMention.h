#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/ChannelType.h"

namespace ambrell {

// A channel that a received message mentions. A channel kind the client does not know reads as
// `ChannelType::unknown` and is written back as that case's code.
struct ChannelMention {
  std::string id;
  std::string guild_id;
  ChannelType type{};
  std::string name;

  AMBRELL_JSON_CODABLE(ChannelMention);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &ChannelMention::id), json::field("guild_id", &ChannelMention::guild_id),
                      json::field("type", &ChannelMention::type), json::field("name", &ChannelMention::name)};
  }
};

}  // namespace ambrell
