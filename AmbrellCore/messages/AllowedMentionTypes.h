#pragma once

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// A kind of mention in a sent message's text that may notify. The wire texts are plural but for
// "everyone".
enum class AllowedMentionTypes { role, user, everyone };

constexpr auto jsonEnumCases(AllowedMentionTypes) {
  using enum AllowedMentionTypes;
  return json::TextCases<AllowedMentionTypes, 3>{"AllowedMentionTypes",
                                                 {{{role, "roles"}, {user, "users"}, {everyone, "everyone"}}}};
}

}  // namespace ambrell
