#pragma once

#include <boost/json/value.hpp>

#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/coding/JSONValue.h"

namespace tarnwick {

// A date in a record of the source-hosting service: the internet date-time form to the second,
// "YYYY-MM-DDThh:mm:ss" then "Z" or "±hh:mm", and nothing else. Fractional seconds fail the read,
// unlike the chat service's dates. Written in UTC with "Z".
struct GHDate {
  ambrell::Date date;

  static GHDate fromJSON(const ambrell::JSONValue& value);
  boost::json::value toJSON() const;
};

}  // namespace tarnwick
