/*
 * Lays out one object of the IDENTIFY payload and names the JSON key of each member.
 * GatewayIdentify holds it as an optional member and writes it through codingFields; the macro
 * used is the encode-only one, so the object is written and not read back.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// The cached-state versions a user account sends inside IDENTIFY.
struct ClientState {
  // No per-guild versions are kept: always written as {}.
  struct GuildVersion {
    // The struct has no fields to list, so it writes itself through this function instead of a
    // codingFields table.
    boost::json::value toJSON() const;
  };

  // The integer versions have no initialiser here, so set them before the object is encoded.
  int64_t api_code_version;
  GuildVersion guild_versions;
  std::string highest_last_message_id;
  std::optional<std::string> initial_guild_id;
  std::string private_channels_version;
  int64_t read_state_version;
  int64_t user_guild_settings_version;
  int64_t user_settings_version;

  AMBRELL_JSON_ENCODABLE(ClientState);
  static constexpr auto codingFields() {
    using C = ClientState;
    return std::tuple{json::field("api_code_version", &C::api_code_version),
                      json::field("guild_versions", &C::guild_versions),
                      json::field("highest_last_message_id", &C::highest_last_message_id),
                      json::field("initial_guild_id", &C::initial_guild_id),
                      json::field("private_channels_version", &C::private_channels_version),
                      json::field("read_state_version", &C::read_state_version),
                      json::field("user_guild_settings_version", &C::user_guild_settings_version),
                      json::field("user_settings_version", &C::user_settings_version)};
  }
};

}  // namespace ambrell
