#pragma once

#include <cstdint>

#include <QColor>
#include <QUrl>

#include "AmbrellCore/models/User.h"

namespace tarnwick {

// The user's avatar as a still PNG of `pixelSize` pixels, or the default avatar of its discriminator
// when it has none.
QUrl profileAvatarURL(const ambrell::User& user, int pixelSize);

// An animated image's address: an address whose file name begins with "a_" with its extension
// replaced by "gif" (the query kept); any other address as it is.
QUrl animatedImageURL(const QUrl& address);
// Whether the file name of the address begins with "a_", the service's mark of an animated image.
bool isAnimatedImageURL(const QUrl& address);

// A 24-bit colour value of the service (0xRRGGBB; higher bits ignored), opaque; 0 is black.
QColor serviceColor(std::int64_t value);

}  // namespace tarnwick
