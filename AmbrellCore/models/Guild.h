#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/models/StageInstance.h"
#include "AmbrellCore/models/VoiceState.h"

namespace ambrell {

// A guild's properties, as GUILD_CREATE, GUILD_UPDATE and the guild request deliver them and as the
// `properties` of a READY guild. The service's numeric codes (verification level, notification and
// content-filter settings, MFA level, boost tier, NSFW level) are held as plain integers, so a code the
// client has not met cannot fail the guild.
struct Guild {
  std::string id;
  std::string name;
  // The hash of the guild's icon; one beginning "a_" is animated.
  std::optional<std::string> icon;
  std::optional<std::string> splash;
  std::optional<std::string> banner;
  std::optional<std::string> description;
  // Empty for the direct-message pseudo guild, which has no owner.
  std::string owner_id;
  std::optional<std::string> afk_channel_id;
  std::optional<int64_t> afk_timeout;
  std::optional<int64_t> verification_level;
  std::optional<int64_t> default_message_notifications;
  std::optional<int64_t> explicit_content_filter;
  // Absent reads as none.
  std::vector<std::string> features;
  std::optional<int64_t> mfa_level;
  std::optional<std::string> system_channel_id;
  std::optional<std::string> rules_channel_id;
  std::optional<Date> joined_at;
  std::optional<int64_t> premium_tier;
  std::optional<std::string> preferred_locale;
  std::optional<int64_t> nsfw_level;
  std::optional<std::vector<StageInstance>> stage_instances;
  std::optional<std::vector<VoiceState>> voice_states;
  // Absent reads as false.
  bool premium_progress_bar_enabled = false;

  AMBRELL_JSON_CODABLE(Guild);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &Guild::id),
                      json::field("name", &Guild::name),
                      json::field("icon", &Guild::icon),
                      json::field("splash", &Guild::splash),
                      json::field("banner", &Guild::banner),
                      json::field("description", &Guild::description),
                      json::field("owner_id", &Guild::owner_id),
                      json::field("afk_channel_id", &Guild::afk_channel_id),
                      json::field("afk_timeout", &Guild::afk_timeout),
                      json::field("verification_level", &Guild::verification_level),
                      json::field("default_message_notifications", &Guild::default_message_notifications),
                      json::field("explicit_content_filter", &Guild::explicit_content_filter),
                      json::field("features", &Guild::features, json::defaultWhenMissing),
                      json::field("mfa_level", &Guild::mfa_level),
                      json::field("system_channel_id", &Guild::system_channel_id),
                      json::field("rules_channel_id", &Guild::rules_channel_id),
                      json::field("joined_at", &Guild::joined_at),
                      json::field("premium_tier", &Guild::premium_tier),
                      json::field("preferred_locale", &Guild::preferred_locale),
                      json::field("nsfw_level", &Guild::nsfw_level),
                      json::field("stage_instances", &Guild::stage_instances),
                      json::field("voice_states", &Guild::voice_states),
                      json::field("premium_progress_bar_enabled", &Guild::premium_progress_bar_enabled,
                                  json::defaultWhenMissing)};
  }
};

}  // namespace ambrell
