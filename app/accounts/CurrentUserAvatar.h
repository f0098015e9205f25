#pragma once

#include <QUrl>

#include "AmbrellCore/models/CurrentUser.h"

namespace tarnwick {

// The address of the signed-in user's avatar at `size` pixels: their own picture as WebP when they
// have one, otherwise the service's default avatar for their discriminator. Always an address.
QUrl avatarURL(const ambrell::CurrentUser& user, int size);

}  // namespace tarnwick
