#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/PartialApplication.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

// A resolved invite. It has no guild field: nothing of the invited guild reaches the client through it.
struct Invite {
  std::string code;
  // The channel as the service sends it with an invite, partial.
  std::optional<Channel> channel;
  std::optional<User> inviter;
  std::optional<int64_t> target_type;
  std::optional<User> target_user;
  std::optional<PartialApplication> target_application;
  // Present when counts were asked for.
  std::optional<int64_t> approximate_presence_count;
  std::optional<int64_t> approximate_member_count;
  std::optional<Date> expires_at;

  // One line: "Invite" and the record's JSON.
  std::string debugDescription() const;

  AMBRELL_JSON_CODABLE(Invite);
  static constexpr auto codingFields() {
    return std::tuple{json::field("code", &Invite::code),
                      json::field("channel", &Invite::channel),
                      json::field("inviter", &Invite::inviter),
                      json::field("target_type", &Invite::target_type),
                      json::field("target_user", &Invite::target_user),
                      json::field("target_application", &Invite::target_application),
                      json::field("approximate_presence_count", &Invite::approximate_presence_count),
                      json::field("approximate_member_count", &Invite::approximate_member_count),
                      json::field("expires_at", &Invite::expires_at)};
  }
};

}  // namespace ambrell
