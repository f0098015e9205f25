/*
 * Holds the signed-in user's own account and maps it to JSON through one field table. Most details
 * are optional members that stay empty when the service leaves them out, while three plain members
 * fall back to their initial values instead.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/models/UserFlags.h"

namespace ambrell {

// The signed-in account, as READY and USER_UPDATE deliver it.
struct CurrentUser {
  // The id, username and discriminator have neither an optional type nor a default in the table,
  // so an account without one of them fails to read.
  std::string id;
  std::string username;
  std::string discriminator;
  std::optional<std::string> global_name;
  std::optional<std::string> avatar;
  std::optional<std::string> bio;
  bool mfa_enabled = false;
  std::optional<std::string> banner;
  std::optional<int64_t> accent_color;
  // Kept apart from `public_flags`: neither fills in for the other when it is absent.
  std::optional<UserFlags> flags;
  std::optional<UserFlags> public_flags;
  // "" for an account without an e-mail address, which the service sends as null.
  std::string email;
  // Stays absent when there is no number, unlike `email`, which becomes "".
  std::optional<std::string> phone;
  bool premium = false;
  // Absent is distinct from false here, whereas `mfa_enabled` and `premium` read as false when
  // missing.
  std::optional<bool> verified;
  std::optional<std::string> locale;

  AMBRELL_JSON_CODABLE(CurrentUser);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &CurrentUser::id),
                      json::field("username", &CurrentUser::username),
                      json::field("discriminator", &CurrentUser::discriminator),
                      json::field("global_name", &CurrentUser::global_name),
                      json::field("avatar", &CurrentUser::avatar),
                      json::field("bio", &CurrentUser::bio),
                      json::field("mfa_enabled", &CurrentUser::mfa_enabled, json::defaultWhenMissing),
                      json::field("banner", &CurrentUser::banner),
                      json::field("accent_color", &CurrentUser::accent_color),
                      json::field("flags", &CurrentUser::flags),
                      json::field("public_flags", &CurrentUser::public_flags),
                      json::field("email", &CurrentUser::email, json::defaultWhenMissing),
                      json::field("phone", &CurrentUser::phone),
                      json::field("premium", &CurrentUser::premium, json::defaultWhenMissing),
                      json::field("verified", &CurrentUser::verified),
                      json::field("locale", &CurrentUser::locale)};
  }
};

}  // namespace ambrell
