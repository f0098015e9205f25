#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/CurrentUser.h"
#include "AmbrellCore/models/Member.h"
#include "AmbrellCore/models/PreloadedGuild.h"
#include "AmbrellCore/models/ReadState.h"
#include "AmbrellCore/models/User.h"
#include "AmbrellCore/models/UserSettings.h"

namespace ambrell {

// The READY payload of a user account: the state the client starts from.
struct ReadyEvt {
  int64_t v;
  CurrentUser user;
  std::vector<User> users;
  std::vector<PreloadedGuild> guilds;
  std::string session_id;
  std::optional<UserSettings> user_settings;
  std::string user_settings_proto;  // Base64 of the serialised settings message, handed on undecoded
  std::vector<Channel> private_channels;
  // One list per entry of `guilds`, at the same position; the lengths are not checked here.
  std::vector<std::vector<Member>> merged_members;
  ReadState read_state;
  // Where to resume this session, when the service names a place; the socket resumes there.
  std::optional<std::string> resume_gateway_url;

  AMBRELL_JSON_DECODABLE(ReadyEvt);
  static constexpr auto codingFields() {
    using R = ReadyEvt;
    return std::tuple{json::field("v", &R::v),
                      json::field("user", &R::user),
                      json::field("users", &R::users),
                      // most of a large READY, read a few guilds at a time
                      json::field("guilds", &R::guilds, json::inParallel),
                      json::field("session_id", &R::session_id),
                      json::field("user_settings", &R::user_settings),
                      json::field("user_settings_proto", &R::user_settings_proto),
                      json::field("private_channels", &R::private_channels),
                      json::field("merged_members", &R::merged_members),
                      json::field("read_state", &R::read_state),
                      json::field("resume_gateway_url", &R::resume_gateway_url)};
  }
};

}  // namespace ambrell
