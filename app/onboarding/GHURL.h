#pragma once

#include <QUrl>

#include <boost/json/value.hpp>

#include "AmbrellCore/coding/JSONValue.h"

namespace tarnwick {

// An address in a record of the source-hosting service: a JSON string that must parse as a URL (no
// spaces, no broken percent-encoding, not empty); any other string fails the read. Written back as
// the encoded address.
struct GHURL {
  QUrl url;

  static GHURL fromJSON(const ambrell::JSONValue& value);
  boost::json::value toJSON() const;
};

}  // namespace tarnwick
