#pragma once

#include <optional>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// An optional value that is always written: the value when present, an explicit JSON null when absent.
template <class T>
struct NullEncodable {
  std::optional<T> value;

  boost::json::value toJSON() const;  // defined in Coding.h
  bool operator==(const NullEncodable&) const = default;
};

}  // namespace ambrell
