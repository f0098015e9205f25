#pragma once

#include <optional>

#include <boost/json/value.hpp>

#include "AmbrellCore/coding/Coding.h"

namespace ambrell {

// An optional value that is always written: the value when present, an explicit JSON null when absent.
template <class T>
struct NullEncodable {
  std::optional<T> value;

  boost::json::value toJSON() const { return value ? json::encode(*value) : boost::json::value(nullptr); }
  bool operator==(const NullEncodable&) const = default;
};

}  // namespace ambrell
