/*
 * Plain record of a live stage, with a table that ties each JSON key to its member for the shared
 * coding code.
 */
#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/StageDiscovery.h"

namespace ambrell {

// A live stage in a guild's stage channel.
struct StageInstance {
  std::string id;
  std::string guild_id;
  std::string channel_id;
  std::string topic;
  // The braces give the value 0, which is neither public_ (1) nor guildOnly (2), so a
  // default-built instance has no listed level until one is set.
  StageDiscovery privacy_level{};
  bool discoverable_disabled = false;

  AMBRELL_JSON_CODABLE(StageInstance);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &StageInstance::id),
                      json::field("guild_id", &StageInstance::guild_id),
                      json::field("channel_id", &StageInstance::channel_id),
                      json::field("topic", &StageInstance::topic),
                      json::field("privacy_level", &StageInstance::privacy_level),
                      json::field("discoverable_disabled", &StageInstance::discoverable_disabled)};
  }
};

}  // namespace ambrell
