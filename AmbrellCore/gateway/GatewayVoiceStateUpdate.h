#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// A voice-state change of the client. All five keys are always written: an absent id or video flag as
// null, so "no channel" is said explicitly rather than left out.
struct GatewayVoiceStateUpdate {
  std::optional<std::string> guild_id;
  std::optional<std::string> channel_id;
  bool self_mute;
  bool self_deaf;
  std::optional<bool> self_video;

  AMBRELL_JSON_CODABLE(GatewayVoiceStateUpdate);
  static constexpr auto codingFields() {
    using V = GatewayVoiceStateUpdate;
    return std::tuple{json::field("self_mute", &V::self_mute),
                      json::field("self_deaf", &V::self_deaf),
                      json::field("self_video", &V::self_video, json::writesNull),
                      json::field("channel_id", &V::channel_id, json::writesNull),
                      json::field("guild_id", &V::guild_id, json::writesNull)};
  }
};

}  // namespace ambrell
