#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/Activity.h"
#include "AmbrellCore/models/ActivityButton.h"

namespace ambrell {

// A presence activity as the client sends it in a presence update. Absent fields are left out, so a
// custom status is just {"name":"Custom Status","type":4,"state":…}.
struct ActivityOutgoing {
  std::string name;
  ActivityType type;
  std::optional<std::string> url;
  std::optional<int64_t> created_at;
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
  std::optional<std::vector<ActivityButton>> buttons;

  // The activity sent back as it came, emoji included. Its buttons are left out: a received activity has
  // only their labels, and the service wants a label and an address for each.
  static ActivityOutgoing fromActivity(const Activity& activity);

  AMBRELL_JSON_CODABLE(ActivityOutgoing);
  static constexpr auto codingFields() {
    return std::tuple{json::field("name", &ActivityOutgoing::name),
                      json::field("type", &ActivityOutgoing::type),
                      json::field("url", &ActivityOutgoing::url),
                      json::field("created_at", &ActivityOutgoing::created_at),
                      json::field("timestamps", &ActivityOutgoing::timestamps),
                      json::field("application_id", &ActivityOutgoing::application_id),
                      json::field("details", &ActivityOutgoing::details),
                      json::field("state", &ActivityOutgoing::state),
                      json::field("emoji", &ActivityOutgoing::emoji),
                      json::field("party", &ActivityOutgoing::party),
                      json::field("assets", &ActivityOutgoing::assets),
                      json::field("secrets", &ActivityOutgoing::secrets),
                      json::field("instance", &ActivityOutgoing::instance),
                      json::field("flags", &ActivityOutgoing::flags),
                      json::field("buttons", &ActivityOutgoing::buttons)};
  }
};

}  // namespace ambrell
