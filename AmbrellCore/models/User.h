#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/CurrentUser.h"
#include "AmbrellCore/models/UserFlags.h"
#include "AmbrellCore/models/UserPremiumType.h"

namespace ambrell {

// A user account. Two users are the same user when their ids are equal, whatever else differs.
struct User {
  using Flags = UserFlags;
  using PremiumType = UserPremiumType;

  std::string id;
  std::string username;
  std::string discriminator;
  std::optional<std::string> global_name;
  std::optional<std::string> avatar;
  std::optional<bool> bot;
  std::optional<bool> system;
  std::optional<bool> mfa_enabled;
  std::optional<std::string> banner;
  std::optional<int64_t> accent_color;
  std::optional<std::string> locale;
  std::optional<bool> verified;
  std::optional<Flags> flags;
  std::optional<PremiumType> premium_type;
  std::optional<Flags> public_flags;
  std::optional<std::string> bio;

  // The signed-in account as a user: never a bot or a system user, and its premium state as a
  // subscription (`nitro` or `none`); its locale and verification are left out.
  static User fromCurrentUser(const CurrentUser& account);

  bool operator==(const User& other) const { return id == other.id; }

  AMBRELL_JSON_CODABLE(User);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &User::id),
                      json::field("username", &User::username),
                      json::field("discriminator", &User::discriminator),
                      json::field("global_name", &User::global_name),
                      json::field("avatar", &User::avatar),
                      json::field("bot", &User::bot),
                      json::field("system", &User::system),
                      json::field("mfa_enabled", &User::mfa_enabled),
                      json::field("banner", &User::banner),
                      json::field("accent_color", &User::accent_color),
                      json::field("locale", &User::locale),
                      json::field("verified", &User::verified),
                      json::field("flags", &User::flags),
                      json::field("premium_type", &User::premium_type, json::absentWhenUnlisted),
                      json::field("public_flags", &User::public_flags),
                      json::field("bio", &User::bio)};
  }
};

}  // namespace ambrell
