#pragma once

#include <optional>

#include <QVariant>

#include "AmbrellCore/models/CurrentUser.h"

namespace tarnwick {

// The signed-in user's profile as the device knows it (no request): what the footer's card and the
// settings' profile preview show. An invalid QVariant without a user.
QVariant localProfile(const std::optional<ambrell::CurrentUser>& user);

}  // namespace tarnwick
