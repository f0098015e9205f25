#pragma once

#include <string>

#include <boost/json/serialize.hpp>

#include "AmbrellCore/coding/Coding.h"

namespace ambrell {

// The shared JSON writer of REST bodies and gateway frames: compact output, keys in declaration order,
// text unescaped apart from what JSON requires. Failures are thrown as EncodingError.
class JSONEncoder {
 public:
  template <class T>
  std::string encode(const T& value) const {
    return boost::json::serialize(json::encode(value));
  }
};

}  // namespace ambrell
