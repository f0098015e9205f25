/*
 * Holds a bot's READY payload as plain data and pairs each member with its JSON key in one table.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/GuildUnavailable.h"
#include "AmbrellCore/models/PartialApplication.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

// The READY payload of a bot.
struct BotReadyEvt {
  int64_t v;
  User user;
  std::vector<GuildUnavailable> guilds;
  std::string session_id;
  // Being optional, it keeps a payload without a shard distinct from one with an empty list.
  std::optional<std::vector<int64_t>> shard;
  PartialApplication application;
  std::string resume_gateway_url;  // where the socket resumes this session

  AMBRELL_JSON_CODABLE(BotReadyEvt);
  static constexpr auto codingFields() {
    using B = BotReadyEvt;
    // The keys are spelled out apart from the member names, so renaming a member leaves the JSON
    // unchanged, while a new member needs its own entry here.
    return std::tuple{json::field("v", &B::v),
                      json::field("user", &B::user),
                      json::field("guilds", &B::guilds),
                      json::field("session_id", &B::session_id),
                      json::field("shard", &B::shard),
                      json::field("application", &B::application),
                      json::field("resume_gateway_url", &B::resume_gateway_url)};
  }
};

}  // namespace ambrell
