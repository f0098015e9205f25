#pragma once

#include <string>
#include <string_view>

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include "AmbrellCore/coding/Coding.h"

namespace ambrell {

// A record that carries the account token, described for logs: its JSON with "token" shown as
// "<redacted>", so everything else about it can still be seen.
template <class T>
std::string redactedDescription(std::string_view typeName, const T& record) {
  boost::json::value value = json::encode(record);
  value.as_object()["token"] = "<redacted>";
  return std::string(typeName) + boost::json::serialize(value);
}

}  // namespace ambrell
