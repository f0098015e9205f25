/*
 * Holds one integration record and the table that ties its members to JSON keys. The kind, expiry
 * rule, account, application and user are nested records or enums with codings of their own, so a
 * change to their JSON form belongs in their headers.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/models/IntegrationAccount.h"
#include "AmbrellCore/models/IntegrationApplication.h"
#include "AmbrellCore/models/IntegrationType.h"
#include "AmbrellCore/models/InteractionExpireBehaviour.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

// An outside service's account or an application linked to a guild or to a user's linked account.
struct Integration {
  std::string id;
  std::string name;
  // Value-initialized to the first case, youtube, so that a fresh record holds a defined value; it
  // does not mean the kind is known.
  IntegrationType type{};
  bool enabled = false;
  std::optional<bool> syncing;
  std::optional<std::string> role_id;
  std::optional<bool> enable_emoticons;
  // Empty is not the same as removeRole, whose code is 0.
  std::optional<InteractionExpireBehaviour> expire_behavior;
  std::optional<int64_t> expire_grace_period;
  std::optional<User> user;
  IntegrationAccount account;
  std::optional<Date> synced_at;
  std::optional<int64_t> subscriber_count;
  std::optional<bool> revoked;
  std::optional<IntegrationApplication> application;

  AMBRELL_JSON_CODABLE(Integration);
  // Pairs each key with its member. A new member needs an entry here to take part in the coding.
  // No entry is marked json::defaultWhenMissing, so `enabled = false` is just the starting value
  // of a fresh record.
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &Integration::id),
                      json::field("name", &Integration::name),
                      json::field("type", &Integration::type),
                      json::field("enabled", &Integration::enabled),
                      json::field("syncing", &Integration::syncing),
                      json::field("role_id", &Integration::role_id),
                      json::field("enable_emoticons", &Integration::enable_emoticons),
                      json::field("expire_behavior", &Integration::expire_behavior),
                      json::field("expire_grace_period", &Integration::expire_grace_period),
                      json::field("user", &Integration::user),
                      json::field("account", &Integration::account),
                      json::field("synced_at", &Integration::synced_at),
                      json::field("subscriber_count", &Integration::subscriber_count),
                      json::field("revoked", &Integration::revoked),
                      json::field("application", &Integration::application)};
  }
};

}  // namespace ambrell
