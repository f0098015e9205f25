#pragma once

#include <QStringView>

namespace tarnwick {

// Whether an id may go into a CDN address: 1 to 20 decimal digits, as the service's ids are.
// Views show their error content for any other id, without a request.
bool isCdnId(QStringView id);

}  // namespace tarnwick
