#pragma once

#include <cstdint>

#include <QColor>
#include <QUrl>

#include "AmbrellCore/models/User.h"

namespace tarnwick {

// The user's avatar as a still PNG of `pixelSize` pixels, or the default avatar of its discriminator
// when it has none; no address for a user whose id is not a service id.
QUrl profileAvatarURL(const ambrell::User& user, int pixelSize);

// A 24-bit colour value of the service (0xRRGGBB; higher bits ignored), opaque; 0 is black.
QColor serviceColor(std::int64_t value);

}  // namespace tarnwick
