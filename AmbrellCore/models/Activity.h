#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/ActivityAssets.h"
#include "AmbrellCore/models/ActivityEmoji.h"
#include "AmbrellCore/models/ActivityParty.h"
#include "AmbrellCore/models/ActivitySecrets.h"
#include "AmbrellCore/models/ActivityTimestamps.h"
#include "AmbrellCore/models/ActivityType.h"

namespace ambrell {

// A presence activity as the service delivers it: a game, a stream, music, a custom status….
struct Activity {
  std::string name;
  ActivityType type;
  std::optional<std::string> url;
  // Milliseconds since 1970; read from a number or from decimal text, which the service sends alike.
  int64_t created_at = 0;
  std::optional<ActivityTimestamps> timestamps;
  std::optional<std::string> application_id;
  std::optional<std::string> details;
  std::optional<std::string> state;
  std::optional<ActivityEmoji> emoji;
  std::optional<ActivityParty> party;
  std::optional<ActivityAssets> assets;
  std::optional<ActivitySecrets> secrets;
  std::optional<bool> instance;
  std::optional<int64_t> flags;
  // Button labels; their addresses are not handed to other users.
  std::optional<std::vector<std::string>> buttons;

  bool operator==(const Activity&) const = default;

  // Logs an activity that a presence leaves out because it cannot be read; the presence keeps the others.
  static void reportUnreadable(const DecodingError& error);

  AMBRELL_JSON_CODABLE(Activity);
  static constexpr auto codingFields() {
    return std::tuple{json::field("name", &Activity::name),
                      json::field("type", &Activity::type),
                      json::field("url", &Activity::url),
                      json::field("created_at", &Activity::created_at, json::integerOrDecimalText),
                      json::field("timestamps", &Activity::timestamps),
                      json::field("application_id", &Activity::application_id),
                      json::field("details", &Activity::details),
                      json::field("state", &Activity::state),
                      json::field("emoji", &Activity::emoji),
                      json::field("party", &Activity::party),
                      json::field("assets", &Activity::assets),
                      json::field("secrets", &Activity::secrets),
                      json::field("instance", &Activity::instance),
                      json::field("flags", &Activity::flags),
                      json::field("buttons", &Activity::buttons)};
  }
};

}  // namespace ambrell
