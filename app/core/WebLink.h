#pragma once

#include <QUrl>

namespace tarnwick {

// Web pages named by the source-hosting service (a contributor's profile, a release) open only when
// they are http or https addresses with a host; anything else (file, a custom scheme, a relative
// address) is refused.
bool isWebLink(const QUrl& url);

// Opens the page in the desktop's browser; a refused address is logged with its scheme and false is
// returned.
bool openWebLink(const QUrl& url);

}  // namespace tarnwick
